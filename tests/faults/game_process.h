#pragma once
// What the tests of the real game in a hostile environment share: fresh
// folders, the game started as a child process with its stderr in a file,
// and a private X server for the tests that need a window.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/x_session.h"

namespace velkaro::faults {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Environment = std::vector<std::pair<std::string, std::string>>;

struct Ended {
  int status = -1;  // exit status (128 + signal when killed by one); -1 while running
  std::string errors;
};

inline fs::path TestRoot() {
  return fs::temp_directory_path() / ("velkaro-faults-" + std::to_string(getpid()));
}

// A fresh, empty folder for one test.
inline fs::path FreshFolder(const std::string& name) {
  fs::path folder = TestRoot() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

inline std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Starts the game in `folder` (also its HOME) with `unset` removed from and
// `set` added to the environment; its standard error goes to a file there.
// `beforeStart`, when given, runs in the child just before the game starts
// (to close or redirect its standard descriptors).
class Game {
 public:
  Game(const fs::path& folder, const std::vector<std::string>& unset, const Environment& set,
       const std::function<void()>& beforeStart = nullptr)
      : errorsPath_(folder.parent_path() / (folder.filename().string() + ".stderr")) {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const auto& name : unset) unsetenv(name.c_str());
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!freopen(errorsPath_.c_str(), "w", stderr)) _exit(126);
    if (beforeStart) beforeStart();
    const char* binary = std::getenv("VELKARO_BINARY");
    execlp(binary ? binary : "velkaro", "velkaro", nullptr);
    _exit(127);
  }
  ~Game() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running() {
    int status = 0;
    return !ended_ && waitpid(pid_, &status, WNOHANG) == 0;
  }
  // Waits up to `limit` for the game to end by itself.
  Ended Wait(std::chrono::milliseconds limit) {
    Ended result;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
    std::ifstream in(errorsPath_);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    return result;
  }

 private:
  fs::path errorsPath_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

inline void ExpectOneLine(const std::string& errors) {
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), '\n');
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "more than one line:\n" << errors;
}

// A private X server for the tests that need a window, one per test suite;
// `first` is the lowest display number it may take.
template <int first>
class WithDisplayFrom : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xServer_.Start(); }
  static void TearDownTestSuite() { xServer_.Stop(); }
  static std::string X(const std::string& command) { return xServer_.Run(command); }
  // The game's environment on this display, with whole allocation stacks
  // for the leak checker.
  static Environment On(Environment more) {
    more.push_back({"DISPLAY", xServer_.Display()});
    more.push_back({"ASAN_OPTIONS", testing_x::WholeAllocationStacks()});
    return more;
  }
  // The game's window, focused; empty when none appeared.
  static std::string FocusedWindow() {
    const std::string window =
        X("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
    if (!window.empty()) X("xdotool windowfocus --sync " + window + " 2>/dev/null");
    return window;
  }
  static inline testing_x::PrivateXServer xServer_{first};
};

}  // namespace velkaro::faults
