// The real game in a private X server: real key presses, real screenshots.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

using namespace std::chrono_literals;
using testing_x::Shell;

using testing_x::Spawn;
using testing_x::WaitExit;

// The whole suite shares one game process in one private X server, so the tests run in order
// against the same game: start screen, F2, Space right after F2, holding Left, then Esc, which
// ends the process.
class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    xServer_.Start();
    setenv("DISPLAY", xServer_.Display().c_str(), 1);
    setenv("ASAN_OPTIONS", testing_x::WholeAllocationStacks().c_str(), 1);
    const char* binary = std::getenv("VELKARO_BINARY");
    game_ = Spawn({binary ? binary : "velkaro"});
    // xdotool waits up to 15 s for a visible window named Velkaro. An empty id makes each test
    // fail on its first assertion instead of hanging.
    window_ = Shell("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
    if (!window_.empty()) Shell("xdotool windowfocus --sync " + window_ + " 2>/dev/null");
  }
  static void TearDownTestSuite() {
    // WaitExit with no wait returns below zero only while the game still runs, so a game that Esc
    // already ended is not killed.
    if (game_ > 0 && WaitExit(game_, 0ms) < 0) kill(game_, SIGKILL), waitpid(game_, nullptr, 0);
    xServer_.Stop();
  }

  // The window's client area as decoded pixels.
  static PicturePtr Shot() {
    // The file name carries the display name without its first character, so suites on other
    // displays write separate screenshot files.
    const std::string path = "/tmp/velkaro-e2e" + xServer_.Display().substr(1) + ".png";
    Shell("import -window " + window_ + " " + path + " 2>/dev/null");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodePicture(bytes, std::nullopt, false);
  }
  static uint32_t Pixel(const PicturePtr& p, int x, int y) {
    // Alpha is masked off, so pixels compare as 0xRRGGBB.
    return p->frames[0].pixels[static_cast<size_t>(y) * p->width + x] & 0xFFFFFF;
  }
  // Pixels in rows [y0, y1) that differ from the background colour of their row.
  static int Disturbed(const PicturePtr& p, int y0, int y1, int x0 = 0, int x1 = 598) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      // The sea's colour differs from row to row, so each row is compared with its own pixel in
      // column 597, the last of the 598.
      const uint32_t sea = Pixel(p, 597, y);
      for (int x = x0; x < x1; ++x) count += Near(Pixel(p, x, y), sea, 6) ? 0 : 1;
    }
    return count;
  }
  static bool Near(uint32_t a, uint32_t b, int tolerance) {
    // Each of the three 8-bit channels must be within tolerance. For example, 0x037FFD and
    // 0x0380FF are near at 6, with differences of 0, 1 and 2.
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance) return false;
    }
    return true;
  }
  static int RedPixels(const PicturePtr& p, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < p->width; ++x) count += Pixel(p, x, y) == 0xFF0000 ? 1 : 0;
    return count;
  }
  // --delay 30 puts 30 ms between the keys of a sequence.
  static void Key(const std::string& keys) { Shell("xdotool key --delay 30 " + keys); }

  static inline testing_x::PrivateXServer xServer_{140};
  static inline std::string window_;
  static inline pid_t game_ = -1;
};

TEST_F(RealWindow, ShowsTheStartScreenInAClientAreaOf598By368) {
  ASSERT_FALSE(window_.empty()) << "no window titled Velkaro appeared";
  PicturePtr shot = Shot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 598);
  EXPECT_EQ(shot->height, 368);
  EXPECT_TRUE(Near(Pixel(shot, 5, 0), 0x037FFD, 6)) << std::hex << Pixel(shot, 5, 0);
  EXPECT_TRUE(Near(Pixel(shot, 590, 140), 0x005AB2, 6)) << std::hex << Pixel(shot, 590, 140);
  EXPECT_TRUE(Near(Pixel(shot, 550, 3), 0x0088FF, 0)) << "the label's background";
  EXPECT_GT(RedPixels(shot, 160, 190), 100) << "the red start banner around row 167";
  EXPECT_GT(RedPixels(shot, 4, 40), 40) << "the two red counters";
}

TEST_F(RealWindow, F2SendsSubmarinesIntoTheSea) {
  ASSERT_FALSE(window_.empty());
  Key("F2");
  int disturbed = 0;
  // Polls up to 30 times, 100 ms apart, and stops once 200 pixels in rows 64 to 339 differ from
  // the sea.
  for (int i = 0; i < 30 && disturbed < 200; ++i) {
    std::this_thread::sleep_for(100ms);
    disturbed = Disturbed(Shot(), 64, 340);
  }
  EXPECT_GE(disturbed, 200) << "no submarine crossed the sea within 3 seconds";
  EXPECT_LT(RedPixels(Shot(), 160, 190), 20) << "the banner is gone";
}

TEST_F(RealWindow, SpaceDropsAMineBelowTheShip) {
  ASSERT_FALSE(window_.empty());
  // Right after F2, while the ship is still at its start (left 267): the mine
  // drops at left 291 below the hull.
  Key("space");
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(Disturbed(Shot(), 58, 100, 285, 312), 10) << "a mine below the ship";
}

TEST_F(RealWindow, HoldingLeftBringsTheShipToTheLeftEdge) {
  ASSERT_FALSE(window_.empty());
  // The hold lasts 1.5 s inside one shell command, so keyup follows keydown on time however slow
  // the test process is.
  Shell("xdotool keydown Left; sleep 1.5; xdotool keyup Left");
  PicturePtr shot = Shot();
  EXPECT_GT(Disturbed(shot, 24, 50, 0, 12), 5) << "ship pixels near the left edge";
  EXPECT_EQ(Disturbed(shot, 30, 45, 200, 400), 0) << "nothing left where the ship started";
}

TEST_F(RealWindow, EscEndsTheProgramWithStatusZero) {
  ASSERT_FALSE(window_.empty());
  Key("Escape");
  // Setting game_ to -1 afterwards keeps TearDownTestSuite from signalling the ended process.
  EXPECT_EQ(WaitExit(game_, 1000ms), 0);
  game_ = -1;
}

}  // namespace
}  // namespace velkaro
