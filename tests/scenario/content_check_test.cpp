/*
 * Writes small content folders to a temporary place, runs ContentCheck over them and compares the
 * problems it returns, mostly as text. Component types are registered first, because the scenes
 * name them as strings and an unregistered one would itself be a problem. The counts, the unlisted
 * scenes and the navigation lines are read from the same check object after Run. Several tests
 * exist to show that one mistake gives one problem, so the exact number of lines matters as much
 * as their wording.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/demo/demo_spawner.h"
#include "platform/fps/npc_spawner.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scenario/content_check.h"
#include "tests/scenario/gauge.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Keeps the order of the errors, which the tests rely on when they index the result, and gives
// file, position and message in one string for substring matching.
std::vector<std::string> Lines(const std::vector<LoadError>& errors) {
  std::vector<std::string> lines;
  for (const auto& e : errors) lines.push_back(e.ToString());
  return lines;
}

TEST(ContentCheck, ListsEveryProblemOfEverySceneAndTemplate) {
  TypeRegistry::Global().Add<Gauge>();
  TempFolder content;
  // Absent is listed but gets no file, while Unlisted and Spare get files but are not listed, so
  // the list and the folder disagree both ways.
  content.Write("build.yaml", "scenes: [Good, Broken, Absent]\n");
  content.Write("scenes/Good.yaml", "objects:\n  - name: A\n    components: [Gauge]\n");
  content.Write("scenes/Broken.yaml", "objects:\n  - name: A\n    components: [Gauje]\n");
  content.Write("scenes/Unlisted.yaml", "not: a scene\n");
  content.Write("scenes/Spare.yaml", "objects: []\n");
  content.Write("templates/Crate.yaml", "object:\n  name: Crate\n");
  content.Write("templates/Props/Lamp.yaml", "object:\n  name: Lamp\n  colour: red\n");

  ContentCheck check(content.path());
  std::vector<std::string> lines = Lines(check.Run());

  // The order is part of the expectation: listed scenes as build.yaml has them, then unlisted
  // ones, then templates.
  ASSERT_THAT(lines, SizeIs(4)) << ::testing::PrintToString(lines);
  // Column 18 is the misspelt name itself: four spaces, "components:", a space and the bracket
  // take up the first 17.
  EXPECT_THAT(lines[0], HasSubstr("Broken.yaml:3:18: "));
  EXPECT_THAT(lines[0], HasSubstr("unknown component type 'Gauje' (is it registered?) (did you "
                                  "mean 'Gauge'?)"));
  EXPECT_THAT(lines[1], HasSubstr("Absent.yaml"));
  EXPECT_THAT(lines[2], HasSubstr("Unlisted.yaml:1:1: "));  // off the build list, still checked
  EXPECT_THAT(lines[3], HasSubstr("Props/Lamp.yaml:3:3: "));
  // Three listed scenes plus two found only on disk; Absent counts although it could not be read.
  EXPECT_EQ(check.scenesChecked(), 5);
  EXPECT_EQ(check.templatesChecked(), 2);
  EXPECT_THAT(check.unlistedScenes(), ElementsAre("Spare", "Unlisted"));
}

TEST(ContentCheck, SaysHowEachSceneNavigatesAndNamesWhatStandsOffTheMesh) {
  TypeRegistry::Global().Add<BoxCollider>();
  TypeRegistry::Global().Add<NavAgent>();
  TypeRegistry::Global().Add<NpcSpawner>();
  TempFolder content;
  content.Write("build.yaml", "scenes: [Yard, Field, Menu]\n");
  // The ground is 1 high and centred at y = -0.5, so its top lies at 0 and it reaches from -10 to
  // 10 in x and z. Guard and In stand on it, Out is 20 past the edge at x = 30, and Flag hangs 4
  // above. Points is inactive, yet its children are still checked.
  content.Write("scenes/Yard.yaml", R"(objects:
  - name: Ground
    position: [0, -0.5, 0]
    components: [{BoxCollider: {size: [20, 1, 20]}}]
  - name: Guard
    position: [2, 0, 2]
    components: [NavAgent]
  - name: Spawner
    components: [{NpcSpawner: {spawnPoints: [Points/In, Points/Out]}}]
  - name: Points
    active: false
    children:
      - {name: In, position: [5, 0, 5]}
      - {name: Out, position: [30, 0, 0]}
      - {name: Flag, tag: waypoint, position: [0, 4, 0]}
)");
  content.Write("scenes/Field.yaml", "objects:\n  - name: Walker\n    components: [NavAgent]\n");
  content.Write("scenes/Menu.yaml", "objects:\n  - name: Title\n");

  ContentCheck check(content.path());
  std::vector<std::string> lines = Lines(check.Run());

  // Both problems belong to Yard. Walker in Field has no mesh to stand on, and that is not counted
  // as a problem.
  ASSERT_THAT(lines, SizeIs(2)) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], HasSubstr("Yard.yaml"));
  EXPECT_THAT(lines[0], HasSubstr("Points/Flag"));
  EXPECT_THAT(lines[0], HasSubstr("a way-point at (0.00, 4.00, 0.00) is off the navigation mesh"));
  EXPECT_THAT(lines[1], HasSubstr("Points/Out"));
  // The index counts from 0, so this is the second entry of the list, Points/Out.
  EXPECT_THAT(lines[1], HasSubstr("spawnPoints[1]"));
  EXPECT_THAT(lines[1], HasSubstr("(30.00, 0.00, 0.00) is off the navigation mesh"));
  ASSERT_THAT(check.navigationLines(), SizeIs(3));
  // The polygon count is left open, as it depends on how the mesh is built; the collider count is
  // fixed.
  EXPECT_THAT(
      check.navigationLines()[0],
      ::testing::MatchesRegex("Yard: navigation mesh of [0-9]+ polygons? from 1 static collider"));
  // An agent without colliders gets the remark about straight lines; Menu has neither and gets the
  // shorter line.
  EXPECT_EQ(check.navigationLines()[1],
            "Field: no static colliders: agents walk in straight lines");
  EXPECT_EQ(check.navigationLines()[2], "Menu: no static colliders");
}

TEST(ContentCheck, ABrokenTemplateIsOneProblemHoweverManyScenesNameIt) {
  TypeRegistry::Global().Add<demo::DemoSpawner>();
  TempFolder content;
  content.Write("build.yaml", "scenes: [One, Two]\n");
  const std::string scene =
      "objects:\n  - name: S\n    components:\n"
      "      - DemoSpawner: {crate: Box}\n";
  // Both scenes name the faulty template, which is also checked as a file of its own, so the same
  // mistake can be met three times.
  content.Write("scenes/One.yaml", scene);
  content.Write("scenes/Two.yaml", scene);
  content.Write("templates/Box.yaml", "object:\n  name: Box\n  colour: red\n");

  ContentCheck check(content.path());
  std::vector<std::string> lines = Lines(check.Run());

  ASSERT_THAT(lines, SizeIs(1)) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], HasSubstr("templates/Box.yaml:3:3: object 'Box': unknown object key"));
}

TEST(ContentCheck, AMisspeltTypeIsOneProblemThoughAnEventCallsIt) {
  TypeRegistry::Global().Add<Gauge>();
  TempFolder content;
  content.Write("build.yaml", "scenes: [Wired]\n");
  // Knob's event calls a Gauge on Dial, which has none because its type name is misspelt. That
  // missing target follows from the first mistake and must not be listed as a second one.
  content.Write("scenes/Wired.yaml", R"(objects:
  - name: Dial
    components: [Gauje]
  - name: Knob
    components:
      - Gauge:
          onBump: [{target: Dial, component: Gauge, call: Bump}]
)");

  std::vector<std::string> lines = Lines(ContentCheck(content.path()).Run());

  ASSERT_THAT(lines, SizeIs(1)) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], HasSubstr("Wired.yaml:3:18: "));
  EXPECT_THAT(lines[0], HasSubstr("unknown component type 'Gauje'"));
}

TEST(ContentCheck, AnEmptyOrMissingBuildListIsAProblem) {
  TempFolder content;
  // With no build.yaml at all only the presence of a problem is required; an empty list must give
  // exactly one.
  EXPECT_THAT(ContentCheck(content.path()).Run(), Not(IsEmpty()));
  content.Write("build.yaml", "scenes: []\n");
  EXPECT_THAT(ContentCheck(content.path()).Run(), SizeIs(1));
}

}  // namespace
}  // namespace ds::testing
