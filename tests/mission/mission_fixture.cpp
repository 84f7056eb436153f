#include "tests/mission/mission_fixture.h"

#include <utility>

namespace ds::testing {

namespace {

// The items of a one-line YAML flow list, split at its top-level commas.
std::vector<std::string> FlowItems(const std::string& list) {
  std::vector<std::string> items;
  std::string item;
  int depth = 0;
  for (char c : list.substr(1, list.size() - 2)) {
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      items.push_back(std::exchange(item, ""));
    } else if (!(item.empty() && c == ' ')) {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// Repeats the items of the flow list after `key` until it holds `count`.
std::string Padded(std::string scene, const std::string& key, std::size_t count) {
  const auto start = scene.find(key + " [");
  if (start == std::string::npos) return scene;  // a test took the list out
  const auto open = start + key.size() + 1;
  const auto end = scene.find('\n', open);
  const std::vector<std::string> items = FlowItems(scene.substr(open, end - open));
  std::string list = "[";
  for (std::size_t i = 0; i < count; ++i) list += (i ? ", " : "") + items[i % items.size()];
  return scene.replace(open, end - open, list + "]");
}

}  // namespace

std::string SandstormScene(std::string scene, int slots) {
  for (const char* key : {"LevelDetails:", "Levels:", "PlayerPos:", "LevelStorys:"}) {
    scene = Padded(std::move(scene), key, static_cast<std::size_t>(slots));
  }
  return Padded(std::move(scene), "LevelStartAnims:", 10);
}

}  // namespace ds::testing
