#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class AudioSource;
class Text;

// Pays cash for kills, one in each mission scene on an object with an audio
// source. Every reward is banked in "Cash" at once, whatever the mission's
// outcome, then its reward object (a template loaded by name, which places
// and moves itself) appears, the HUD shows the new balance and the reward
// sound plays; sounds of kills close together overlap.
class ZombieDied : public Component {
 public:
  static constexpr std::string_view kTypeName = "ZombieDied";
  static void Describe(TypeBuilder<ZombieDied>& t);

  // Pays `rewardAmount` and shows the reward object named `path`; a name
  // that is no template still pays and plays the sound.
  void Reward(const std::string& path, int rewardAmount);
  // The fixed rewards, for scene events: each pays its amount and shows the
  // object of the same name ("50" ... "300").
  void Reward_50() { Reward("50", 50); }
  void Reward_100() { Reward("100", 100); }
  void Reward_150() { Reward("150", 150); }
  void Reward_200() { Reward("200", 200); }
  void Reward_250() { Reward("250", 250); }
  void Reward_300() { Reward("300", 300); }

  void OnFirstFrame() override;

  Ref<Text> Cash;
  Ref<AudioSource> audios;
  std::string Clip;

 private:
  void ShowCash();
};

}  // namespace ds
