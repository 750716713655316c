/*
 * Reads the arguments left to right into LaunchOptions: the first --help or --version ends reading
 * at once, later --fullscreen/--window override earlier ones, and the first bad argument ends
 * reading with kBadArgument and one problem line. UsageText and TryHelpLine give the texts printed
 * for these outcomes.
 */
#include "platform/command_line.h"

#include <charconv>
#include <string_view>

namespace velkaro::platform {
namespace {

LaunchOptions Bad(const std::string& problem) {
  // Starts from fresh options, so flags read before the bad argument are dropped.
  LaunchOptions options;
  options.action = LaunchOptions::Action::kBadArgument;
  options.problem = "velkaro: " + problem;
  return options;
}

// A whole number from 1 to kMostScale, nothing else ("2x", "1.5", "" fail).
bool ReadScale(std::string_view text, int& scale) {
  int value = 0;
  // from_chars takes no '+' or spaces, and the whole text must be used, so "2x" fails; "-2" parses
  // but fails the range check.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < 1 || value > kMostScale) return false;
  scale = value;
  return true;
}

LaunchOptions BadScale(std::string_view value) {
  return Bad("invalid scale '" + std::string(value) + "' for '--scale' (a whole number from 1 to " +
             std::to_string(kMostScale) + ")");
}

}  // namespace

LaunchOptions ParseCommandLine(std::span<const char* const> arguments) {
  LaunchOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A null entry counts as an empty argument, which is reported as unexpected.
    const std::string_view arg = arguments[i] ? arguments[i] : "";
    // Arguments before it are still checked first, so "--bogus --help" reports the bad option.
    if (arg == "--help" || arg == "--version") {
      options.action =
          arg == "--help" ? LaunchOptions::Action::kHelp : LaunchOptions::Action::kVersion;
      return options;
    }
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--window") {
      options.fullscreen = false;
    } else if (arg == "--scale") {
      if (i + 1 == arguments.size()) return Bad("option '--scale' requires an argument");
      // The next argument is taken as the value even if it looks like an option: "--scale
      // --window" reports the invalid scale '--window'.
      const std::string_view value = arguments[++i] ? arguments[i] : "";
      if (!ReadScale(value, options.scale)) return BadScale(value);
    } else if (arg.starts_with("--scale=")) {
      // Eight is the length of "--scale=".
      const std::string_view value = arg.substr(8);
      if (!ReadScale(value, options.scale)) return BadScale(value);
    } else if (arg.starts_with("-") && arg != "-") {
      return Bad("unrecognized option '" + std::string(arg) + "'");
    } else {
      return Bad("unexpected argument '" + std::string(arg) + "'");
    }
  }
  return options;
}

std::string UsageText() {
  // The upper bound is spliced in from kMostScale so the text follows the limit ReadScale checks.
  return "Usage: velkaro [OPTION]...\n"
         "Steer a ship along the sea and drop mines on the submarines below.\n"
         "\n"
         "      --fullscreen  start in fullscreen (Alt+Enter or F11 switches back)\n"
         "      --window      start in a window (the default)\n"
         "      --scale N     show every pixel as an N x N block, N from 1 to " +
         std::to_string(kMostScale) +
         ";\n"
         "                      by default the desktop's scale, as far as the screen holds it\n"
         "      --help        display this help and exit\n"
         "      --version     output version information and exit\n"
         "\n"
         "Keys: Left and Right steer, Space drops a mine, F2 starts a game, Esc quits,\n"
         "Alt+Enter or F11 toggles fullscreen.\n"
         "Gamepad: the d-pad or the left stick steers, A drops a mine, Start starts a game,\n"
         "Back quits.\n";
}

std::string TryHelpLine() {
  return "Try 'velkaro --help' for more information.";
}

}  // namespace velkaro::platform
