// The real game where something it needs is missing. Without a display or a
// usable font it prints one line naming what is missing and how to install
// it, and ends with a non-zero status; without an audio device it plays
// silently. It opens its web address through the desktop's opener. In every
// case it writes no file: its home and working folders stay empty.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "playfield/window_controls.h"
#include "x_session.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Ended {
  int status = -1;  // exit status; -1 when it had to be killed
  std::string errors;
};

fs::path TestRoot() {
  return fs::temp_directory_path() / ("velkaro-faults-" + std::to_string(getpid()));
}

// Removes the folders of this run when all tests are done.
class RemoveFolders : public ::testing::Environment {
 public:
  void TearDown() override { fs::remove_all(TestRoot()); }
};
const auto* const kRemoveFolders = ::testing::AddGlobalTestEnvironment(new RemoveFolders);

// A fresh, empty folder for one test.
fs::path FreshFolder(const std::string& name) {
  fs::path folder = TestRoot() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Starts the game in `folder` (also its HOME) with `unset` removed from and
// `set` added to the environment; its standard error goes to a file there.
class Game {
 public:
  Game(const fs::path& folder, const std::vector<std::string>& unset,
       const std::vector<std::pair<std::string, std::string>>& set)
      : errorsPath_(folder.parent_path() / (folder.filename().string() + ".stderr")) {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const auto& name : unset) unsetenv(name.c_str());
    for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!freopen(errorsPath_.c_str(), "w", stderr)) _exit(126);
    const char* binary = std::getenv("VELKARO_BINARY");
    execlp(binary ? binary : "velkaro", "velkaro", nullptr);
    _exit(127);
  }
  ~Game() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }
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

void ExpectOneLine(const std::string& errors) {
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), '\n');
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "more than one line:\n" << errors;
}

TEST(Faults, NoDisplayGivesOneLineAndFailure) {
  const fs::path folder = FreshFolder("no-display");
  Game game(folder, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {});
  const Ended ended = game.Wait(20s);
  EXPECT_NE(ended.status, 0);
  EXPECT_NE(ended.status, -1) << "still running";
  ExpectOneLine(ended.errors);
  EXPECT_NE(ended.errors.find("display"), std::string::npos) << ended.errors;
  EXPECT_NE(ended.errors.find("apt-get install xvfb"), std::string::npos) << ended.errors;
  EXPECT_TRUE(FilesIn(folder).empty());
}

// A font configuration that names no font folder: fontconfig finds nothing.
TEST(Faults, NoUsableFontGivesOneLineAndFailure) {
  const fs::path config = FreshFolder("font-config") / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const fs::path folder = FreshFolder("no-font");
  Game game(folder, {"FONTCONFIG_PATH"}, {{"FONTCONFIG_FILE", config.string()}});
  const Ended ended = game.Wait(20s);
  EXPECT_NE(ended.status, 0);
  EXPECT_NE(ended.status, -1) << "still running";
  ExpectOneLine(ended.errors);
  EXPECT_NE(ended.errors.find("font"), std::string::npos) << ended.errors;
  EXPECT_NE(ended.errors.find("apt-get install fonts-arphic-uming"), std::string::npos)
      << ended.errors;
  EXPECT_TRUE(FilesIn(folder).empty());
}

// A private X server for the tests that need a window.
class WithDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xServer_.Start(); }
  static void TearDownTestSuite() { xServer_.Stop(); }
  static std::string X(const std::string& command) { return xServer_.Run(command); }
  // The game's environment on this display, with whole allocation stacks
  // for the leak checker.
  static std::vector<std::pair<std::string, std::string>> On(
      std::vector<std::pair<std::string, std::string>> more) {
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
  static inline testing_x::PrivateXServer xServer_{210};
};

// An audio driver that does not exist stands for a machine with no sound
// device. The game says so once, then plays: F2, mines, the explosions'
// sounds go nowhere; Esc ends it with status 0.
TEST_F(WithDisplay, NoAudioDevicePlaysSilently) {
  const fs::path folder = FreshFolder("no-audio");
  {
    Game game(folder, {"SDL_VIDEODRIVER"}, On({{"SDL_AUDIODRIVER", "no-such-device"}}));
    ASSERT_FALSE(FocusedWindow().empty()) << "no window titled Velkaro appeared";
    X("xdotool key --delay 100 F2 space space space");
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(game.Running()) << "the game ended without a sound device";
    X("xdotool key Escape");
    const Ended ended = game.Wait(5s);
    EXPECT_EQ(ended.status, 0) << ended.errors;
    ExpectOneLine(ended.errors);
    EXPECT_NE(ended.errors.find("no audio device"), std::string::npos) << ended.errors;
  }
  for (const fs::path& file : FilesIn(folder)) ADD_FAILURE() << "the game wrote " << file;
}

// A click on the strip at the bottom hands the address to the desktop's
// opener as its one argument (no shell in between to split or expand it);
// here the opener is a stand-in that writes down what it was given. No audio
// device here either: without a desktop session the sound server's client
// library makes a runtime folder under the home folder when it looks for a
// server, which is not the game's doing.
TEST_F(WithDisplay, LinkHandsTheAddressToTheOpener) {
  const fs::path bin = FreshFolder("opener");
  const fs::path opened = FreshFolder("opened") / "arguments";
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                  << opened << ".part && mv " << opened << ".part " << opened
                                  << "\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const fs::path folder = FreshFolder("link");
  {
    Game game(folder, {"SDL_VIDEODRIVER"},
              On({{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")},
                  {"SDL_AUDIODRIVER", "no-such-device"}}));
    const std::string window = FocusedWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
    X("xdotool mousemove --window " + window + " 299 360 click 1");
    for (int i = 0; i < 100 && !fs::exists(opened); ++i) std::this_thread::sleep_for(50ms);
    std::ifstream in(opened);
    const std::string arguments(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(arguments, std::string(kPublisherAddress) + "\n");
    EXPECT_TRUE(game.Running());
    X("xdotool key Escape");
    EXPECT_EQ(game.Wait(5s).status, 0);
  }
  for (const fs::path& file : FilesIn(folder)) ADD_FAILURE() << "the game wrote " << file;
}

}  // namespace
}  // namespace velkaro
