#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A full-screen image that fades out each time it is shown, on real time so
// that it clears even while the game is paused, then hides its object.
class Fading : public Component {
 public:
  static constexpr std::string_view kTypeName = "Fading";
  static void Describe(TypeBuilder<Fading>& t);

  void OnEnabled() override;
  void SetFadeinTime(float seconds);
  void DisableFadingImg();

  float fadeInTime = 1.0f;  // seconds

 private:
  std::uint64_t fadeTween_ = 0;  // 0: none
};

}  // namespace ds
