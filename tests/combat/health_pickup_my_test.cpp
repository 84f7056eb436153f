/*
 * Checks the medkit pouch: what using a medkit does to health, stock, label and sound, and how the
 * button shows whether any are left. Each test builds a rig with a given number of saved medkits,
 * sets the player's health, uses a medkit and compares the results. Health, the saved count and
 * the on-screen text are read separately, because they have to change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_system.h"
#include "tests/combat/combat_rig.h"

namespace ds::testing {
namespace {

// A medkit adds 25, capped at 100: 90 + 25 = 115 becomes 100. Stock and healing are checked apart
// because they can differ: at 0.5 hit points a medkit is spent and nothing is healed.
TEST(MedkitPouch, UsingAMedkitHealsUpToTheMaximumAndSpendsOnlyWhenHealthIsShort) {
  struct Case {
    const char* what;
    float hitPoints;
    int medkits;
    float healed;
    int left;
    const char* sound;  // "" for none
  } cases[] = {
      {"90 of 100 heals to 100, not 115", 90.0f, 2, 100.0f, 1, "medkit"},
      {"50 of 100 heals by 25", 50.0f, 2, 75.0f, 1, "medkit"},
      {"full health keeps the medkit", 100.0f, 2, 100.0f, 2, "full"},
      {"below 1 hit point uses it without healing", 0.5f, 2, 0.5f, 1, "medkit"},
      {"no medkits does nothing", 50.0f, 0, 50.0f, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatRig rig(c.medkits);
    rig.fps.hitPoints = c.hitPoints;
    rig.pouch.UseMedickit();
    EXPECT_FLOAT_EQ(rig.fps.hitPoints, c.healed);
    EXPECT_EQ(rig.Medkits(), c.left);
    EXPECT_EQ(rig.pouch.MedicKitCountTxt->text, std::to_string(c.left));
    const auto& plays = rig.host.Service<AudioSystem>().plays();
    // An empty name expects no sound at all; otherwise exactly one, so playing both clips would
    // fail.
    ASSERT_EQ(plays.size(), std::string(c.sound).empty() ? 0u : 1u);
    if (!plays.empty()) {
      EXPECT_EQ(plays[0].clip, c.sound);
    }
  }
}

TEST(MedkitPouch, TheLastMedkitGreysTheButtonOut) {
  CombatRig rig(1);
  rig.fps.hitPoints = 50.0f;
  // Makes sure the button was usable at first, or the check after the last medkit would prove
  // nothing.
  ASSERT_TRUE(rig.medicButton.interactable);
  rig.pouch.UseMedickit();
  EXPECT_EQ(rig.Medkits(), 0);
  EXPECT_FALSE(rig.medicButton.interactable);
  EXPECT_FALSE(rig.attention.enabled());
  EXPECT_EQ(rig.pouch.MedicKitCountTxt->color, CombatRig::kNormal);
  EXPECT_EQ(rig.medicButton.gameObject().GetComponent<Image>()->color, CombatRig::kNormal);
}

TEST(MedkitPouch, TheFirstFrameShowsTheSavedMedkits) {
  {
    SCOPED_TRACE("two saved");
    CombatRig rig(2);
    EXPECT_EQ(rig.pouch.MedicKitCountTxt->text, "2");
    EXPECT_EQ(rig.pouch.MedicKitCountTxt->color, CombatRig::kHighlight);
    EXPECT_TRUE(rig.medicButton.interactable);
    EXPECT_TRUE(rig.attention.enabled());
    EXPECT_EQ(rig.attention.starts, 2) << "added, then restarted";
  }
  {
    SCOPED_TRACE("none saved yet");
    // Differs from a saved 0: the key is absent beforehand, and the pouch must have written it by
    // the time the rig is ready.
    CombatRig rig(CombatRig::kNoSave);
    EXPECT_TRUE(Has(rig.host.store(), keys::TotalMedKits));
    EXPECT_EQ(rig.pouch.MedicKitCountTxt->text, "0");
    EXPECT_FALSE(rig.medicButton.interactable);
  }
}

TEST(MedkitPouch, AButtonWithoutAnAttentionAnimationStillWorks) {
  CombatRig rig(1);
  rig.host.world().Destroy(rig.attention);
  // Gives the pouch a frame with the animation already destroyed before the medkit is used.
  rig.host.Frame(1.0f / 60.0f);
  rig.fps.hitPoints = 50.0f;
  rig.pouch.UseMedickit();
  EXPECT_FLOAT_EQ(rig.fps.hitPoints, 75.0f);
  EXPECT_FALSE(rig.medicButton.interactable);
  // The absent animation must be passed over silently, both in that frame and when the last medkit
  // turns the button off.
  EXPECT_TRUE(rig.host.log().Lines().empty());
}

}  // namespace
}  // namespace ds::testing
