/*
 * Banks kill rewards and keeps the balance text current. `Reward` adds the money to the store,
 * spawns the reward object, refreshes the text through `ShowCash` and plays the clip, in that
 * order.
 */
#include "combat/zombie_died.h"

#include "core/cash.h"
#include "platform/app/resources.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace ds {

void ZombieDied::Describe(TypeBuilder<ZombieDied>& t) {
  t.Field("Cash", &ZombieDied::Cash)
      .Field("Clip", &ZombieDied::Clip)
      .Op("Reward_50", &ZombieDied::Reward_50)
      .Op("Reward_100", &ZombieDied::Reward_100)
      .Op("Reward_150", &ZombieDied::Reward_150)
      .Op("Reward_200", &ZombieDied::Reward_200)
      .Op("Reward_250", &ZombieDied::Reward_250)
      .Op("Reward_300", &ZombieDied::Reward_300);
}

void ZombieDied::OnFirstFrame() {
  audios = gameObject().GetComponent<AudioSource>();
  ShowCash();
}

// The money comes first: a missing text or sound never costs the player a
// reward.
void ZombieDied::Reward(const std::string& path, int rewardAmount) {
  // The `ds::` is needed: inside this class plain `Cash` means the text field, which hides the
  // namespace's `Cash`.
  ds::Cash::Add(store(), rewardAmount);
  // An empty path pays without spawning a reward object.
  if (!path.empty()) host().Service<Resources>().Spawn(path);
  ShowCash();
  // `audios` is taken on the first frame.
  gameObject().world().Guarded(*this, "Reward", [&] { audios->PlayOneShot(Clip); });
}

void ZombieDied::ShowCash() {
  gameObject().world().Guarded(*this, "ShowCash",
                               [&] { Cash->text = std::to_string(ds::Cash::Of(store())); });
}

}  // namespace ds
