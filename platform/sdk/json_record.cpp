#include "platform/sdk/json_record.h"

#include <nlohmann/json.hpp>

#include "platform/engine/yaml_parser.h"

namespace ds {

namespace {

// How many arrays and objects deep `json` goes, counted level by level
// rather than by recursion: a reply may nest as deep as its size allows.
std::size_t NestingDepth(const nlohmann::json& json) {
  std::size_t depth = 0;
  std::vector<const nlohmann::json*> level{&json};
  std::vector<const nlohmann::json*> next;
  while (true) {
    next.clear();
    bool structured = false;
    for (const nlohmann::json* value : level) {
      if (!value->is_structured()) continue;
      structured = true;
      for (const nlohmann::json& item : *value) next.push_back(&item);
    }
    if (!structured) return depth;
    ++depth;
    level.swap(next);
  }
}

}  // namespace

YamlNode JsonToNode(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::object: {
      YamlNode map = YamlNode::Map();
      for (const auto& [key, value] : json.items()) map.Set(key, JsonToNode(value));
      return map;
    }
    case nlohmann::json::value_t::array: {
      YamlNode list = YamlNode::Sequence();
      for (const auto& item : json) list.push_back(JsonToNode(item));
      return list;
    }
    case nlohmann::json::value_t::string:
      return YamlNode::Scalar(json.get<std::string>(), true);
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return YamlNode::Null();
    default:  // numbers and booleans, in JSON's own spelling
      return YamlNode::Scalar(json.dump());
  }
}

YamlNode JsonObjectForFields(std::string_view text, const std::vector<FieldInfo>& fields,
                             std::vector<LoadError>& errors) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    errors.push_back({"JSON reply", 0, 0, "", "", "not valid JSON"});
    return {};
  }
  if (!json.is_object()) {
    errors.push_back({"JSON reply", 0, 0, "", "",
                      "expected a JSON object, found " + std::string(json.type_name())});
    return {};
  }
  // The node tree is built and freed by recursion, so a member nested deeper
  // than a data file may be is refused rather than converted.
  const std::size_t maxDepth = YamlLimits{}.maxDepth - 1;  // the reply is a level too
  YamlNode known = YamlNode::Map();
  bool tooDeep = false;
  for (const auto& [key, value] : json.items()) {
    if (!FindField(fields, key)) continue;
    if (NestingDepth(value) > maxDepth) {
      errors.push_back(
          {"JSON reply", 0, 0, "", key,
           "nesting too deep (more than " + std::to_string(maxDepth + 1) + " levels)"});
      tooDeep = true;
      continue;
    }
    known.Set(key, JsonToNode(value));
  }
  return tooDeep ? YamlNode() : known;
}

}  // namespace ds
