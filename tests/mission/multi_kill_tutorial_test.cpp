/*
 * Plays the grenade tutorial, chapter 3 level 0, in simulated time and checks what is shown, saved
 * and paid. ReadyToThrow walks the steps in the order they need: save a grenade count, start the
 * mission, sit out the intro, close the panel, press the button. Thrown then releases the grenade,
 * and the kills of its blast decide between the win and one of two failure dialogs. A flag in
 * StaticVariables marks the tutorial; while it is set, a throw leaves the saved count alone.
 */
#include "combat/combat_types.h"
#include "mission/multi_kill_tutorial_controller.h"
#include "platform/animation/animator.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/touch_input.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

// The fixture's own "Sandstorm": its tutorial level has three guards close
// together 10 m ahead of the start, and its story wires the win.
class GrenadeTutorial : public MissionTest {
 protected:
  GrenadeTutorial() {
    RegisterCombatTypes();
    for (const char* file : {"scenes/Sandstorm.yaml", "templates/Enemy.yaml",
                             "templates/DroppedRifle.yaml", "templates/Rewards/100.yaml"}) {
      content.Write(file, ReadData(file));
    }
  }

  // Into the tutorial up to the grenade: start, the intro, the panel's OK.
  GamePlay& ReadyToThrow() {
    Write(keys::TotalGrenade, kCarried);
    GamePlay& mission = Start(3, 0);
    mission.StartGame();
    // Just past the intro's 3 s, because the panel whose OK is tapped next comes up only then.
    RunSeconds(3.1);
    Tap("Dialogs/GrenadeTutorial/OK");
    Tap("Hud/Controls/Grenade");
    return mission;
  }

  void Tap(const std::string& path) { host.Tap(Object(path)); }
  bool Thrown() { return Component<WeaponBehaviour>("Player/Grenades").ThrowGrenade(); }
  // Looks the mission up anew on each call, so the count is right after a restart too.
  int Kills() { return GamePlay::instance(host)->Enemieskilled; }
  // Frames until the grenade goes off; how many kills came in its frame.
  int KillsOfTheBlast() {
    // Compares the count around each single frame, so guards dying in different frames would give
    // less than three. The bound ends the loop when nobody is hit.
    for (int frame = 0; frame < 600; ++frame) {
      const int before = Kills();
      host.Frame(kFrame);
      if (Kills() != before) return Kills() - before;
    }
    return 0;
  }

  // Differs from the single grenade the tutorial hands out, so the ammo shows which of the two
  // counts is in force.
  static constexpr int kCarried = 7;
};

