#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/decode_context.h"
#include "platform/engine/fields.h"
#include "platform/engine/load_error.h"
#include "platform/engine/yaml_node.h"

namespace ds {

// JSON as the node tree the scene codecs read: strings become quoted
// scalars, numbers and booleans plain ones, null a null node. Recurses once
// per level: JsonObjectForFields keeps within the data files' nesting limit.
YamlNode JsonToNode(const nlohmann::json& json);

// Parses `text` as a JSON object and keeps only the members named in
// `fields` (a web reply may carry any others). A parse error, a reply that
// is not an object, or a kept member nested deeper than a data file may be
// (YamlLimits) adds to `errors` and gives an undefined node.
YamlNode JsonObjectForFields(std::string_view text, const std::vector<FieldInfo>& fields,
                             std::vector<LoadError>& errors);

// Reads a JSON reply into a record registered with Fields<R>: members the
// record lacks are ignored, members the reply lacks leave their fields as
// they were, and values of the wrong type are added to `errors`. A reply with
// any error leaves the whole record as it was, so it is never half read.
// True when nothing went wrong.
template <Record R>
bool ReadJsonRecord(std::string_view text, R& out, std::vector<LoadError>& errors) {
  const std::size_t before = errors.size();
  const YamlNode object = JsonObjectForFields(text, RecordFields<R>(), errors);
  if (!object) return false;
  R read = out;
  DecodeContext ctx("JSON reply", errors);
  DecodeFields(RecordFields<R>(), &read, object, ctx, R::kTypeName);
  if (errors.size() != before) return false;
  out = std::move(read);
  return true;
}

}  // namespace ds
