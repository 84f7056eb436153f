#include "platform/replay/world_checksum.h"

#include <vector>

#include "platform/engine/host.h"
#include "platform/replay/hasher.h"
#include "platform/replay/line_tokens.h"

namespace ds {

namespace {

// The bytes of every object, inactive ones too, in scene order: gathered
// first and hashed at once, as a recorded bot's run checks every frame.
struct Bytes {
  std::vector<unsigned char> placement;
  std::vector<unsigned char> active;

  template <class T>
  static void Append(std::vector<unsigned char>& to, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    to.insert(to.end(), bytes, bytes + sizeof value);
  }
  void AddObject(const GameObject& object) {
    const Transform& t = object.transform();
    Append(placement, t.localPosition());
    Append(placement, t.localRotation());
    active.push_back(object.activeSelf() ? 1 : 0);
    Append(active, static_cast<std::uint32_t>(object.childCount()));
    for (std::size_t i = 0; i < object.childCount(); ++i) AddObject(*object.child(i));
  }
};

std::uint32_t Hash32(const std::vector<unsigned char>& bytes) {
  Hasher hasher;
  hasher.Add(bytes.data(), bytes.size());
  return static_cast<std::uint32_t>(hasher.Digest());
}

std::string Quoted(const std::string& line) {
  return "'" + line + "'";
}

}  // namespace

WorldChecksum WorldChecksum::Of(Host& host) {
  thread_local Bytes bytes;  // kept, so a frame's check allocates nothing
  bytes.placement.clear();
  bytes.active.clear();
  World& world = host.world();
  for (std::size_t i = 0; i < world.rootCount(); ++i) {
    if (const GameObject* root = world.root(i)) bytes.AddObject(*root);
  }
  return {.placement = Hash32(bytes.placement),
          .active = Hash32(bytes.active),
          .timeScale = host.clock().timeScale(),
          .logLines = static_cast<std::int64_t>(host.log().Lines().size())};
}

std::string WorldChecksum::Differences(const WorldChecksum& recorded, Host& host) const {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (placement != recorded.placement) {
    add("objects stand elsewhere (placement " + Hasher::Hex(placement, 8) + ", recorded " +
        Hasher::Hex(recorded.placement, 8) + ")");
  }
  if (active != recorded.active) {
    add("other objects are active, or other objects exist (active " + Hasher::Hex(active, 8) +
        ", recorded " + Hasher::Hex(recorded.active, 8) + ")");
  }
  if (timeScale != recorded.timeScale) {
    add("the time scale is " + LineTokens::Float(timeScale) + ", recorded " +
        LineTokens::Float(recorded.timeScale));
  }
  if (logLines != recorded.logLines) {
    const auto& lines = host.log().Lines();
    std::string which;
    if (logLines > recorded.logLines && recorded.logLines >= 0) {
      which = ", the first one more: " + Quoted(lines[static_cast<std::size_t>(recorded.logLines)]);
    } else if (!lines.empty()) {
      which = ", the last: " + Quoted(lines.back());
    }
    add("the debug log has " + std::to_string(logLines) + " lines, recorded " +
        std::to_string(recorded.logLines) + which);
  }
  return out;
}

}  // namespace ds