TEST_F(GrenadeTutorial, TheIntroThePanelAndTheButtonLeaveOneGrenadeAsTheOnlyAction) {
  Write(keys::TotalGrenade, kCarried);
  GamePlay& mission = Start(3, 0);
  ASSERT_EQ(mission.SelectedLevels, 10);
  for (const char* control : {"Hud/Controls/Fire", "Hud/Controls/Stick", "Hud/Controls/Grenade"}) {
    EXPECT_FALSE(Shown(control)) << control;
  }
  mission.StartGame();
  EXPECT_TRUE(Shown("Hud/CutSceneBorder/TutorialCaption"));
  EXPECT_TRUE(Shown("Intros/Anim0"));
  EXPECT_FALSE(Shown("Hud/Crosshair"));
  // One grenade in the slot although seven are saved.
  EXPECT_EQ(mission.weapon[10]->ammo, 1);
  EXPECT_EQ(Component<Text>("Hud/Grenades").text, "1");

  // 2.9 s and then 3.1 s lie either side of the intro's end.
  RunSeconds(2.9);
  EXPECT_FALSE(Shown("Dialogs/GrenadeTutorial"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Dialogs/GrenadeTutorial")) << "after the intro's 3 s";
  EXPECT_FALSE(Shown("Intros/Anim0"));

  Tap("Dialogs/GrenadeTutorial/OK");
  EXPECT_FALSE(Shown("Dialogs/GrenadeTutorial"));
  EXPECT_FALSE(Shown("Hud/CutSceneBorder"));
  EXPECT_TRUE(Shown("Hud/Crosshair"));
  EXPECT_TRUE(Shown("Hud/Controls/Grenade"));
  EXPECT_FALSE(Shown("Hud/Controls/Fire"));
  auto& pulse = Component<Animator>("Hud/Controls/Grenade");
  EXPECT_TRUE(pulse.enabled()) << "the grenade button pulses";
  Tap("Hud/Controls/Grenade");
  EXPECT_EQ(pulse.speed, 0.0f) << "pressed, it stops pulsing";
}

TEST_F(GrenadeTutorial, SkippingTheIntroShowsThePanelOnceAtOnce) {
  GamePlay& mission = Start(3, 0);
  mission.StartGame();
  RunSeconds(1.0);
  Tap("Hud/CutSceneBorder/Skip");
  EXPECT_TRUE(Shown("Dialogs/GrenadeTutorial"));
  EXPECT_FALSE(Shown("Intros/Anim0"));
  Tap("Dialogs/GrenadeTutorial/OK");
  // Four seconds after the start, past the moment the intro would have ended by itself; an end
  // still pending would bring the panel back.
  RunSeconds(3.0);
  EXPECT_FALSE(Shown("Dialogs/GrenadeTutorial")) << "the intro's own end was called off";
}

// The first two deaths of the blast each schedule a partial-kill failure;
// the win calls them off, and leaves the player's release after the last
// kill in place.
TEST_F(GrenadeTutorial, ThreeGuardsDownInOneFrameWinAndThePlayerMovesAgain) {
  GamePlay& mission = ReadyToThrow();
  ASSERT_TRUE(Thrown());
  EXPECT_EQ(Read(keys::TotalGrenade), kCarried) << "the tutorial's grenade is not saved";
  EXPECT_EQ(KillsOfTheBlast(), 3);
  host.Frame(kFrame);
  EXPECT_FALSE(StaticVariables::Of(host).isGrenadeTutorialActive);
  EXPECT_EQ(mission.weapon[10]->ammo, kCarried);
  EXPECT_EQ(Component<Text>("Hud/Grenades").text, "7");
  EXPECT_TRUE(Shown("Hud/Controls/Fire"));
  EXPECT_TRUE(Shown("Hud/Controls/Stick"));
  EXPECT_FALSE(Component<Animator>("Hud/Controls/Grenade").enabled());
  auto& movement = Component<MovementController>("Player");
  EXPECT_TRUE(movement.frozen) << "held for the last kill";

  // Too few kills bring up their dialog 4 s after the throw, so a partial-kill failure still
  // pending would have shown by now.
  RunSeconds(4.6);
  for (const char* dialog :
       {"Dialogs/NoGrenadeKill", "Dialogs/NoGrenadeLeft", "Dialogs/LevelFailed"}) {
    EXPECT_FALSE(Shown(dialog)) << dialog;
  }
  EXPECT_TRUE(Shown("Dialogs/LevelComplete")) << "3 s after the win";
  // 1500 for the level and 300 for the guards make 1800; a win counted twice would pay more.
  EXPECT_EQ(Read(keys::Cash), 1500 + 3 * 100) << "the level once, each guard once";
  EXPECT_FALSE(movement.frozen);
  const glm::vec3 from = Object("Player").transform().position();
  // The flag alone does not prove that the player can walk, so the stick is pushed and the
  // position compared.
  host.Service<TouchInput>().SetAxis("Joystick Move Y", 1.0f);
  RunSeconds(0.5);
  EXPECT_GT(Object("Player").transform().position().z, from.z + 1.0f);
  EXPECT_EQ(Read(keys::TotalGrenade), kCarried);
}

TEST_F(GrenadeTutorial, TooFewKillsFailWithTheirOwnDialog) {
  struct Case {
    int guardsInTheBlast;
    const char* dialog;
    double afterThrow;  // when it shows
  } cases[] = {{2, "Dialogs/NoGrenadeKill", 4.0}, {0, "Dialogs/NoGrenadeLeft", 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    ReadyToThrow();
    // Moves the guards that are to survive out of reach. With two in the blast only guard 3 goes,
    // to x = 55; with none, guards 1 to 3 go to x = 45, 50 and 55.
    for (int guard = c.guardsInTheBlast + 1; guard <= 3; ++guard) {
      Object("Chapter3/Level0/Guard" + std::to_string(guard))
          .transform()
          .SetPosition({40.0f + 5.0f * guard, 0.0f, 40.0f});
    }
    ASSERT_TRUE(Thrown());
    // The dialog must appear within 0.15 s of its time: for the 4 s case it is absent at 3.85 s
    // and present at 4.15 s.
    RunSeconds(c.afterThrow - 0.15);
    EXPECT_FALSE(Shown(c.dialog));
    RunSeconds(0.3);
    EXPECT_EQ(Kills(), c.guardsInTheBlast);
    EXPECT_TRUE(Shown(c.dialog));
    // Takes the 4 s case to 7.15 s, beyond the 6 s at which the other dialog would come.
    RunSeconds(3.0);
    for (const char* other : {"Dialogs/NoGrenadeKill", "Dialogs/NoGrenadeLeft"}) {
      EXPECT_EQ(Shown(other), other == std::string(c.dialog)) << "one failure dialog";
    }
    EXPECT_EQ(Read(keys::TotalGrenade), kCarried);
  }
}

// A failed tutorial leaves its flag set; the next mission, whatever it is,
// saves its grenades again.
TEST_F(GrenadeTutorial, EveryOtherMissionStartClearsTheTutorialFlag) {
  struct Case {
    // The first two share the tutorial's level index and the last its chapter, so neither number
    // alone may count as the tutorial.
    int chapter, level;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " level " + std::to_string(c.level));
    Start(3, 0);
    // Without the flag set here, finding it cleared below would prove nothing.
    ASSERT_TRUE(StaticVariables::Of(host).isGrenadeTutorialActive);
    Write(keys::TotalGrenade, 4);
    Start(c.chapter, c.level);
    EXPECT_FALSE(StaticVariables::Of(host).isGrenadeTutorialActive);
    ASSERT_TRUE(Thrown());
    EXPECT_EQ(Read(keys::TotalGrenade), 3);
  }
}

TEST_F(GrenadeTutorial, NoReviveIsOfferedInTheTutorial) {
  ReadyToThrow();
  auto& player = Component<FPSPlayer>("Player");
  // Damage has to reach the player for the failure dialog to open.
  player.invulnerable = false;
  player.ApplyDamage(500.0f);
  ASSERT_TRUE(Shown("Dialogs/LevelFailed"));
  EXPECT_FALSE(Shown("Dialogs/LevelFailed/ReviveOffer"));
  EXPECT_TRUE(Shown("Dialogs/LevelFailed/FailBox"));
}

}  // namespace
}  // namespace ds::testing
