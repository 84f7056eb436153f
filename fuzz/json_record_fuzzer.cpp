// Web replies read into records: a reply is either read whole or leaves the
// record exactly as it was, with errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/array.h"
#include "platform/sdk/json_record.h"

namespace {

struct Entry {
  static constexpr std::string_view kTypeName = "Entry";
  static void Describe(ds::Fields<Entry>& f) {
    f.Field("name", &Entry::name).Field("values", &Entry::values);
  }
  std::string name;
  ds::Array<float> values;
};

// Every kind of field a reply can fill: scalars, a vector, lists, records.
struct Reply {
  static constexpr std::string_view kTypeName = "Reply";
  static void Describe(ds::Fields<Reply>& f) {
    f.Field("status", &Reply::status)
        .Field("tries", &Reply::tries)
        .Field("ratio", &Reply::ratio)
        .Field("ok", &Reply::ok)
        .Field("where", &Reply::where)
        .Field("scores", &Reply::scores)
        .Field("first", &Reply::first)
        .Field("entries", &Reply::entries);
  }
  std::string status = "unset";
  int tries = -1;
  float ratio = 0.5f;
  bool ok = false;
  glm::vec3 where{1, 2, 3};
  ds::Array<int> scores;
  Entry first;
  ds::Array<Entry> entries;
};

bool Unchanged(const Reply& r) {
  return r.status == "unset" && r.tries == -1 && r.ratio == 0.5f && !r.ok &&
         r.where == glm::vec3(1, 2, 3) && r.scores.size() == 0 && r.first.name.empty() &&
         r.entries.size() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Reply reply;
  std::vector<ds::LoadError> errors;
  const bool read = ds::ReadJsonRecord(text, reply, errors);
  if (read != errors.empty()) __builtin_trap();
  if (!read && !Unchanged(reply)) __builtin_trap();  // a failed read changes nothing
  return 0;
}
