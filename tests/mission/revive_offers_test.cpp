/*
 * Checks the two video offers: a revive after a failed mission and a doubled reward after a
 * completed one. Each test starts chapter 1 level 0, ends the mission by calling LevelFailed or
 * LevelCompleted directly, and reads the dialog that follows. A tap on an offer only records which
 * one was taken, in a saved key; the tests then call Revive or Rewarded2x themselves to deliver
 * it.
 */
#include "mission/revive.h"
#include "mission/revive_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

using ReviveOffers = MissionTest;

constexpr const char* kOffer = "Dialogs/LevelFailed/ReviveOffer";

// Frames of a quarter second land on the halves exactly.
TEST_F(ReviveOffers, TheCountdownReadsFiveToZeroWithHalvesToEvenThenTheOfferGoes) {
  GamePlay& mission = Start(1, 0);
  mission.StartGame();
  mission.LevelFailed();
  struct Case {
    int frames;  // of 0.25 s since the dialog came up
    const char* shown;
    // The share of the five seconds still left: after 10 frames 2.5 s remain, so the ring is at
    // 0.5 and the text rounds to the even 2. After 14 frames 1.5 s remain, which also reads 2.
    float ring;
  } cases[] = {{1, "5", 0.95f}, {2, "4", 0.9f},  {6, "4", 0.7f},  {10, "2", 0.5f},
               {14, "2", 0.3f}, {16, "1", 0.2f}, {18, "0", 0.1f}, {19, "0", 0.05f}};
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames");
    // The table counts frames from the start, so only the difference is run: from 2 to 6 takes
    // four more.
    host.RunFrames(c.frames - ran, 0.25f);
    ran = c.frames;
    EXPECT_EQ(Component<Text>(std::string(kOffer) + "/Timer").text, c.shown);
    EXPECT_NEAR(Component<Image>(std::string(kOffer) + "/Ring").fillAmount, c.ring, 1e-4);
    EXPECT_TRUE(Shown(kOffer));
  }
  host.RunFrames(1, 0.25f);
  EXPECT_FALSE(Shown(kOffer)) << "five seconds are up";
  EXPECT_TRUE(Shown("Dialogs/LevelFailed/Retry"));

  mission.Revive();
  mission.LevelFailed();
  EXPECT_FALSE(Shown(kOffer)) << "the countdown is not reset";
}

TEST_F(ReviveOffers, ATakenOfferMarksItsPlacementAndIsNotMadeAgain) {
  GamePlay& mission = Start(1, 0);
  mission.StartGame();
  mission.LevelFailed();
  Write(keys::reward2x, 1);  // left from another screen
  host.Tap(Object(std::string(kOffer) + "/Watch"));
  EXPECT_TRUE(Component<RevivePlayer>(kOffer).second);
  EXPECT_EQ(Read(keys::revive), 1);
  mission.Revive();
  // Slowed on purpose, so that the normal speed found below must come from LevelFailed.
  host.clock().SetTimeScale(0.5f);
  mission.LevelFailed();
  EXPECT_FALSE(Shown(kOffer));
  EXPECT_TRUE(Shown("Dialogs/LevelFailed/FailBox"));
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
}

TEST_F(ReviveOffers, ADoubledRewardShowsTwiceTheRewardAndHidesTheButton) {
  GamePlay& mission = Start(1, 0);  // pays 500
  host.clock().SetTimeScale(0.5f);
  mission.LevelCompleted();
  EXPECT_TRUE(Shown("Dialogs/LevelComplete/DoubleReward"));
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  host.Tap(Object("Dialogs/LevelComplete/DoubleReward"));
  EXPECT_EQ(Read(keys::reward2x), 1);
  Component<Revive>("Dialogs/LevelComplete").Rewarded2x();
  // Twice the level's 500.
  EXPECT_EQ(Component<Text>("Dialogs/LevelComplete/Reward").text, "1000");
  EXPECT_FALSE(Shown("Dialogs/LevelComplete/DoubleReward"));
}

// No video plays in ad-free mode, so neither offer is made, even where the
// scene leaves an offer showing.
TEST_F(ReviveOffers, AdFreeModeMakesNeitherOffer) {
  Write(keys::removeads, 1);
  GamePlay& mission = Start(1, 0);
  // Both offers are switched on by hand, so finding them hidden shows that the mission turned them
  // off.
  Object(kOffer).SetActive(true);
  Object("Dialogs/LevelComplete/DoubleReward").SetActive(true);
  mission.LevelFailed();
  EXPECT_FALSE(Shown(kOffer));
  EXPECT_TRUE(Shown("Dialogs/LevelFailed/FailBox"));
  mission.LevelCompleted();
  EXPECT_FALSE(Shown("Dialogs/LevelComplete/DoubleReward"));
}

}  // namespace
}  // namespace ds::testing
