#pragma once
// One headless run of the whole game on a virtual clock in 5 ms ticks.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "input_script.h"

namespace velkaro::headless {

struct RunOptions {
  uint64_t untilMs = 0;
  std::vector<ScriptEvent> script;
  bool autoplay = false;
  std::vector<std::pair<uint64_t, std::string>> snapshots;  // game ms -> PNG path
  std::string recordPath;                                   // "-" for standard output
  uint64_t reportEveryMs = 0;                               // progress lines on stderr (0: none)
};

// Runs the game; returns the process exit status.
int RunHeadless(const RunOptions& options);

}  // namespace velkaro::headless
