/*
 * Formats load errors as text, one per line, leaving out the position, object or field when it is
 * not known.
 */
#include "platform/engine/load_error.h"

namespace ds {

std::string LoadError::ToString() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
  out += ": ";
  if (!objectPath.empty()) out += "object '" + objectPath + "': ";
  if (!field.empty()) out += "field '" + field + "': ";
  return out + message;
}

std::string JoinErrors(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.ToString() + "\n";
  return out;
}

}  // namespace ds
