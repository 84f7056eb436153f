#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class AudioSource;

// A sound that repeats on its own: a second after its object starts, then
// every five seconds for as long as the object exists (a siren, a radio).
class delaySound : public Component {
 public:
  static constexpr std::string_view kTypeName = "delaySound";
  static void Describe(TypeBuilder<delaySound>& t);

  void OnFirstFrame() override;
  void PlaySound();

  Ref<AudioSource> audios;  // the source on the same object, taken on the first frame

  static constexpr float kFirstPlaySeconds = 1.0f;
  static constexpr float kRepeatSeconds = 5.0f;
};

}  // namespace ds
