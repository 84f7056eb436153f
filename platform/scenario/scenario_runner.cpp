/*
 * Plays scenarios and turns their results into printed lines and an exit code. RunFiles first
 * checks the outputs shared by the whole run, then sends each file through RunFile, which reads it
 * and passes a valid one to Play. Play sets up a new host, runs the steps in order, prints the log
 * where it is wanted, writes the recording and ends with a summary line. Setup order matters
 * there, since later settings override earlier ones.
 */
#include "platform/scenario/scenario_runner.h"

#include <exception>
#include <optional>

#include "platform/app/application.h"
#include "platform/engine/host.h"
#include "platform/replay/content_hash.h"
#include "platform/replay/input_recorder.h"
#include "platform/replay/recorded_steps.h"
#include "platform/scenario/counted.h"
#include "platform/scenario/exit_code.h"
#include "platform/scenario/expectation_checker.h"
#include "platform/scenario/output_file_check.h"
#include "platform/scenario/scenario_reader.h"
#include "platform/scenario/step_runner.h"
#include "platform/sdk/analytics.h"

namespace ds {

namespace {

std::string Where(const Scenario& scenario, const ScenarioStep& step) {
  return scenario.file.string() + ":" + std::to_string(step.mark.line + 1) + ": ";
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::RunFile(const std::filesystem::path& file) {
  std::vector<LoadError> errors;
  auto scenario = ScenarioReader::Read(file, errors);
  if (!scenario) {
    for (const LoadError& e : errors) out_ << e.ToString() << "\n";
    out_ << "FAIL " << file.string() << ": not a valid scenario\n";
    return Outcome::kBroken;
  }
  return Play(*scenario);
}

int ScenarioRunner::RunFiles(const std::vector<std::filesystem::path>& files) {
  if (!OutputsUsable()) return kExitBadInput;
  int passed = 0;
  int failed = 0;
  int code = kExitOk;
  for (const auto& file : files) {
    Outcome outcome = RunFile(file);
    if (outcome == Outcome::kPassed) {
      ++passed;
      continue;
    }
    ++failed;
    // A broken file sets the code whatever it was, while a failed one only replaces kExitOk.
    // Failed, broken, failed therefore ends as kExitBadInput.
    if (outcome == Outcome::kBroken) code = kExitBadInput;
    if (code == kExitOk) code = kExitFailed;
  }
  out_ << passed << " passed, " << failed << " failed\n";
  return code;
}

bool ScenarioRunner::OutputsUsable() {
  if (defaultStore_) {
    if (auto problem = SaveFileProblem(*defaultStore_)) {
      err_ << "cannot use the save file '" << defaultStore_->string() << "': " << *problem << "\n";
      return false;
    }
  }
  if (analyticsFile_) {
    if (auto problem = AppendFileProblem(*analyticsFile_)) {
      err_ << "cannot write the analytics file '" << analyticsFile_->string() << "': " << *problem
           << "\n";
      return false;
    }
  }
  return true;
}

// A scenario's own save file that cannot be used breaks the scenario before
// its first step, as a broken file does.
bool ScenarioRunner::StoreUsable(const Scenario& scenario) {
  if (!scenario.storeFile) return true;
  auto problem = SaveFileProblem(*scenario.storeFile);
  if (!problem) return true;
  // Built as a LoadError so that it prints in the same form as the reader's errors, pointing at
  // the store value.
  LoadError e;
  e.file = scenario.file.string();
  e.line = scenario.storeMark.line + 1;
  e.column = scenario.storeMark.column + 1;
  e.message = "store '" + scenario.storeText + "': cannot use the save file '" +
              scenario.storeFile->string() + "': " + *problem;
  out_ << e.ToString() << "\n";
  out_ << "FAIL " << scenario.file.string() << ": its save file cannot be used\n";
  return false;
}

ScenarioRunner::Outcome ScenarioRunner::Play(const Scenario& scenario) {
  // Must come before the host opens the store below, so that an unusable file ends the scenario
  // with a message and no step run.
  if (!StoreUsable(scenario)) return Outcome::kBroken;
  const std::string file = scenario.file.string();
  std::optional<CannedWebServer> web;
  if (!scenario.webReplies.empty()) {
    web.emplace(scenario.webReplies);
    if (web->Origin().empty()) {
      out_ << "FAIL " << file << ": its web replies need a port on 127.0.0.1 and none is free\n";
      return Outcome::kBroken;
    }
  }
  Host host(HostOptions{.seed = scenario.seed, .contentDir = contentDir_, .echoLog = false});
  // The scenario's own file wins over the default; with neither, the host keeps the store it
  // started with.
  if (auto store = scenario.storeFile ? scenario.storeFile : defaultStore_) {
    host.SetStore(PersistentStore::OpenFile(*store, host.log()));
  }
  // Written after SetStore, since values put in earlier would go to the store being replaced, and
  // before the first step, so that step can already read them.
  for (const auto& [key, value] : scenario.storeKeys) value.WriteTo(host.store(), key);
  if (analyticsFile_) host.Service<Analytics>().SetFile(*analyticsFile_);
  Application& app = host.Service<Application>();
  if (developerMode_) app.SetDeveloperMode(true);
  // Applied after the command line's setting so that the scenario has the last word, including
  // when it says false.
  if (scenario.developerMode) app.SetDeveloperMode(*scenario.developerMode);
  // Made before the host, so it outlives every request the host makes.
  if (!scenario.webReplies.empty() && !app.locationLookup().empty()) {
    // Only the origin is exchanged for the local server's. `web` holds a server here because the
    // replies are not empty.
    app.SetLocationLookup(CannedWebServer::Redirect(app.locationLookup(), web->Origin()));
  }

  std::optional<InputRecorder> recorder;
  if (recordFile_) {
    // The recording gets the same seed the host was made with, together with a hash of the content
    // folder.
    recorder.emplace(host, scenario.seed, ContentHash::Of(contentDir_));
    recorder->SetOrigin("scenario " + file);
  }
  StepRunner runner(host, file);
  ExpectationChecker checker(host, file);
  int expectations = 0;
  int failures = 0;
  Outcome outcome = Outcome::kPassed;
  // Stays 0 when the loop reaches the last step; printed lines start at 1, so 0 can't be mistaken
  // for a real one.
  int stoppedAt = 0;
  for (const ScenarioStep& step : scenario.steps) {
    if (verbose_) out_ << Where(scenario, step) << step.Describe() << "\n";
    StepResult result;
    try {
      if (recorder && RecordedByText(step)) {
        // The lambda runs the step inside the recorder's call and hands its result out through the
        // captured variable. Steps not recorded by text take the other branch, even while
        // recording.
        recorder->Step(step.source.Dump(), [&] { result = runner.Run(step); });
      } else {
        result = step.IsExpectation() ? checker.Check(step) : runner.Run(step);
      }
    } catch (const std::exception& e) {
      // The game's own fault: report it as a failure and leave the host.
      out_ << Where(scenario, step) << step.Describe() << ": stopped by an error: " << e.what()
           << "\n";
      outcome = Outcome::kFailed;
      stoppedAt = step.mark.line + 1;
      break;
    }
    // Adds 1 for an expectation and 0 for an action. A step that threw has already left the loop
    // and is not counted.
    expectations += step.IsExpectation();
    if (result.status == StepResult::Status::kFailed) {
      // A failed step does not end the loop, so one run can report several failures; a broken step
      // or an exception does end it.
      ++failures;
      out_ << Where(scenario, step) << step.Describe() << ": " << result.failure << "\n";
      outcome = Outcome::kFailed;
    } else if (result.status == StepResult::Status::kBroken) {
      // The first problem is the step's own; the rest explain it.
      result.errors.front().message = step.Describe() + ": " + result.errors.front().message;
      for (const LoadError& e : result.errors) out_ << e.ToString() << "\n";
      outcome = Outcome::kBroken;
      stoppedAt = step.mark.line + 1;
      break;
    }
  }

  if (outcome != Outcome::kPassed || verbose_) PrintLog(scenario, host);
  // The recording is written whatever the outcome. If writing fails, the scenario counts as broken
  // even if its steps passed, and no summary line follows.
  if (recorder) {
    if (auto problem = recorder->Write(*recordFile_)) {
      err_ << *problem << "\n";
      return Outcome::kBroken;
    }
    out_ << "recorded " << recorder->frames() << " frames of " << file << " in "
         << recordFile_->string() << "\n";
  }
  if (outcome == Outcome::kPassed) {
    out_ << "ok   " << file << " (" << Counted(expectations, "expectation") << ")\n";
  } else if (stoppedAt == 0) {
    out_ << "FAIL " << file << ": " << failures << " of " << Counted(expectations, "expectation")
         << " failed\n";
  } else {
    out_ << "FAIL " << file << ": stopped at line " << stoppedAt << "\n";
  }
  return outcome;
}

void ScenarioRunner::PrintLog(const Scenario& scenario, Host& host) {
  const auto& lines = host.log().Lines();
  out_ << "debug log of " << scenario.file.string() << " ("
       << Counted(static_cast<long long>(lines.size()), "line") << ")\n";
  for (const std::string& line : lines) out_ << "  | " << line << "\n";
}

}  // namespace ds
