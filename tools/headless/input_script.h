#pragma once
// Timed keyboard input for headless runs: one event a line,
// "<ms> down|up|press <key>", '#' starts a comment.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace velkaro::headless {

struct ScriptEvent {
  uint64_t atMs = 0;
  enum class Kind { kDown, kUp } kind = Kind::kDown;
  int key = 0;  // Windows virtual-key code
};

// Key names: F2, Space, Left, Right, Up, Down, Esc, Enter, Tab, or a number.
// Returns 0 for a name it does not know.
int KeyCodeFromName(const std::string& name);

// Parses the whole script, sorted by time (stable for equal times). A
// "press" becomes a down and an up one tick (5 ms) later. On a bad line,
// returns false with `error` naming the line.
bool ParseScript(std::istream& in, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace velkaro::headless
