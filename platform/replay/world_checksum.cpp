/*
 * Boils the world down to four numbers that can be compared frame by frame. Of walks the object
 * tree from each root, parents before children, and feeds two hashers side by side, one for
 * placement and one for activity and tree shape. Differences is called on the checksum just taken,
 * with the host it came from, because it looks up log lines by that checksum's counts.
 */
#include "platform/replay/world_checksum.h"

#include "platform/engine/host.h"
#include "platform/replay/hasher.h"
#include "platform/replay/line_tokens.h"

namespace ds {

namespace {

// Every object, inactive ones too, in scene order.
void AddObject(const GameObject& object, Hasher& placement, Hasher& active) {
  const Transform& t = object.transform();
  placement.AddValue(t.localPosition());
  placement.AddValue(t.localRotation());
  active.AddValue(object.activeSelf());
  // The child count puts the tree's shape in the hash: active A with child B adds 1,1,1,0, while A
  // and B as two roots add 1,0,1,0.
  active.AddValue(static_cast<std::uint64_t>(object.childCount()));
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    AddObject(*object.child(i), placement, active);
  }
}

std::string Quoted(const std::string& line) {
  return "'" + line + "'";
}

}  // namespace

WorldChecksum WorldChecksum::Of(Host& host) {
  Hasher placement;
  Hasher active;
  World& world = host.world();
  for (std::size_t i = 0; i < world.rootCount(); ++i) {
    if (const GameObject* root = world.root(i)) AddObject(*root, placement, active);
  }
  return {.placement = static_cast<std::uint32_t>(placement.Digest()),
          .active = static_cast<std::uint32_t>(active.Digest()),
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
  // Compared exactly, with no tolerance.
  if (timeScale != recorded.timeScale) {
    add("the time scale is " + LineTokens::Float(timeScale) + ", recorded " +
        LineTokens::Float(recorded.timeScale));
  }
  if (logLines != recorded.logLines) {
    const auto& lines = host.log().Lines();
    std::string which;
    if (logLines > recorded.logLines && recorded.logLines >= 0) {
      // With 5 lines recorded and 7 now, this quotes index 5, the sixth line. Only counts are
      // compared, so earlier lines may differ as well.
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
