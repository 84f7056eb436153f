/*
 * Judges one expectation step against the running host and reports it as done, failed or broken.
 * Check gives the step a fresh error list, hands it to the method for its kind, and lets any
 * collected error override the result that came back. Failed means the host is in another state
 * than the step expects; broken means the step could not be judged, for instance because its
 * object was not found. The load-refusal check really attempts a load, so when that load succeeds
 * the host is left running another scene.
 */
#include "platform/scenario/expectation_checker.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/codec.h"
#include "platform/engine/host.h"
#include "platform/engine/named_values.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/value_compare.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/text.h"

namespace ds {

using Kind = ScenarioStep::Kind;

namespace {

// The kinds that pass when Presence finds nothing. A new "expect no" kind that goes through
// Presence has to be added here, or it would pass on the opposite condition. kExpectMissing is not
// listed because Exists handles it itself.
bool Negated(Kind kind) {
  return kind == Kind::kExpectNoLog || kind == Kind::kExpectNoAnalytics ||
         kind == Kind::kExpectNoSound;
}

// A short list of what was there instead, newest last.
std::string ShowList(const std::vector<std::string>& items, std::string_view none) {
  // An empty list gives the bare text, without brackets.
  if (items.empty()) return std::string(none);
  constexpr std::size_t kShown = 8;
  std::string out;
  // Keeps the last eight: of 10 items the first two are left out, and the list opens with "... 2
  // more, ".
  std::size_t first = items.size() > kShown ? items.size() - kShown : 0;
  if (first > 0) out = "... " + std::to_string(first) + " more, ";
  for (std::size_t i = first; i < items.size(); ++i) {
    // Compared with first, not 0, because the "more" prefix already ends in a comma.
    out += (i == first ? "" : ", ") + Quote(items[i]);
  }
  return "[" + out + "]";
}

// A true/false expectation.
StepResult Flag(bool expected, bool found) {
  if (expected == found) return StepResult::Done();
  return StepResult::Failed(std::string("expected ") + (expected ? "true" : "false") + ", found " +
                            (found ? "true" : "false"));
}

// Four significant digits: how far off, not the float's last bits.
std::string FormatNumber(double value) {
  // Without std::fixed the precision counts significant digits: 0.123456 prints as 0.1235, and
  // 12345.6 as 1.235e+04.
  std::ostringstream out;
  out << std::setprecision(4) << value;
  return out.str();
}

// A "was it there" check: it passes when the thing was found, or for the
// "expect no" steps when it was not.
StepResult Presence(const ScenarioStep& step, bool found, std::string whenMissing,
                    std::string whenPresent) {
  // For a plain step, found must be true; for a negated one, found must be false. Callers build
  // both messages beforehand, so each must be valid to build whichever way the check goes.
  if (found != Negated(step.kind)) return StepResult::Done();
  return StepResult::Failed(found ? std::move(whenPresent) : std::move(whenMissing));
}

}  // namespace

ExpectationChecker::ExpectationChecker(Host& host, std::string file)
    : host_(host), file_(std::move(file)), resolver_(host.world()) {}

StepResult ExpectationChecker::Check(const ScenarioStep& step) {
  std::vector<LoadError> errors;
  DecodeContext ctx(file_, errors);
  // The default result counts as a pass: the time scale, scene and named value cases assign to it
  // only on a mismatch.
  StepResult result;
  switch (step.kind) {
    case Kind::kExpectField:
      result = Field(step, ctx);
      break;
    case Kind::kExpectText:
      result = Text(step, ctx);
      break;
    case Kind::kExpectActive:
    case Kind::kExpectActiveSelf:
      result = Active(step, ctx);
      break;
    case Kind::kExpectStore:
      result = Store(step);
      break;
    case Kind::kExpectTimeScale: {
      const float scale = host_.clock().timeScale();
      // A tolerance given in the step is inclusive and measured in double; without one,
      // NearlyEqual decides.
      const bool near = step.within ? std::abs(double(scale) - step.number) <= *step.within
                                    : NearlyEqual(step.number, scale);
      if (!near) result = StepResult::Failed("found " + ShowYaml(Codec<float>::Encode(scale)));
      break;
    }
    case Kind::kExpectScene: {
      const std::string& active = host_.scenes().activeSceneName();
      if (active != step.subject) {
        result =
            StepResult::Failed(active.empty() ? "found no scene loaded" : "found '" + active + "'");
      }
      break;
    }
    case Kind::kExpectLog:
    case Kind::kExpectNoLog:
      result = Log(step);
      break;
    case Kind::kExpectAnalytics:
    case Kind::kExpectNoAnalytics:
      result = Analytics(step);
      break;
    case Kind::kExpectSound:
    case Kind::kExpectNoSound:
      result = Sound(step);
      break;
    case Kind::kExpectExists:
    case Kind::kExpectMissing:
      result = Exists(step);
      break;
    case Kind::kExpectEnabled:
      result = Enabled(step, ctx);
      break;
    case Kind::kExpectPosition:
      result = Position(step, ctx);
      break;
    case Kind::kExpectRotation:
      result = Rotation(step, ctx);
      break;
    case Kind::kExpectPlaying:
      result = Playing(step, ctx);
      break;
    case Kind::kExpectAudioPaused:
      result = Flag(step.expectedFlag, host_.Service<AudioSystem>().paused());
      break;
    case Kind::kExpectValue: {
      // Read once, so the value compared is also the value printed.
      const YamlNode found = step.namedValue->get(host_);
      if (!MatchesYaml(step.value, found)) {
        result =
            StepResult::Failed("expected " + ShowYaml(step.value) + ", found " + ShowYaml(found));
      }
      break;
    }
    case Kind::kExpectLoadFails:
      result = LoadFails(step);
      break;
    case Kind::kExpectLoadProgress:
      result = LoadProgress(step);
      break;
    case Kind::kExpectLogInOrder:
      result = LogInOrder(step);
      break;
    default:
      ctx.Error(step.subjectNode, "'" + step.name + "' is an action, not an expectation");
      break;
  }
  // Errors must win here: the methods return a default result after reporting one, and that would
  // otherwise count as a pass.
  return errors.empty() ? result : StepResult::Broken(std::move(errors));
}

StepResult ExpectationChecker::Field(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  Component* target = resolver_.FindComponent(*step.type, step.on, why);
  if (!target) {
    // The error points at the part of the step that names the object, or at the subject when the
    // step names none.
    ctx.Error(step.on.empty() ? step.subjectNode : step.onNode, why);
    return {};
  }
  // The live field is encoded to YAML first, so that the comparison and the failure message use
  // the same form as the scenario.
  const YamlNode found = step.field->encode(step.type->self(target));
  if (MatchesYaml(step.value, found)) return StepResult::Done();
  return StepResult::Failed("expected " + ShowYaml(step.value) + ", found " + ShowYaml(found));
}

StepResult ExpectationChecker::Text(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  // The ds:: is needed because inside this class plain Text means the method.
  const ds::Text* text = object->GetComponent<ds::Text>();
  if (!text) {
    ctx.Error(step.subjectNode, "'" + step.subject + "' has no Text component");
    return {};
  }
  const std::string& expected = step.value.Scalar();
  // The whole text has to match, unlike the log checks, which look for a part of a line.
  if (text->text == expected) return StepResult::Done();
  return StepResult::Failed("expected " + Quote(expected) + ", found " + Quote(text->text));
}

StepResult ExpectationChecker::Active(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  // An object switched on under a switched-off parent passes "active self: true" but fails
  // "active: true"; the note below explains that case.
  const bool active =
      step.kind == Kind::kExpectActiveSelf ? object->activeSelf() : object->activeInHierarchy();
  if (active == step.expectedFlag) return StepResult::Done();
  std::string found = active ? "true" : "false";
  if (step.kind == Kind::kExpectActive && object->activeSelf() && !active) {
    found += " (active itself, but under an inactive parent)";
  }
  return StepResult::Failed("expected " + std::string(step.expectedFlag ? "true" : "false") +
                            ", found " + found);
}

StepResult ExpectationChecker::Store(const ScenarioStep& step) {
  const auto found = StoreValue::Read(host_.store(), step.subject);
  const auto& expected = step.storeValue;
  // An expectation without a value means that the key must not exist. So both sides empty is a
  // pass, and one side empty is a failure that prints "no such key" for it.
  if (!expected && !found) return StepResult::Done();
  if (expected && found && expected->Matches(*found)) return StepResult::Done();
  return StepResult::Failed("expected " + (expected ? expected->ToString() : "no such key") +
                            ", found " + (found ? found->ToString() : "no such key"));
}

StepResult ExpectationChecker::Log(const ScenarioStep& step) {
  // A given count replaces the presence check by an exact one.
  if (step.times) return LogTimes(step, *step.times);
  const auto& lines = host_.log().Lines();
  auto hit = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(step.subject) != std::string::npos;
  });
  return Presence(step, hit != lines.end(),
                  "no line contains it (" + std::to_string(lines.size()) + " lines in the log)",
                  hit != lines.end() ? "found " + Quote(*hit) : "");
}

