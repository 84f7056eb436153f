#pragma once

namespace ds {

// What the duststrike tool returns, for scripts and CI.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,    // an expectation failed, or the content check found problems
  kExitBadInput = 2,  // a broken scenario file, a bad command line
};

}  // namespace ds
