#pragma once

#include <string>
#include <vector>

namespace ds {

// One problem found while loading a scene, a template or a scenario. It names
// the place (file, line, column; object path and field where known), what was
// expected and what was found.
struct LoadError {
  std::string file;
  int line = 0;    // 1-based; 0 when the problem has no place in the text
  int column = 0;  // 1-based
  std::string objectPath;
  std::string field;
  std::string message;

  std::string ToString() const;
};

std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace ds
