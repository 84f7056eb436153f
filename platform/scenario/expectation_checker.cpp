#include "platform/scenario/expectation_checker.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/codec.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/value_compare.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/text.h"

namespace ds {

using Kind = ScenarioStep::Kind;

namespace {

bool Negated(Kind kind) {
  return kind == Kind::kExpectNoLog || kind == Kind::kExpectNoAnalytics ||
         kind == Kind::kExpectNoSound;
}

// A short list of what was there instead, newest last.
std::string ShowList(const std::vector<std::string>& items, std::string_view none) {
  if (items.empty()) return std::string(none);
  constexpr std::size_t kShown = 8;
  std::string out;
  std::size_t first = items.size() > kShown ? items.size() - kShown : 0;
  if (first > 0) out = "... " + std::to_string(first) + " more, ";
  for (std::size_t i = first; i < items.size(); ++i) {
    out += (i == first ? "" : ", ") + Quote(items[i]);
  }
  return "[" + out + "]";
}

// A "was it there" check: it passes when the thing was found, or for the
// "expect no" steps when it was not.
StepResult Presence(const ScenarioStep& step, bool found, std::string whenMissing,
                    std::string whenPresent) {
  if (found != Negated(step.kind)) return StepResult::Done();
  return StepResult::Failed(found ? std::move(whenPresent) : std::move(whenMissing));
}

}  // namespace

ExpectationChecker::ExpectationChecker(Host& host, std::string file)
    : host_(host), file_(std::move(file)), resolver_(host.world()) {}

StepResult ExpectationChecker::Check(const ScenarioStep& step) {
  std::vector<LoadError> errors;
  DecodeContext ctx(file_, errors);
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
      if (!NearlyEqual(step.number, scale)) {
        result = StepResult::Failed("found " + ShowYaml(Codec<float>::Encode(scale)));
      }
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
    default:
      ctx.Error(step.subjectNode, "'" + step.name + "' is an action, not an expectation");
      break;
  }
  return errors.empty() ? result : StepResult::Broken(std::move(errors));
}

StepResult ExpectationChecker::Field(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  Component* target = resolver_.FindComponent(*step.type, step.on, why);
  if (!target) {
    ctx.Error(step.on.empty() ? step.subjectNode : step.onNode, why);
    return {};
  }
  const YamlNode found = step.field->encode(step.type->self(target));
  if (MatchesYaml(step.value, found)) return StepResult::Done();
  return StepResult::Failed("expected " + ShowYaml(step.value) + ", found " + ShowYaml(found));
}

StepResult ExpectationChecker::Text(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
  const ds::Text* text = object->GetComponent<ds::Text>();
  if (!text) {
    ctx.Error(step.subjectNode, "'" + step.subject + "' has no Text component");
    return {};
  }
  const std::string& expected = step.value.Scalar();
  if (text->text == expected) return StepResult::Done();
  return StepResult::Failed("expected " + Quote(expected) + ", found " + Quote(text->text));
}

StepResult ExpectationChecker::Active(const ScenarioStep& step, DecodeContext& ctx) {
  GameObject* object = Object(step, ctx);
  if (!object) return {};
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
  if (!expected && !found) return StepResult::Done();
  if (expected && found && expected->Matches(*found)) return StepResult::Done();
  return StepResult::Failed("expected " + (expected ? expected->ToString() : "no such key") +
                            ", found " + (found ? found->ToString() : "no such key"));
}

StepResult ExpectationChecker::Log(const ScenarioStep& step) {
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
  for (const PlayRecord& play : audio.plays()) clips.push_back(play.clip);
  return Presence(step, audio.WasPlayed(step.subject),
                  "not played; found " + ShowList(clips, "no sounds"), "it was played");
}

GameObject* ExpectationChecker::Object(const ScenarioStep& step, DecodeContext& ctx) {
  std::string why;
  GameObject* object = resolver_.Resolve(step.subject, why);
  if (!object) ctx.Error(step.subjectNode, why);
  return object;
}

}  // namespace ds
