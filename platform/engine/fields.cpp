/*
 * Decodes a YAML mapping into a struct's fields and encodes it back, driven by a FieldInfo table
 * whose closures cast the untyped owner, so owner must be of the type the table describes.
 */
#include "platform/engine/fields.h"

namespace ds {

const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
  for (const FieldInfo& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void DecodeFields(const std::vector<FieldInfo>& fields, void* owner, const YamlNode& map,
                  DecodeContext& ctx, std::string_view ownerName) {
  for (const auto& entry : map.entries()) {
    const YamlNode& key = entry.first;
    if (!key.IsScalar()) {
      // A bad key is skipped, not fatal, so later entries are still decoded and checked.
      ctx.Expected(key, "a field name");
      continue;
    }
    const FieldInfo* field = FindField(fields, key.Scalar());
    if (!field) {
      ctx.Error(key, std::string(ownerName) + " has no field '" + key.Scalar() + "'");
      continue;
    }
    // Inside a field `Details`, the key `Rewards` is passed as `.Rewards`; at the top level it
    // gets no dot.
    FieldScope scope(ctx, (ctx.field.empty() ? "" : ".") + key.Scalar());
    field->decode(owner, entry.second, ctx);
  }
}

YamlNode EncodeFields(const std::vector<FieldInfo>& fields, const void* owner) {
  YamlNode map = YamlNode::Map();
  for (const FieldInfo& f : fields) map.Set(std::string(f.name), f.encode(owner));
  return map;
}

}  // namespace ds
