// The command line: the five options in GNU form, and every other argument
// refused with a line that names it.

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkaro::platform {
namespace {

using Action = LaunchOptions::Action;

LaunchOptions Parse(std::vector<const char*> arguments) {
  // Only the options are passed, no program name, so an empty list means no options at all.
  return ParseCommandLine(arguments);
}

TEST(CommandLine, NoArgumentsPlaysInAWindowAtTheDesktopsScale) {
  LaunchOptions options = Parse({});
  EXPECT_EQ(options.action, Action::kPlay);
  EXPECT_FALSE(options.fullscreen);
  // A scale of 0 means none was asked for, which leaves the window at the desktop's scale.
  EXPECT_EQ(options.scale, 0);
}

TEST(CommandLine, ReadsFullscreenWindowAndScale) {
  struct Case {
    std::vector<const char*> arguments;
    bool fullscreen;
    int scale;
  };
  // Options are read from left to right, so a later fullscreen, window or scale overrides an
  // earlier one; --scale takes its value from the next argument or after an equals sign.
  const Case cases[] = {
      {{"--fullscreen"}, true, 0},
      {{"--window"}, false, 0},
      {{"--fullscreen", "--window"}, false, 0},  // the last one wins
      {{"--window", "--fullscreen"}, true, 0},
      {{"--scale", "3"}, false, 3},
      {{"--scale=2"}, false, 2},
      {{"--scale", "1", "--fullscreen"}, true, 1},
      {{"--scale", "2", "--scale=16"}, false, 16},
  };
  for (const Case& c : cases) {
    LaunchOptions options = Parse(c.arguments);
    // The first argument names the case in a failure.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(options.action, Action::kPlay);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.scale, c.scale);
  }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingBeforeThem) {
  EXPECT_EQ(Parse({"--help"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"--version"}).action, Action::kVersion);
  // Help or version makes the play options before it irrelevant; when both are given, whichever
  // comes first decides, as the last line shows.
  EXPECT_EQ(Parse({"--scale", "2", "--help"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"--fullscreen", "--version", "--help"}).action, Action::kVersion);
}

TEST(CommandLine, RefusesWhatItDoesNotKnowNamingTheArgument) {
  struct Case {
    std::vector<const char*> arguments;
    const char* line;
  };
  // Each line begins with the program name and quotes the argument as given; abbreviations, short
  // options, a lone dash, other capitals and any scale that is not a whole number from 1 to 16 are
  // all refused.
  const Case cases[] = {
      {{"--anything"}, "velkaro: unrecognized option '--anything'"},
      {{"-h"}, "velkaro: unrecognized option '-h'"},
      {{"--Help"}, "velkaro: unrecognized option '--Help'"},
      {{"--fullscreen", "--full"}, "velkaro: unrecognized option '--full'"},
      {{"level2"}, "velkaro: unexpected argument 'level2'"},
      {{"-"}, "velkaro: unexpected argument '-'"},
      {{"--scale"}, "velkaro: option '--scale' requires an argument"},
      {{"--scale", "0"}, "velkaro: invalid scale '0' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale", "17"},
       "velkaro: invalid scale '17' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale=2x"}, "velkaro: invalid scale '2x' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale="}, "velkaro: invalid scale '' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale", "-2"},
       "velkaro: invalid scale '-2' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale", "1.5"},
       "velkaro: invalid scale '1.5' for '--scale' (a whole number from 1 to 16)"},
  };
  for (const Case& c : cases) {
    LaunchOptions options = Parse(c.arguments);
    EXPECT_EQ(options.action, Action::kBadArgument) << c.line;
    // problem is exactly the line, with no newline; the hint to try --help is a separate line from
    // TryHelpLine.
    EXPECT_EQ(options.problem, c.line);
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with("Usage: velkaro [OPTION]...\n"));
  // --scale is looked for together with its placeholder N, as the usage shows it.
  for (const char* option : {"--help", "--version", "--fullscreen", "--window", "--scale N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // The usage ends in a newline, while the try-help line has none.
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(TryHelpLine(), "Try 'velkaro --help' for more information.");
}

}  // namespace
}  // namespace velkaro::platform
