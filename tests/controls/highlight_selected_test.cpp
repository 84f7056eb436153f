/*
 * Clicks buttons of a three-button group and compares the names of the buttons whose marks are
 * active, joined into one string, so a mark left lit beside the right one fails too.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/highlight_selected.h"
#include "platform/engine/host.h"
#include "platform/engine/missing_reference.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// A menu group of three buttons, each with a label and its highlight mark.
struct MenuGroup {
  MenuGroup() {
    for (const char* name : {"Easy", "Normal", "Hard"}) {
      GameObject& button = host.world().CreateObject(name);
      host.world().CreateObject("Label", &button);
      host.world().CreateObject("Mark", &button);
      // Child 1 is the mark because the label is created first; Shown relies on the same order.
      group.HighLighted.push_back(button.child(1));
    }
  }
  GameObject& Button(const char* name) { return *host.world().FindByPath(name); }
  std::string Shown() {
    std::string shown;
    for (const char* name : {"Easy", "Normal", "Hard"}) {
      if (Button(name).child(1)->activeSelf()) shown += std::string(name) + " ";
    }
    return shown;
  }

  Host host{QuietOptions()};
  HighlightSelected& group = host.world().CreateObject("Group").AddComponent<HighlightSelected>();
};

TEST(HighlightSelected, MarksOnlyTheButtonPressedLast) {
  MenuGroup menu;
  menu.group.Click(&menu.Button("Normal"));
  EXPECT_EQ(menu.Shown(), "Normal ");
  menu.group.Click(&menu.Button("Hard"));
  EXPECT_EQ(menu.Shown(), "Hard ");
}

TEST(HighlightSelected, AButtonWithoutItsMarkLeavesTheGroupAsItWas) {
  MenuGroup menu;
  menu.group.Click(&menu.Button("Easy"));
  GameObject& bare = menu.host.world().CreateObject("Bare");
  // A click that put out the old mark before looking for the new one would throw as expected here,
  // yet leave Shown empty at the end.
  EXPECT_THROW(menu.group.Click(&bare), MissingReference);
  EXPECT_THROW(menu.group.Click(nullptr), MissingReference);
  EXPECT_EQ(menu.Shown(), "Easy ");
}

}  // namespace
}  // namespace ds::testing
