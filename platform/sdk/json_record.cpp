#include "platform/sdk/json_record.h"

#include <nlohmann/json.hpp>

namespace ds {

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
  YamlNode known = YamlNode::Map();
  for (const auto& [key, value] : json.items()) {
    if (FindField(fields, key)) known.Set(key, JsonToNode(value));
  }
  return known;
}

}  // namespace ds
