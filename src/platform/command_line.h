#pragma once
// The game's few options, in the usual GNU form: --help, --version,
// --fullscreen, --window and --scale N (also --scale=N). With no options the
// game starts as it always has: in a window at the desktop's scale.

#include <span>
#include <string>

namespace velkaro::platform {

struct LaunchOptions {
  enum class Action { kPlay, kHelp, kVersion, kBadArgument };
  Action action = Action::kPlay;
  bool fullscreen = false;  // --fullscreen; --window undoes it (the last one wins)
  int scale = 0;            // --scale N; 0 leaves the scale to the desktop
  std::string problem;      // for kBadArgument: one line naming the argument
};

// The largest --scale accepted: 16 x 598 is wider than any screen made so far.
inline constexpr int kMostScale = 16;

// Reads the arguments after the program's name.
LaunchOptions ParseCommandLine(std::span<const char* const> arguments);

// What --help prints (ends with a line feed).
std::string UsageText();
// The second line after a bad argument.
std::string TryHelpLine();

}  // namespace velkaro::platform
