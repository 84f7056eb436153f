#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/scenario/scenario_runner.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {

// A scenario written to a file beside a content folder (`folder`/content)
// and run as `duststrike run` runs it, its report kept in `output`.
class ScenarioFileTest : public ::testing::Test {
 protected:
  using Outcome = ScenarioRunner::Outcome;

  Outcome Run(const std::string& text, const std::string& name = "s.yaml") {
    const auto file = folder.Write(name, text);
    output.str("");
    return ScenarioRunner(folder.path() / "content", output).RunFile(file);
  }
  // "<folder>/s.yaml:<line>:", the start of a message about that line.
  std::string At(int line, const std::string& name = "s.yaml") const {
    return (folder.path() / name).string() + ":" + std::to_string(line) + ":";
  }

  TempFolder folder;
  std::ostringstream output;
};

}  // namespace ds::testing
