// The real game as a native Wayland client, without a GPU: a Weston
// compositor (its X11 back end, inside a private Xvfb) with one output at
// scale 2. The game must open its window, pick the output's scale up as the
// desktop's, draw crisp 2x pixels, take keys and end with Esc. Then a
// compositor without an input seat (Weston's headless back end), on which
// SDL itself would crash: the game plays on X11 where DISPLAY is set, and
// otherwise ends with one line naming the missing seat.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/decode/decode.h"
#include "support/child_process.h"
#include "support/x_session.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_x::Shell;

using testing_x::Spawn;
using testing_x::SpawnOptions;
using testing_x::Stop;
using testing_x::WaitExit;

class NativeWayland : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(xServer_.Start()) << "no Xvfb";
    runtime_ = fs::temp_directory_path() / ("velkaro-wayland-" + std::to_string(getpid()));
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    SpawnOptions options;
    options.set = {{"DISPLAY", xServer_.Display()}, {"XDG_RUNTIME_DIR", runtime_}};
    options.quiet = true;
    compositor_ = Spawn({"weston", "--backend=x11-backend.so", "--socket=velkaro-test",
                         "--idle-time=0", "--width=940", "--height=530", "--scale=2"},
                        options);
    const auto socketBy = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < socketBy && !fs::exists(runtime_ / "velkaro-test"))
      std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);  // the shell's panel comes up
  }
  static void TearDownTestSuite() {
    Stop(compositor_);
    xServer_.Stop();
    fs::remove_all(runtime_);
  }
  // Without a GPU a Wayland window is drawn by Mesa's software rasteriser,
  // which the sanitizers cannot see into: its start-up under whole-stack
  // unwinding takes minutes, and what it keeps until exit shows up as leaks
  // of unknown modules. The game's own leaks are checked on X11.
  static std::string NoLeakCheck() {
    const char* old = std::getenv("ASAN_OPTIONS");
    return (old && *old ? std::string(old) + ":" : std::string()) + "detect_leaks=0";
  }
  static pid_t StartGame() {
    const char* binary = std::getenv("VELKARO_BINARY");
    SpawnOptions options;
    options.set = {{"SDL_VIDEODRIVER", "wayland"},
                   {"WAYLAND_DISPLAY", "velkaro-test"},
                   {"XDG_RUNTIME_DIR", runtime_},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"ASAN_OPTIONS", NoLeakCheck()}};
    options.unset = {"DISPLAY", "GDK_SCALE"};
    options.quiet = true;
    return Spawn({binary ? binary : "velkaro"}, options);
  }
  // The compositor's output as the X server shows it.
  static PicturePtr Screen() {
    const std::string path = "/tmp/velkaro-wayland-e2e-" + std::to_string(getpid()) + ".png";
    xServer_.Run("import -window root " + path + " 2>/dev/null");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    return DecodePicture(bytes, std::nullopt, false);
  }
  // The longest run of one colour along any row.
  static int LongestRun(const PicturePtr& p, uint32_t colour) {
    int longest = 0;
    for (int y = 0; y < p->height; ++y) {
      int run = 0;
      for (int x = 0; x < p->width; ++x) {
        run = (p->frames[0].pixels[static_cast<size_t>(y) * p->width + x] & 0xFFFFFF) == colour
                  ? run + 1
                  : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  }
  static int Count(const PicturePtr& p, uint32_t colour) {
    int count = 0;
    for (uint32_t px : p->frames[0].pixels) count += (px & 0xFFFFFF) == colour ? 1 : 0;
    return count;
  }

  static inline testing_x::PrivateXServer xServer_{93, "1920x1080x24"};
  static inline fs::path runtime_;
  static inline pid_t compositor_ = -1;
};

TEST_F(NativeWayland, PlaysAtTheOutputsScaleAndEndsWithEsc) {
  ASSERT_TRUE(fs::exists(runtime_ / "velkaro-test")) << "the compositor did not start";
  pid_t game = StartGame();
  PicturePtr screen;
  // The label's blue top row: 272 pixels at 1x, 544 at the output's 2x.
  // Without a GPU the compositor and the game draw through Mesa's software
  // rasteriser, which starts slowly in the sanitized build on a busy machine:
  // wait for the first frame by the clock, not by a count of looks.
  const auto firstFrameBy = std::chrono::steady_clock::now() + 90s;
  while (std::chrono::steady_clock::now() < firstFrameBy &&
         !(screen && LongestRun(screen, 0x0088FF) >= 544)) {
    std::this_thread::sleep_for(100ms);
    ASSERT_LT(WaitExit(game, 0ms), 0) << "the game ended: it made no window";
    screen = Screen();
  }
  ASSERT_TRUE(screen);
  EXPECT_EQ(LongestRun(screen, 0x0088FF), 544) << "the label is not drawn at 2x";
  const int bannerRed = Count(screen, 0xFF0000);
  EXPECT_GT(bannerRed, 400) << "the red start banner and counters at 2x";
  // Keys reach the game through the compositor: F2 takes the banner away
  // (the red counters stay); at 2x its letters have well over 1,000 pixels.
  xServer_.Run("xdotool key F2");
  int red = bannerRed;
  const auto startedBy = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < startedBy && red > bannerRed - 1000) {
    std::this_thread::sleep_for(200ms);
    red = Count(Screen(), 0xFF0000);
  }
  EXPECT_LT(red, bannerRed - 1000) << "F2 did not start a game";
  xServer_.Run("xdotool key Escape");
  EXPECT_EQ(WaitExit(game, 20000ms), 0);
  Stop(game);
}

