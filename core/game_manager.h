#pragma once

#include <string_view>

#include "core/game_manager_statics.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Host;

// Holds the values that carry over between scenes; its object survives scene
// loads. The values themselves live with the host, not in this component, so
// they are there before the first GameManager object and after the last.
class GameManager : public Component {
 public:
  static constexpr std::string_view kTypeName = "GameManager";
  static void Describe(TypeBuilder<GameManager>& t);

  static GameManagerStatics& Statics(Host& host);

  void OnCreated() override;
};

}  // namespace ds