StepResult ExpectationChecker::LogTimes(const ScenarioStep& step, int times) {
  const auto& lines = host_.log().Lines();
  std::vector<std::string> hits;
  for (const std::string& line : lines) {
    if (line.find(step.subject) != std::string::npos) hits.push_back(line);
  }
  // Counts lines, not occurrences: a line holding the text twice counts once. With times at 0 the
  // step passes when no line has it.
  if (hits.size() == static_cast<std::size_t>(times)) return StepResult::Done();
  auto count = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  std::string found = std::to_string(hits.size());
  found += hits.empty() ? " (" + count(lines.size()) + " in the log)" : ": " + ShowList(hits, "");
  return StepResult::Failed("expected " + count(static_cast<std::size_t>(times)) +
                            " containing it, found " + found);
}

StepResult ExpectationChecker::Analytics(const ScenarioStep& step) {
  const ds::Analytics& analytics = host_.Service<ds::Analytics>();
  return Presence(step, analytics.WasReported(step.subject),
                  "not reported; found " + ShowList(analytics.events(), "no events"),
                  "it was reported");
}

StepResult ExpectationChecker::Sound(const ScenarioStep& step) {
  const AudioSystem& audio = host_.Service<AudioSystem>();
  std::vector<std::string> clips;
  // Collected for the failure message; WasPlayed makes the decision.
  for (const PlayRecord& play : audio.plays()) clips.push_back(play.clip);
  return Presence(step, audio.WasPlayed(step.subject),
                  "not played; found " + ShowList(clips, "no sounds"), "it was played");
}

