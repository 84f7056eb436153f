#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A floating text (a reward, a hint) that drifts by (`xValue`, `yValue`)
// over two seconds from its first frame, then removes its whole hierarchy.
class textanim : public Component {
 public:
  static constexpr std::string_view kTypeName = "textanim";
  static void Describe(TypeBuilder<textanim>& t);

  void OnFirstFrame() override;
  // The drift's end.
  void onComplete();

  float xValue = 0.0f;
  float yValue = 0.0f;

  static constexpr float kDriftSeconds = 2.0f;
};

}  // namespace ds
