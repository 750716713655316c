// velkaro-headless: the game with no window, no audio and no display, on a
// virtual clock, driven by a key script or the built-in player.

#include <fstream>
#include <iostream>
#include <string>

#include "headless_run.h"

namespace {

const char* kUsage =
    "usage: velkaro-headless --until MS [options]\n"
    "  --until MS             stop after MS milliseconds of game time (required)\n"
    "  --script FILE          timed keys, one a line: '<ms> down|up|press <key>'\n"
    "                         keys: F2 Space Left Right Up Down Esc Enter Tab or a number;\n"
    "                         held keys repeat after 500 ms, then every 33 ms; '#' comments\n"
    "  --autoplay             a built-in player presses the keys\n"
    "  --snapshot MS=FILE.png the composed stage at that game time (repeatable)\n"
    "  --record FILE          the end-of-run record, key=value lines ('-' = stdout)\n"
    "  --progress MS          print the record, the resident memory (rss_kb) and the peaks\n"
    "                         and checks of the run so far to stderr every MS of game time\n";

// Only plain decimal digits are accepted, at most 12 of them, so stoull never throws; e.g. "250"
// parses, while "-5", "5ms" and an empty string fail.
bool ParseMs(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoull(text);
  return true;
}

// Script errors are printed here with the file's path; the caller only sees false and prints the
// usage text.
bool LoadScript(const std::string& path, velkaro::headless::RunOptions& options) {
  std::ifstream in(path);
  std::string error;
  if (!in)
    error = "cannot read " + path;
  else if (!velkaro::headless::ParseScript(in, options.script, error))
    error = path + ": " + error;
  if (!error.empty()) std::cerr << "velkaro-headless: " << error << "\n";
  return error.empty();
}

// An option missing its value falls through to the final else and fails, as does any unknown word.
// Each --script appends to the same list, which is sorted again, so several scripts merge by time.
// A repeated --record or --progress keeps the last value.
bool ParseArgs(int argc, char** argv, velkaro::headless::RunOptions& options) {
  bool haveUntil = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--until" && hasValue) {
      if (!ParseMs(argv[++i], options.untilMs)) return false;
      haveUntil = true;
    } else if (arg == "--script" && hasValue) {
      if (!LoadScript(argv[++i], options)) return false;
    } else if (arg == "--snapshot" && hasValue) {
      // The split is at the first '=', so the path may contain '='; e.g. "1500=a=b.png" writes
      // "a=b.png" at 1500 ms.
      const std::string argument = argv[++i];
      const size_t eq = argument.find('=');
      uint64_t at = 0;
      if (eq == std::string::npos || !ParseMs(argument.substr(0, eq), at)) return false;
      options.snapshots.emplace_back(at, argument.substr(eq + 1));
    } else if (arg == "--record" && hasValue) {
      options.recordPath = argv[++i];
    } else if (arg == "--progress" && hasValue) {
      if (!ParseMs(argv[++i], options.reportEveryMs)) return false;
    } else {
      return false;
    }
  }
  // Without --until the arguments are rejected, even when everything else parsed.
  return haveUntil;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is checked before parsing, so it wins even when other arguments are bad.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << kUsage;
      return 0;
    }
  }
  velkaro::headless::RunOptions options;
  if (!ParseArgs(argc, argv, options)) {
    std::cerr << kUsage;
    // Status 2 marks bad arguments, apart from the 0 or 1 the run returns.
    return 2;
  }
  return velkaro::headless::RunHeadless(options);
}