class SeatlessWayland : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(xServer_.Start()) << "no Xvfb";
    runtime_ = fs::temp_directory_path() / ("velkaro-seatless-" + std::to_string(getpid()));
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    SpawnOptions options;
    options.set = {{"XDG_RUNTIME_DIR", runtime_}};
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    options.quiet = true;
    // The headless back end has no input devices, so no seat.
    compositor_ = Spawn(
        {"weston", "--backend=headless-backend.so", "--socket=velkaro-seatless", "--idle-time=0"},
        options);
    const auto socketBy = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < socketBy &&
           !fs::exists(runtime_ / "velkaro-seatless"))
      std::this_thread::sleep_for(50ms);
  }
  static void TearDownTestSuite() {
    Stop(compositor_);
    xServer_.Stop();
    fs::remove_all(runtime_);
  }
  static inline testing_x::PrivateXServer xServer_{96};
  static inline fs::path runtime_;
  static inline pid_t compositor_ = -1;
};

TEST_F(SeatlessWayland, PlaysOnX11WhereItCanAndElseSaysWhy) {
  ASSERT_TRUE(fs::exists(runtime_ / "velkaro-seatless")) << "the compositor did not start";
  struct Case {
    const char* name;
    bool waylandNamed;  // SDL_VIDEODRIVER=wayland
    bool x11;           // DISPLAY set to a running X server
  };
  const Case cases[] = {
      {"Wayland named, an X server there", true, true},
      {"Wayland named, no X server", true, false},
      {"nothing named, no X server", false, false},
  };
  const fs::path errors = runtime_ / "game.stderr";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* binary = std::getenv("VELKARO_BINARY");
    SpawnOptions options;
    options.set = {{"WAYLAND_DISPLAY", "velkaro-seatless"},
                   {"XDG_RUNTIME_DIR", runtime_},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"ASAN_OPTIONS", testing_x::WholeAllocationStacks()}};
    options.unset = {"DISPLAY", "SDL_VIDEODRIVER", "GDK_SCALE"};
    if (c.waylandNamed) options.set.push_back({"SDL_VIDEODRIVER", "wayland"});
    if (c.x11) options.set.push_back({"DISPLAY", xServer_.Display()});
    options.errorsTo = errors;
    pid_t game = Spawn({binary ? binary : "velkaro"}, options);
    if (c.x11) {
      const std::string window =
          xServer_.Run("timeout 20 xdotool search --sync --onlyvisible --name Velkaro | head -1");
      EXPECT_FALSE(window.empty()) << "no window on X11";
      xServer_.Run("xdotool windowfocus --sync " + window + " key Escape 2>/dev/null");
      EXPECT_EQ(WaitExit(game, 20000ms), 0);
    } else {
      EXPECT_EQ(WaitExit(game, 20000ms), 1) << "128 is a crash";
      std::ifstream in(errors);
      const std::string said((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(said,
                "velkaro: the Wayland compositor at WAYLAND_DISPLAY=velkaro-seatless offers no "
                "input seat (wl_seat) for the keys, and DISPLAY is not set to play on X11 "
                "instead\n");
    }
    Stop(game);
  }
}

}  // namespace
}  // namespace velkaro
