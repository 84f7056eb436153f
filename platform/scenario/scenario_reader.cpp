/*
 * Turns the top-level mapping of a YAML file into a Scenario, handing each known key to its own
 * function. These functions share the scenario being filled and one error list, and a bad section
 * does not stop the others from being read. Success is judged by whether the error list grew, so a
 * scenario is returned only when no section added to it.
 */
#include "platform/scenario/scenario_reader.h"

#include <charconv>

#include "platform/engine/closest_name.h"
#include "platform/engine/decode_context.h"
#include "platform/engine/scene_file.h"
#include "platform/scenario/step_parser.h"

namespace ds {

namespace {

void ReadSeed(const YamlNode& node, Scenario& scenario, DecodeContext& ctx) {
  const std::string text = node.IsScalar() ? node.Scalar() : "";
  // Parsing stops at the first character that is not a digit, so "12x" reads 12 but leaves `end`
  // short of the text's end and is refused. A minus sign or a number too big for 64 bits is
  // refused as well.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scenario.seed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    ctx.Expected(node, "a seed (a whole number, 0 or more)");
  }
}

void ReadStoreFile(const YamlNode& node, Scenario& scenario, DecodeContext& ctx) {
  if (!node.IsScalar() || node.Scalar().empty()) return ctx.Expected(node, "a save file path");
  // "saves/a.db" in scenarios/x.yaml becomes scenarios/saves/a.db, while an absolute path replaces
  // the folder altogether.
  scenario.storeFile = scenario.file.parent_path() / node.Scalar();
  scenario.storeText = node.Scalar();
  // The text and its place are kept because the file is only tested when the scenario is played,
  // and that message must still point here.
  scenario.storeMark = node.Mark();
}

void ReadStoreKeys(const YamlNode& node, Scenario& scenario, DecodeContext& ctx) {
  if (!node.IsMap()) return ctx.Expected(node, "a mapping of store keys to values");
  for (const auto& kv : node.entries()) {
    if (!kv.first.IsScalar() || kv.first.Scalar().empty()) {
      ctx.Expected(kv.first, "a store key");
      // A bad key skips its own entry only, so the remaining ones are still checked.
      continue;
    }
    if (auto value = StoreValue::FromYaml(kv.second, ctx)) {
      scenario.storeKeys.emplace_back(kv.first.Scalar(), std::move(*value));
    }
  }
}

void ReadDeveloperMode(const YamlNode& node, Scenario& scenario, std::vector<LoadError>& errors,
                       DecodeContext& ctx) {
  bool on = false;
  // Decoding reports through ctx into this same list, so an unchanged count means it worked;
  // otherwise developerMode stays unset.
  const std::size_t before = errors.size();
  Codec<bool>::Decode(node, on, ctx);
  if (errors.size() == before) scenario.developerMode = on;
}

// Paths of the local web server, each with its reply: {status, body}.
void ReadWebReplies(const YamlNode& node, Scenario& scenario, std::vector<LoadError>& errors,
                    DecodeContext& ctx) {
  if (!node.IsMap() || node.size() == 0) {
    return ctx.Expected(node,
                        "a mapping of paths to replies, such as /json: {status: 200, body: ...}");
  }
  for (const auto& kv : node.entries()) {
    if (!kv.first.IsScalar() || !kv.first.Scalar().starts_with("/")) {
      ctx.Expected(kv.first, "a path starting with '/'");
      continue;
    }
    CannedReply reply;
    const std::size_t before = errors.size();
    Codec<CannedReply>::Decode(kv.second, reply, ctx);
    // A reply that did not decode is dropped before the range check, which would otherwise judge a
    // status that may not have been read.
    if (errors.size() != before) continue;
    if (reply.status < 100 || reply.status > 599) {
      ctx.Expected(kv.second["status"], "an HTTP status (100 to 599)");
      continue;
    }
    // emplace keeps the reply already stored if the same path comes again.
    scenario.webReplies.emplace(kv.first.Scalar(), std::move(reply));
  }
}

void ReadSteps(const YamlNode& node, Scenario& scenario, std::vector<LoadError>& errors,
               DecodeContext& ctx) {
  if (!node.IsSequence() || node.size() == 0) return ctx.Expected(node, "a list of steps");
  StepParser parser(scenario.file.string(), errors);
  for (const auto& entry : node.items()) {
    if (auto step = parser.Parse(entry)) scenario.steps.push_back(std::move(*step));
  }
}

}  // namespace

std::optional<Scenario> ScenarioReader::Read(const std::filesystem::path& file,
                                             std::vector<LoadError>& errors) {
  // The caller's list may already hold errors, so the count is compared instead of testing for
  // empty.
  const std::size_t before = errors.size();
  auto root = ReadYamlFile(file, errors);
  if (!root) return std::nullopt;
  Scenario scenario;
  scenario.file = file;
  DecodeContext ctx(file.string(), errors);
  const YamlNode& doc = *root;
  if (!doc.IsMap()) {
    ctx.Expected(doc, "a scenario: a mapping with steps");
    return std::nullopt;
  }
  bool hasSteps = false;
  for (const auto& kv : doc.entries()) {
    // A key that is not a scalar becomes empty text, matches no known key and ends in the
    // unknown-key error.
    const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
    if (key == "seed") {
      ReadSeed(kv.second, scenario, ctx);
    } else if (key == "store") {
      ReadStoreFile(kv.second, scenario, ctx);
    } else if (key == "store keys") {
      ReadStoreKeys(kv.second, scenario, ctx);
    } else if (key == "developer mode") {
      ReadDeveloperMode(kv.second, scenario, errors, ctx);
    } else if (key == "web replies") {
      ReadWebReplies(kv.second, scenario, errors, ctx);
    } else if (key == "steps") {
      // Set even when the list turns out to be bad, so that ReadSteps reports it and the
      // missing-steps error is not added on top.
      hasSteps = true;
      ReadSteps(kv.second, scenario, errors, ctx);
    } else {
      std::string hint = DidYouMean(
          key, {"seed", "store", "store keys", "developer mode", "web replies", "steps"});
      if (hint.empty()) {
        hint = " (expected seed, store, store keys, developer mode, web replies, steps)";
      }
      ctx.Error(kv.first, "unknown scenario key " + DescribeNode(kv.first) + hint);
    }
  }
  if (!hasSteps) ctx.Error(doc, "a scenario needs steps: a list of steps");
  if (errors.size() != before) return std::nullopt;
  return scenario;
}

}  // namespace ds
