/*
 * Checks that ZombieDied pays a reward into the saved cash, updates the HUD text, shows a pop-up
 * and plays a sound. The Rewards fixture starts with 120 saved and runs one frame; tests then call
 * Reward, or a fixed reward by its name. The money must arrive even when the pop-up, the text or
 * the sound cannot be had.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/combat_types.h"
#include "combat/zombie_died.h"
#include "core/cash.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/host.h"
#include "platform/engine/named_calls.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "platform/ui/text.h"
#include "tests/combat/fight.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The reward payer on its own, with the fight's reward templates.
class Rewards : public ::testing::Test {
 protected:
  Rewards() {
    RegisterPlatformTypes();
    RegisterCombatTypes();
    // Saved before the first frame, so that the frame has 120 to show on the HUD.
    ds::Cash::Add(host.store(), 120);
    payer.AddComponent<AudioSource>();
    zombieDied.Cash = &hud.AddComponent<Text>();
    zombieDied.Clip = "coins";
    host.Frame(kFrame);
  }

  int Pops() { return static_cast<int>(host.world().FindAllWithTag("RewardPop").size()); }
  // Counts the plays on record and not the sounds still running, so two rewards in one frame count
  // as 2.
  int Coins() {
    int plays = 0;
    for (const PlayRecord& play : host.Service<AudioSystem>().plays())
      plays += play.clip == "coins";
    return plays;
  }
  // `ds::` is needed because the member function hides the name Cash inside the class.
  int Cash() { return ds::Cash::Of(host.store()); }
  const std::string& Shown() { return zombieDied.Cash->text; }

  static constexpr float kFrame = 1.0f / 60.0f;
  // Members are built in the order they stand here, so the host must come before the objects made
  // in its world.
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
  GameObject& payer = host.world().CreateObject("Rewards");
  GameObject& hud = host.world().CreateObject("Cash");
  ZombieDied& zombieDied = payer.AddComponent<ZombieDied>();
};

TEST_F(Rewards, TheHudShowsTheSavedCashFromTheStart) {
  EXPECT_EQ(Shown(), "120");
}

TEST_F(Rewards, TwoKillsInOneFramePayBothAndShowTwoPopUps) {
  zombieDied.Reward("Pops/Kill", 25);
  zombieDied.Reward("Pops/Kill", 40);
  // 120 + 25 + 40 = 185, read with no frame in between.
  EXPECT_EQ(Cash(), 185) << "banked at once";
  EXPECT_EQ(Shown(), "185");
  EXPECT_EQ(Pops(), 2);
  EXPECT_EQ(Coins(), 2) << "the sounds overlap";
  EXPECT_EQ(host.world().FindWithTag("RewardPop")->transform().position(), glm::vec3(0, 3, 5))
      << "a pop-up places itself";
}

TEST_F(Rewards, ANameThatIsNoTemplateStillPaysAndSounds) {
  zombieDied.Reward("Pops/Nothing", 30);
  EXPECT_EQ(Cash(), 150);
  EXPECT_EQ(Shown(), "150");
  EXPECT_EQ(Pops(), 0);
  EXPECT_EQ(Coins(), 1);
  EXPECT_TRUE(host.log().Contains("'Pops/Nothing'"));
}

TEST_F(Rewards, ANothingRewardStillSoundsAndShowsItsPopUp) {
  zombieDied.Reward("Pops/Kill", 0);
  EXPECT_EQ(Cash(), 120);
  EXPECT_EQ(Pops(), 1);
  EXPECT_EQ(Coins(), 1);
}

TEST_F(Rewards, WithoutTextOrSoundTheMoneyIsStillBanked) {
  host.world().Destroy(*payer.GetComponent<AudioSource>());
  host.world().Destroy(hud);
  // Lets the removals take hold before the reward is paid.
  host.Frame(kFrame);
  zombieDied.Reward("Pops/Kill", 25);
  EXPECT_EQ(Cash(), 145);
  EXPECT_EQ(Pops(), 1);
}

// Scene events call them by name.
struct FixedCase {
  std::string name;
  int amount;
};

class FixedReward : public Rewards, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedReward, PaysItsAmountAndShowsThePopUpOfItsName) {
  ASSERT_TRUE(CallOperation(zombieDied, GetParam().name));
  EXPECT_EQ(Cash(), 120 + GetParam().amount);
  ASSERT_EQ(Pops(), 1);
  // The name carries the amount, as in "Pop50" for Reward_50, so a reward showing another one's
  // pop-up fails here.
  EXPECT_EQ(host.world().FindWithTag("RewardPop")->name(),
            "Pop" + std::to_string(GetParam().amount));
  EXPECT_EQ(Coins(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedReward,
                         ::testing::Values(FixedCase{"Reward_50", 50}, FixedCase{"Reward_100", 100},
                                           FixedCase{"Reward_150", 150},
                                           FixedCase{"Reward_200", 200},
                                           FixedCase{"Reward_250", 250},
                                           FixedCase{"Reward_300", 300}),
                         ByName());

}  // namespace
}  // namespace ds::testing