StepResult ExpectationChecker::Exists(const ScenarioStep& step) {
  const GameObject* object = host_.world().FindByPath(step.subject);
  const bool wanted = step.kind == Kind::kExpectExists;
  if ((object != nullptr) == wanted) return StepResult::Done();
  if (!object) return StepResult::Failed("no object has that path");
  std::string found = "it exists";
  // Destruction takes effect at the end of the frame, so a check for a missing object can still
  // find it right after the destroy. The hint tells the scenario's writer to run a frame first.
  if (object->isPendingDestroy()) found += " (destroyed at the end of this frame: run a frame)";
  return StepResult::Failed(found);
}

StepResult ExpectationChecker::Enabled(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  Component* target = resolver_.FindComponent(*step.type, step.on, why);
  if (!target) {
    ctx.Error(step.on.empty() ? step.subjectNode : step.onNode, why);
    return {};
  }
  return Flag(step.expectedFlag, target->enabled());
}

StepResult ExpectationChecker::Position(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  const glm::vec3 found = object->transform().position();
  // The limit is inclusive: an object exactly this far away passes.
  const double within = step.within.value_or(kDefaultDistance);
  const double off = glm::distance(found, step.position);
  if (off <= within) return StepResult::Done();
  return StepResult::Failed("expected " + ShowYaml(Codec<glm::vec3>::Encode(step.position)) +
                            " within " + FormatNumber(within) + ", found " +
                            ShowYaml(Codec<glm::vec3>::Encode(found)) + " (" + FormatNumber(off) +
                            " away)");
}

StepResult ExpectationChecker::Rotation(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  // Angles as scene files write them; compared as rotations, since one
  // rotation has many sets of angles.
  const glm::quat expected(glm::radians(step.position));
  const glm::quat found = object->transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
  // push the dot product slightly above 1, where acos gives NaN, hence the cap. Rotations 90
  // degrees apart give about 0.7071, acos of that is 45 degrees, and doubling yields 90.
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(expected, found)));
  const double off = glm::degrees(2.0 * std::acos(static_cast<double>(cosHalf)));
  const double within = step.within.value_or(kDefaultDegrees);
  if (off <= within) return StepResult::Done();
  // Worked out from the quaternion for the message, so these can be other angles than the scene
  // file has for the same rotation.
  const glm::vec3 angles = glm::degrees(glm::eulerAngles(found));
  return StepResult::Failed("expected " + ShowYaml(Codec<glm::vec3>::Encode(step.position)) +
                            " within " + FormatNumber(within) + " degrees, found " +
                            ShowYaml(Codec<glm::vec3>::Encode(angles)) + " (" + FormatNumber(off) +
                            " degrees away)");
}

StepResult ExpectationChecker::Playing(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  const AudioSource* source = object->GetComponent<AudioSource>();
  if (!source) {
    ctx.Error(step.subjectNode, "'" + step.subject + "' has no AudioSource component");
    return {};
  }
  StepResult result = Flag(step.expectedFlag, source->isPlaying());
  // The note is added to a failure to help explain it; paused audio does not change the verdict.
  if (result.status == StepResult::Status::kFailed && host_.Service<AudioSystem>().paused()) {
    result.failure += " (audio is paused)";
  }
  return result;
}

