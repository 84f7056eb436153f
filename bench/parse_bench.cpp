// Costs of reading wide and long data files: a mapping of many keys (YAML
// and JSON) and a chain of templates each naming the next. Each case fits its
// cost against the size (the "BigO" line); it should read N, not N^2.
// Numbers go in the change notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/template_library.h"
#include "platform/engine/yaml_parser.h"
#include "platform/scenario/scenario_reader.h"
#include "platform/sdk/json_record.h"
#include "tests/support/temp_folder.h"

namespace ds {
namespace {

class Spawner : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchSpawner";
  static void Describe(TypeBuilder<Spawner>& t) { t.Field("prefab", &Spawner::prefab); }
  TemplateRef prefab;
};

struct Reply {
  static constexpr std::string_view kTypeName = "BenchReply";
  static void Describe(Fields<Reply>& f) { f.Field("status", &Reply::status); }
  std::string status;
};

std::string WideMapping(std::int64_t keys, const std::string& indent) {
  std::string text;
  for (std::int64_t i = 0; i < keys; ++i) {
    text += indent + "Key" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  }
  return text;
}

void BM_ParseWideMapping(benchmark::State& state) {
  const std::string text = WideMapping(state.range(0), "");
  for (auto _ : state) {
    std::vector<LoadError> errors;
    benchmark::DoNotOptimize(ParseYaml(text, "wide.yaml", errors));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseWideMapping)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReadScenarioStoreKeys(benchmark::State& state) {
  testing::TempFolder dir;
  const auto file = dir.Write(
      "wide.yaml", "store keys:\n" + WideMapping(state.range(0), "  ") + "steps:\n  - frames: 1\n");
  for (auto _ : state) {
    std::vector<LoadError> errors;
    if (!ScenarioReader::Read(file, errors)) state.SkipWithError("the scenario was refused");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadScenarioStoreKeys)
    ->RangeMultiplier(2)
    ->Range(12'500, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A known member holding a wide object: every member becomes a node.
void BM_ReadWideJsonReply(benchmark::State& state) {
  std::string json = R"({"status":{)";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    json += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
  }
  json += "}}";
  for (auto _ : state) {
    Reply reply;
    std::vector<LoadError> errors;
    benchmark::DoNotOptimize(ReadJsonRecord(json, reply, errors));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadWideJsonReply)
    ->RangeMultiplier(2)
    ->Range(10'000, 80'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A scene naming T0, which names T1, ... each load in a fresh host, so that
// every template of the chain is read and checked.
void BM_LoadTemplateChain(benchmark::State& state) {
  TypeRegistry::Global().Add<Spawner>();
  testing::TempFolder dir;
  const std::int64_t length = state.range(0);
  for (std::int64_t i = 0; i < length; ++i) {
    const std::string next = i + 1 < length ? "T" + std::to_string(i + 1) : "~";
    dir.Write("templates/T" + std::to_string(i) + ".yaml",
              "object:\n  name: T" + std::to_string(i) +
                  "\n  components: [BenchSpawner: {prefab: " + next + "}]\n");
  }
  dir.Write("scenes/S.yaml",
            "objects:\n  - name: A\n    components: [BenchSpawner: {prefab: T0}]\n");
  for (auto _ : state) {
    HostOptions options;
    options.echoLog = false;
    options.contentDir = dir.path();
    Host host(options);
    if (!host.scenes().LoadSceneNow("S")) state.SkipWithError("the scene did not load");
  }
  state.SetComplexityN(length);
}
BENCHMARK(BM_LoadTemplateChain)
    ->RangeMultiplier(2)
    ->Range(625, 5'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
