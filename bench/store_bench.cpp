#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 256;  // a power of two, so the bench can mask

constexpr int kWrites = 10'000;

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("stat_" + std::to_string(i));
  return keys;
}

double Percentile(std::vector<double> samples, double fraction) {
  const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                   samples.end());
  return samples[rank];
}

void ReportSpread(benchmark::State& state, const std::vector<double>& samples,
                  const std::string& unit) {
  state.counters["median_" + unit] = Percentile(samples, 0.5);
  state.counters["p99_" + unit] = Percentile(samples, 0.99);
  state.counters["max_" + unit] = *std::max_element(samples.begin(), samples.end());
}

// A single read is too short for the clock, so the spread is taken over
// batches of reads, each reported as its average.
std::vector<double> TimeReadBatches(const ds::PersistentStore& store,
                                    const std::vector<std::string>& keys) {
  constexpr int kBatch = 100;
  std::vector<double> per_read_ns;
  per_read_ns.reserve(kWrites);
  for (int batch = 0; batch < kWrites; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(store.GetInt(keys[i % kKeys]));
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    per_read_ns.push_back(spent.count() / kBatch);
  }
  return per_read_ns;
}

void BM_StoreRead(benchmark::State& state) {
  ds::DebugLog log;
  log.SetEcho(false);
  auto store = ds::PersistentStore::InMemory(log);
  const auto keys = MakeKeys();
  for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);

  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[next]));
    next = (next + 1) & (kKeys - 1);
  }
  ReportSpread(state, TimeReadBatches(*store, keys), "ns");
}
BENCHMARK(BM_StoreRead);

// Times each of `writes` writes to a real file, in bursts of `burst` writes
// with `pause_us` between them: the frame budget cares about the slowest
// write, not the average. Pauses let background checkpoints finish and the WAL
// start over, which a tight loop never allows.
void TimeWrites(benchmark::State& state, int burst, int pause_us, int writes = kWrites) {
  std::string dir = (fs::temp_directory_path() / "ds-store-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  ds::DebugLog log;
  log.SetEcho(false);
  const auto keys = MakeKeys();
  std::vector<double> micros;
  {
    auto store = ds::PersistentStore::OpenFile(fs::path(dir) / "save.db", log);
    for (auto _ : state) {
      for (int i = 0; i < writes; ++i) {
        if (i % burst == 0 && pause_us > 0) {
          std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
        }
        const auto start = Clock::now();
        store->SetInt(keys[i % kKeys], i);
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        micros.push_back(spent.count());
      }
    }
  }
  fs::remove_all(dir);
  if (!log.Lines().empty()) state.SkipWithError("the store could not save");
  ReportSpread(state, micros, "us");
}

double Largest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// Ten runs, each on a new file: the worst write of all ten is the "max"
// row's max_us.
void BM_StoreWrite(benchmark::State& state) {
  TimeWrites(state, kWrites, 0);
}
BENCHMARK(BM_StoreWrite)
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("max", Largest)
    ->Unit(benchmark::kMillisecond);

// Writes that never pause, for longer than the WAL's limit holds: here the
// writes that find the WAL full wait for the checkpointer to start it over.
void BM_StoreWriteNonstop(benchmark::State& state) {
  TimeWrites(state, kWrites, 0, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StoreWriteNonstop)
    ->ArgName("writes")
    ->Arg(50'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_StoreWriteBursts(benchmark::State& state) {
  TimeWrites(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StoreWriteBursts)
    ->ArgNames({"burst", "pause_us"})
    ->Args({100, 2'000})
    ->Args({25, 5'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
