#pragma once

#include <ostream>
#include <string_view>

#include "platform/engine/type_registry.h"

namespace ds::cli {

// Writes a registered component type for level designers and scenario
// writers: its fields with their types and defaults (as a fresh component
// holds them), then its operations with their arguments.
void ListType(const TypeInfo& type, std::ostream& out);

// Every registered type, by name.
void ListTypes(const TypeRegistry& registry, std::ostream& out);

}  // namespace ds::cli
