#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/easing.h"

namespace ds {

class Image;

// A progress bar's animation: each time the component becomes live it puts
// `image`'s fill amount at `from` and tweens it to `to` over `duration`
// seconds, on real time by default (a loading bar fills while the game is
// paused). Hiding it stops the tween where it is.
class FillTween : public Component {
 public:
  static constexpr std::string_view kTypeName = "FillTween";
  static void Describe(TypeBuilder<FillTween>& t);

  void OnEnabled() override;
  void OnDisabled() override;

  Ref<Image> image;
  float from = 0.0f;
  float to = 1.0f;
  float duration = 1.0f;
  Ease ease = Ease::Linear;
  bool realTime = true;

 private:
  std::uint64_t tween_ = 0;
};

}  // namespace ds
