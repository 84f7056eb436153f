/*
 * Prints registered component types as indented text. ListTypes walks the registry's names and
 * hands each entry to ListType, which reads defaults from a temporary instance.
 */
#include "app/type_listing.h"

namespace ds::cli {

namespace {

// An operation without an argument prints as its bare name; otherwise the argument kind follows in
// brackets.
std::string Argument(const OperationInfo& op) {
  std::string text(op.name);
  if (op.argument != ArgKind::kNone) text += "(" + std::string(ArgKindName(op.argument)) + ")";
  if (op.isSequence) text += ", a timed sequence";
  return text;
}

}  // namespace

void ListType(const TypeInfo& type, std::ostream& out) {
  out << type.name << "\n";
  // A fresh, unattached component holds the defaults a scene file starts from.
  std::unique_ptr<Component> fresh = type.create();
  // The encoders take an untyped pointer, so the type's own function converts the base pointer
  // first.
  const void* self = type.self(fresh.get());
  for (const FieldInfo& field : type.fields) {
    out << "  field " << field.name << ": " << field.typeName << ", default "
        << field.encode(self).Dump() << "\n";
  }
  for (const OperationInfo& op : type.operations) out << "  operation " << Argument(op) << "\n";
}

void ListTypes(const TypeRegistry& registry, std::ostream& out) {
  // Find's result is used unchecked because the name came from the same registry.
  for (std::string_view name : registry.Names()) ListType(*registry.Find(name), out);
}

}  // namespace ds::cli
