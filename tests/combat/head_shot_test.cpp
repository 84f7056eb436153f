/*
 * Sends hits straight to a head-shot component and checks its two effects, a sound and an image
 * shown for a limited time. The hit's two flags, from the player and by explosion, decide whether
 * it reacts. Game time is then run to either side of the image's 1.5 seconds. A last test leaves
 * the image unset and counts the log lines.
 */
#include <gtest/gtest.h>

#include "combat/head_shot.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/combat/combat_rig.h"

namespace ds::testing {
namespace {

TEST(HeadShotFlash, OnlyThePlayersShotsPlayTheSoundAndFlashTheImage) {
  struct Case {
    const char* what;
    bool fromPlayer, explosion, reacts;
  } cases[] = {
      {"player shot", true, false, true},
      {"grenade", false, true, false},
      {"enemy fire", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so a sound played in one cannot count in the next.
    CombatRig rig;
    World& world = rig.host.world();
    GameObject& image = world.CreateObject("Flash");
    image.SetActive(false);
    GameObject& target = world.CreateObject("Target");
    auto& sound = target.AddComponent<AudioSource>();
    sound.clip = "ding";
    auto& flash = target.AddComponent<HeadShot>();
    flash.headshot = &sound;
    flash.HeadshotImage = &image;

    Hit hit;
    hit.fromPlayer = c.fromPlayer;
    hit.explosion = c.explosion;
    flash.ReceiveHit(hit);
    EXPECT_EQ(rig.host.Service<AudioSystem>().WasPlayed("ding"), c.reacts);
    EXPECT_EQ(image.activeSelf(), c.reacts);
    rig.RunSeconds(1.4);
    EXPECT_EQ(image.activeSelf(), c.reacts) << "shown for 1.5 seconds of game time";
    // 1.4 + 0.2 = 1.6 s, just past the 1.5 s limit, while the check before it fell just short.
    rig.RunSeconds(0.2);
    EXPECT_FALSE(image.activeSelf());
  }
}

TEST(HeadShotFlash, AMissingImageCostsOneLineAndNoCrash) {
  CombatRig rig;
  GameObject& target = rig.host.world().CreateObject("Target");
  auto& sound = target.AddComponent<AudioSource>();
  // HeadshotImage is left unset on purpose; only the sound is wired.
  auto& flash = target.AddComponent<HeadShot>();
  flash.headshot = &sound;
  rig.host.log().Clear();
  flash.ReceiveHit(rig.PlayerShot());
  // Runs past the 1.5 s at which the image would be hidden, so a second complaint at that point
  // would show up in the count.
  rig.RunSeconds(2.0);
  ASSERT_EQ(rig.host.log().Lines().size(), 1u);
  EXPECT_NE(rig.host.log().Lines()[0].find("'Target' HeadShot"), std::string::npos);
}

}  // namespace
}  // namespace ds::testing
