// The real binary's command line: --help and --version answer on standard
// output and end at once with status 0, without a display; anything else
// ends with status 2 and two lines on standard error, the first naming the
// argument. No option opens a window before the arguments are read. An
// answer that cannot be written (a full disk, a closed pipe) ends with
// status 1 and one line saying why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace velkaro {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  return text;
}

// Where the game's standard output goes.
enum class Output { kRead, kFullDisk, kClosedPipe };

// Runs the game with these arguments and no display at all.
Outcome RunGame(const std::vector<std::string>& arguments, Output output = Output::kRead) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  // Nobody will ever read this pipe: writes to it fail with EPIPE.
  if (output == Output::kClosedPipe) close(out[0]), out[0] = -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1), dup2(err[1], 2);
    if (output == Output::kFullDisk) {
      const int full = open("/dev/full", O_WRONLY);
      if (full < 0) _exit(126);
      dup2(full, 1), close(full);
    }
    close(out[0]), close(err[0]), close(out[1]), close(err[1]);
    unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY");
    const char* binary = std::getenv("VELKARO_BINARY");
    std::vector<char*> argv{const_cast<char*>(binary ? binary : "velkaro")};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]), close(err[1]);
  Outcome outcome;
  if (out[0] >= 0) outcome.out = ReadAll(out[0]), close(out[0]);
  outcome.err = ReadAll(err[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return outcome;
}

TEST(CommandLineOfTheGame, HelpPrintsTheUsageAndEnds) {
  const Outcome help = RunGame({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: velkaro [OPTION]...\n")) << help.out;
  for (const char* option : {"--fullscreen", "--window", "--scale N", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");
}

TEST(CommandLineOfTheGame, VersionPrintsNameAndVersion) {
  const Outcome version = RunGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("velkaro ")) << version.out;
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line";
  EXPECT_EQ(version.err, "");
}

TEST(CommandLineOfTheGame, OutputThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* option;
    Output output;
    const char* reason;
  };
  const Case cases[] = {
      {"--help", Output::kFullDisk, "No space left on device"},
      {"--version", Output::kFullDisk, "No space left on device"},
      {"--help", Output::kClosedPipe, "Broken pipe"},
      {"--version", Output::kClosedPipe, "Broken pipe"},
  };
  for (const Case& c : cases) {
    const Outcome failed = RunGame({c.option}, c.output);
    EXPECT_EQ(failed.status, 1) << c.option << ", " << c.reason;
    EXPECT_EQ(failed.err,
              std::string("velkaro: cannot write to standard output: ") + c.reason + "\n");
  }
}

TEST(CommandLineOfTheGame, ABadArgumentIsNamedAndEndsWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string firstLine;
  };
  const Case cases[] = {
      {{"--anything"}, "velkaro: unrecognized option '--anything'"},
      {{"--scale", "0"}, "velkaro: invalid scale '0' for '--scale' (a whole number from 1 to 16)"},
      {{"--scale"}, "velkaro: option '--scale' requires an argument"},
      {{"--fullscreen", "extra"}, "velkaro: unexpected argument 'extra'"},
  };
  for (const Case& c : cases) {
    const Outcome bad = RunGame(c.arguments);
    EXPECT_EQ(bad.status, 2) << c.firstLine;
    EXPECT_EQ(bad.err, c.firstLine + "\nTry 'velkaro --help' for more information.\n");
    EXPECT_EQ(bad.out, "");
  }
}

TEST(CommandLineOfTheGame, GoodOptionsGoOnToOpenTheWindow) {
  // Without a display the options are accepted and the game then fails for
  // the want of a display, not of its arguments.
  const Outcome run = RunGame({"--scale", "2", "--fullscreen"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace velkaro
