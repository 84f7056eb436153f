// The bot's choices that follow from what it sees: which missions a
// command line names, which enemy it fights, what it buys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/bot/armory_plan.h"
#include "app/bot/enemy_group.h"
#include "app/bot/mission_range.h"
#include "app/bot/player_view.h"
#include "app/bot/target_chooser.h"

namespace ds::bot {
namespace {

TEST(MissionRangeTest, ReadsRangesAndSingleMissions) {
  std::string why;
  auto all = ParseMissionRange("1-30", &why);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->first, 1);
  EXPECT_EQ(all->last, 30);
  auto one = ParseMissionRange("21", &why);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->first, 21);
  EXPECT_EQ(one->last, 21);
}

TEST(MissionRangeTest, RefusesWhatIsNotARangeOfMissions) {
  for (const char* text : {"", "0-3", "5-31", "7-3", "a-b", "3-", "-3", "1-2-3", "1 - 2"}) {
    std::string why;
    EXPECT_FALSE(ParseMissionRange(text, &why)) << text;
    EXPECT_NE(why.find(std::string("'") + text + "'"), std::string::npos) << why;
  }
}

TEST(MissionRangeTest, NumbersMissionsByChapterAndLevel) {
  EXPECT_EQ(MissionAt(1).chapter, 1);
  EXPECT_EQ(MissionAt(1).level, 0);
  EXPECT_EQ(MissionAt(10).level, 9);
  EXPECT_EQ(MissionAt(11).chapter, 2);
  EXPECT_EQ(MissionAt(11).level, 0);
  EXPECT_EQ(MissionAt(30).chapter, 3);
  EXPECT_EQ(MissionAt(30).level, 9);
}

TEST(TargetChooserTest, NearestInSightFirstThenNearestAtAll) {
  const TargetChooser chooser;
  const std::vector<Sighting> none;
  EXPECT_FALSE(chooser.Choose(none, std::nullopt));
  const std::vector<Sighting> enemies{{5.0f, false}, {12.0f, true}, {9.0f, true}};
  EXPECT_EQ(chooser.Choose(enemies, std::nullopt), 2u);
  const std::vector<Sighting> hidden{{8.0f, false}, {3.0f, false}};
  EXPECT_EQ(chooser.Choose(hidden, std::nullopt), 1u);
}

TEST(TargetChooserTest, KeepsTheCurrentTargetUnlessMuchFartherOrOutOfSight) {
  const TargetChooser chooser;
  const std::vector<Sighting> enemies{{10.0f, true}, {12.0f, true}, {20.0f, true}, {2.0f, false}};
  EXPECT_EQ(chooser.Choose(enemies, 1u), 1u);  // 12 m against the best 10 m
  EXPECT_EQ(chooser.Choose(enemies, 2u), 0u);  // twice as far: the nearer one
  EXPECT_EQ(chooser.Choose(enemies, 3u), 0u);  // hidden while others are in sight
  EXPECT_EQ(chooser.Choose(enemies, 9u), 0u);  // gone
}

TEST(ArmoryPlanTest, BuysTheNextGunTheCashCoversAndCarriesTheBest) {
  const std::vector<GunOffer> start{{0, true, 0}, {1, false, 1000}, {2, false, 1500}};
  EXPECT_FALSE(PlanArmory(999, start).buy);
  EXPECT_EQ(PlanArmory(999, start).carry, 0);
  EXPECT_EQ(PlanArmory(1000, start).buy, 1);
  EXPECT_EQ(PlanArmory(1000, start).carry, 1);
  // Cash for the one after next still buys the next one only.
  EXPECT_EQ(PlanArmory(5000, start).buy, 1);

  const std::vector<GunOffer> later{{0, true, 0}, {1, true, 1000}, {2, false, 1500}};
  EXPECT_EQ(PlanArmory(1500, later).buy, 2);
  const std::vector<GunOffer> all{{0, true, 0}, {1, true, 1000}};
  EXPECT_FALSE(PlanArmory(9000, all).buy);
  EXPECT_EQ(PlanArmory(9000, all).carry, 1);
}

TEST(EnemyGroupTest, FindsTheThreeStandingTogetherNotTheMeanOfAll) {
  // Three guards close together and a fourth far off: the grenade goes to
  // the three, not to the middle of all four.
  const std::vector<glm::vec3> guards{
      {-1.5f, 0, -34.5f}, {0, 0, -33.5f}, {1.5f, 0, -34.5f}, {-42, 0, -40}};
  const EnemyGroup group = DensestGroup(guards, 4.0f);
  EXPECT_EQ(group.size, 3u);
  EXPECT_NEAR(group.centre.x, 0.0f, 1e-4f);
  EXPECT_NEAR(group.centre.z, -34.1667f, 1e-3f);
  EXPECT_EQ(DensestGroup({}, 4.0f).size, 0u);
  const std::vector<glm::vec3> apart{{0, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(DensestGroup(apart, 4.0f).size, 1u);
}

TEST(PlayerViewTest, ReadsTheNumbersOfHudTexts) {
  EXPECT_EQ(LeadingNumber("3 / 5"), 3);
  EXPECT_EQ(LeadingNumber("1200"), 1200);
  EXPECT_EQ(LeadingNumber(" 7"), 7);
  EXPECT_FALSE(LeadingNumber(""));
  EXPECT_FALSE(LeadingNumber("Cash"));
  EXPECT_EQ(NumberAfterSlash("3 / 5"), 5);
  EXPECT_EQ(NumberAfterSlash("0/12"), 12);
  EXPECT_FALSE(NumberAfterSlash("3"));
}

}  // namespace
}  // namespace ds::bot
