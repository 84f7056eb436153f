#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// The intro cut-scene scene that leads into the first mission scene. A player
// who has skipped or finished it once ("Show" = 1) goes straight on.
class cutScene : public Component {
 public:
  static constexpr std::string_view kTypeName = "cutScene";
  static void Describe(TypeBuilder<cutScene>& t);

  void OnCreated() override;
  // The skip button and the end of the cut-scene.
  void Skip();

  static constexpr std::string_view kNextScene = "GamePlay";

 private:
  void LoadNextScene();
};

}  // namespace ds
