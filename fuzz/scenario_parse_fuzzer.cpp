// Scenario files: the reader checks every step and expectation before
// anything runs, and refuses bad ones with errors, never by a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/scenario/scenario_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = ds::fuzz::WriteInput("scenario.yaml", data, size);
  std::vector<ds::LoadError> errors;
  auto scenario = ds::ScenarioReader::Read(file, errors);
  if (scenario.has_value() == !errors.empty()) __builtin_trap();  // one or the other
  return 0;
}
