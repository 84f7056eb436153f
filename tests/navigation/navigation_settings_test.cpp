/*
 * Writes small settings files into a temporary directory and reads them back to pin down how the
 * file, the defaults and the errors combine. Keys in the file replace their own defaults only, and
 * a single bad line discards what was read before it and is reported by line number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/navigation/navigation_settings.h"

namespace ds::testing {
namespace {

class NavigationSettingsFile : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    std::filesystem::create_directories(dir / "settings");
    std::ofstream(dir / "settings" / "navigation.yaml") << text;
    return dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Process id and test name keep tests running at the same time from deleting each other's
  // directory. Nothing is created until Write, so a read before it meets a missing file.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("nav_settings_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(NavigationSettingsFile, KeysOverrideTheDefaultsAndAMissingFileKeepsThemAll) {
  std::vector<LoadError> errors;
  EXPECT_EQ(NavigationSettings::ReadContent(dir, errors).agentRadius, 0.4f);
  const NavigationSettings s =
      NavigationSettings::ReadContent(Write("agentRadius: 0.3\nagentMaxSlope: 30\n"), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(s.agentRadius, 0.3f);
  EXPECT_EQ(s.agentMaxSlope, 30.0f);
  EXPECT_EQ(s.agentHeight, 1.8f);
}

TEST_F(NavigationSettingsFile, ABadValueIsNamedAndEveryDefaultComesBack) {
  struct Case {
    std::string text;
    int line;  // where the bad value stands
  };
  for (const Case& c : {Case{"cellSize: 0.2\nagentRadius: 0\n", 2}, Case{"agentMaxSlope: 95\n", 1},
                        Case{"agentHeight: 2\ncellSize: -1\n", 2}, Case{"agentMaxClimb: -0.1\n", 1},
                        Case{"cellSize: 0.2\nagentHieght: 2\n", 2}}) {
    std::vector<LoadError> errors;
    const NavigationSettings s = NavigationSettings::ReadContent(Write(c.text), errors);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].line, c.line) << errors[0].ToString();
    EXPECT_EQ(s.cellSize, NavigationSettings{}.cellSize) << "no half-read settings";
  }
}

}  // namespace
}  // namespace ds::testing