StepResult ExpectationChecker::LoadFails(const ScenarioStep& step) {
  SceneManager& scenes = host_.scenes();
  // Name and roots are taken before the attempt, as a refused load must leave both as they were.
  const std::string before = scenes.activeSceneName();
  const std::vector<const GameObject*> roots = Roots();
  std::vector<LoadError> errors;
  std::optional<std::string> name = step.subject;
  // A count of 0 or more is a build index and replaces the subject as the source of the name. If
  // no name comes back, the load is skipped and that counts as refused.
  if (step.count >= 0) name = scenes.SceneNameAt(step.count, &errors);
  if (name && scenes.LoadSceneNow(*name, &errors)) {
    return StepResult::Failed("expected the load to be refused, but '" + *name +
                              "' loaded (it is now the running scene)");
  }
  // The name alone would miss a scene that was torn down and built again under the same name, so
  // the root objects are compared by address and order too. The old pointers are not dereferenced,
  // since their objects may be gone.
  if (scenes.activeSceneName() != before || Roots() != roots) {
    return StepResult::Failed("the load was refused, but the running scene changed");
  }
  // Without a message, a refusal for whatever reason passes; with one, a single error containing
  // it is enough.
  if (!step.message) return StepResult::Done();
  std::vector<std::string> lines;
  for (const LoadError& e : errors) {
    lines.push_back(e.ToString());
    if (lines.back().find(*step.message) != std::string::npos) return StepResult::Done();
  }
  return StepResult::Failed("refused, but no error contains " + Quote(*step.message) + "; found " +
                            ShowList(lines, "no errors"));
}

StepResult ExpectationChecker::LoadProgress(const ScenarioStep& step) {
  const auto& load = host_.scenes().backgroundLoad();
  if (!load) return StepResult::Failed("found no background load");
  const float progress = load->progress();
  if (NearlyEqual(step.number, progress)) return StepResult::Done();
  // The states are tested from most to least telling: an error hides done, and done hides a load
  // waiting for activation. This first text stays when progress is still 0 without an error.
  std::string state = " (read at the end of the next frame)";
  if (!load->error().empty()) {
    state = " (failed: " + load->error() + ")";
  } else if (load->isDone()) {
    state = " (done)";
  } else if (progress > 0.0f) {
    state = load->allowSceneActivation ? " (activates at the end of the next frame)"
                                       : " (waiting for activation)";
  }
  return StepResult::Failed("found " + FormatNumber(progress) + state);
}

StepResult ExpectationChecker::LogInOrder(const ScenarioStep& step) {
  const auto& lines = host_.log().Lines();
  std::size_t next = 0;  // the first line the next text may be in
  for (std::size_t i = 0; i < step.texts.size(); ++i) {
    const std::string& text = step.texts[i];
    auto contains = [&](const std::string& line) { return line.find(text) != std::string::npos; };
    const auto hit =
        std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end(), contains);
    if (hit != lines.end()) {
      // The search goes on after the matched line, so each text needs a line of its own, and other
      // lines may lie between. In the log A, B, C the texts A and C match, with next going to 1
      // and then 3.
      next = static_cast<std::size_t>(hit - lines.begin()) + 1;
      continue;
    }
    std::string failure = "no line";
    if (i > 0)
      failure += " after line " + std::to_string(next) + " (" + Quote(step.texts[i - 1]) + ")";
    failure += " contains " + Quote(text);
    // The rest of the log was searched above, so a match here lies before next. It can be the very
    // line the previous text used.
    const auto earlier = std::find_if(lines.begin(), lines.end(), contains);
    if (earlier != lines.end()) {
      failure += "; it comes earlier, at line " + std::to_string(earlier - lines.begin() + 1) +
                 ": " + Quote(*earlier);
    } else {
      failure += " (" + std::to_string(lines.size()) + " lines in the log)";
    }
    return StepResult::Failed(failure);
  }
  return StepResult::Done();
}

// The roots in scene order, as addresses to compare before and after a load.
std::vector<const GameObject*> ExpectationChecker::Roots() const {
  std::vector<const GameObject*> roots;
  for (std::size_t i = 0; i < host_.world().rootCount(); ++i)
    roots.push_back(host_.world().root(i));
  return roots;
}

// A null return comes with an error in ctx, so callers can return a default result and leave it to
// Check to report the step as broken.
GameObject* ExpectationChecker::Object(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  GameObject* object = resolver_.Resolve(step.subject, why);
  if (!object) ctx.Error(step.subjectNode, why);
  return object;
}

}  // namespace ds
