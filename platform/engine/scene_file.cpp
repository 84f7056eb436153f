#include "platform/engine/scene_file.h"

#include <fstream>
#include <sstream>

namespace ds {

namespace {

LoadError At(const std::string& file, int line, int column, std::string message) {
  LoadError e;
  e.file = file;
  e.line = line;
  e.column = column;
  e.message = std::move(message);
  return e;
}

// Finds the first place where the text nests deeper than `limit`, counting
// both flow brackets and block indentation (each block level indents by at
// least one column, and "- - -" opens a level per dash). Quoted text and
// comments are skipped. Conservative: it may count a level YAML would not.
std::optional<LoadError> CheckNesting(const std::string& text, const std::string& file, int limit) {
  int flow = 0;
  int line = 1;
  int column = 0;
  bool atLineStart = true;
  int indentLevels = 0;
  std::vector<int> indents;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    ++column;
    if (ch == '\n') {
      ++line;
      column = 0;
      atLineStart = true;
      continue;
    }
    if (quote) {
      if (ch == '\\' && quote == '"') {
        ++i;
      } else if (ch == quote) {
        quote = 0;
      }
      continue;
    }
    if (atLineStart) {
      if (ch == ' ' || ch == '-' || ch == '?' || ch == ':') {
        // Dashes and indentation each open a level: bound the prefix too.
        if (column > limit * 2) {
          return At(file, line, column,
                    "nesting too deep (more than " + std::to_string(limit) + " levels)");
        }
        continue;
      }
      if (ch == '#') {
        while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        continue;
      }
      atLineStart = false;
      int indent = column - 1;
      while (!indents.empty() && indents.back() >= indent) indents.pop_back();
      indents.push_back(indent);
      indentLevels = static_cast<int>(indents.size());
      // Dashes and indentation on one line each open a level too.
      if (indent > limit * 2) {
        return At(file, line, column,
                  "nesting too deep (more than " + std::to_string(limit) + " levels)");
      }
    }
    if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '#' && i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t')) {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (ch == '[' || ch == '{') {
      ++flow;
    } else if (ch == ']' || ch == '}') {
      if (flow > 0) --flow;
    }
    if (flow + indentLevels > limit) {
      return At(file, line, column,
                "nesting too deep (more than " + std::to_string(limit) + " levels)");
    }
  }
  return std::nullopt;
}

// Counts nodes, aliases included, so that a small file of aliases cannot
// make the loader walk billions of values.
bool WithinNodeLimit(const YAML::Node& root, std::size_t limit) {
  std::vector<YAML::Node> stack{root};
  std::size_t seen = 0;
  while (!stack.empty()) {
    YAML::Node n = stack.back();
    stack.pop_back();
    if (++seen > limit) return false;
    if (n.IsSequence()) {
      for (const auto& child : n) stack.push_back(child);
    } else if (n.IsMap()) {
      for (const auto& entry : n) {
        stack.push_back(entry.first);
        stack.push_back(entry.second);
      }
    }
  }
  return true;
}

}  // namespace

std::optional<YAML::Node> ParseYamlText(const std::string& text, const std::string& file,
                                        std::vector<LoadError>& errors,
                                        const SceneFileLimits& limits) {
  if (text.size() > limits.maxBytes) {
    errors.push_back(At(file, 0, 0,
                        "file too large (" + std::to_string(text.size()) + " bytes; at most " +
                            std::to_string(limits.maxBytes) + ")"));
    return std::nullopt;
  }
  if (auto tooDeep = CheckNesting(text, file, limits.maxNesting)) {
    errors.push_back(*tooDeep);
    return std::nullopt;
  }
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    errors.push_back(At(file, e.mark.is_null() ? 0 : e.mark.line + 1,
                        e.mark.is_null() ? 0 : e.mark.column + 1, "not valid YAML: " + e.msg));
    return std::nullopt;
  }
  if (!WithinNodeLimit(root, limits.maxNodes)) {
    errors.push_back(
        At(file, 0, 0,
           "too many values (more than " + std::to_string(limits.maxNodes) + ", aliases counted)"));
    return std::nullopt;
  }
  return root;
}

std::optional<YAML::Node> ReadYamlFile(const std::filesystem::path& path,
                                       std::vector<LoadError>& errors,
                                       const SceneFileLimits& limits) {
  const std::string file = path.string();
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    errors.push_back(At(file, 0, 0, "cannot read the file: " + ec.message()));
    return std::nullopt;
  }
  if (size > limits.maxBytes) {
    errors.push_back(At(file, 0, 0,
                        "file too large (" + std::to_string(size) + " bytes; at most " +
                            std::to_string(limits.maxBytes) + ")"));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    errors.push_back(At(file, 0, 0, "cannot read the file"));
    return std::nullopt;
  }
  return ParseYamlText(text.str(), file, errors, limits);
}

}  // namespace ds
