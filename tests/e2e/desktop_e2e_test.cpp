// The real game on a 3840 x 2160 desktop at 200 % (Xft.dpi 192 in the X
// resources) with a window manager: the window opens at 2x with every pixel
// a 2 x 2 block, --scale 3 opens it at 3x, F11 and Alt+Enter switch
// fullscreen with the picture at the largest whole scale, centred on the
// face colour, and the scaled link strip hovers and opens its address.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "form/branding.h"
#include "media/decode/decode.h"
#include "support/child_process.h"
#include "support/x_session.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_x::Shell;

constexpr uint32_t kFace = 0xF0F0F0;

using testing_x::Spawn;
using testing_x::WaitExit;

// A screenshot's pixels, 0x00RRGGBB.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One run of the game with its arguments; Esc ends it, or it is killed.
class RunningGame {
 public:
  explicit RunningGame(std::vector<std::string> arguments) {
    const char* binary = std::getenv("VELKARO_BINARY");
    arguments.insert(arguments.begin(), binary ? binary : "velkaro");
    pid_ = Spawn(arguments);
    window_ = Shell("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
    if (!window_.empty()) Shell("xdotool windowactivate --sync " + window_ + " 2>/dev/null");
  }
  ~RunningGame() {
    if (pid_ > 0 && WaitExit(pid_, 0ms) < 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
  }
  const std::string& Window() const { return window_; }
  // The client area's width and height as the X server has them.
  std::pair<int, int> Size() const {
    const std::string info = Shell("xwininfo -id " + window_);
    auto read = [&](const std::string& key) {
      size_t at = info.find(key);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + key.size());
    };
    return {read("Width: "), read("Height: ")};
  }
  // Waits up to two seconds for the client area to reach this size.
  bool Becomes(int width, int height) const {
    for (int i = 0; i < 40; ++i) {
      if (Size() == std::pair(width, height)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  Shot Take() const {
    const std::string path = "/tmp/velkaro-desktop-e2e-" + std::to_string(getpid()) + ".png";
    Shell("import -window " + window_ + " " + path + " 2>/dev/null");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    Shot shot;
    if (PicturePtr p = DecodePicture(bytes, std::nullopt, false)) {
      shot.width = p->width;
      shot.height = p->height;
      for (uint32_t px : p->frames[0].pixels) shot.pixels.push_back(px & 0xFFFFFF);
    }
    return shot;
  }
  void Keys(const std::string& keys) const {
    Shell("xdotool windowactivate --sync " + window_ + " key --delay 50 " + keys + " 2>/dev/null");
  }
  int End() {
    Keys("Escape");
    const int status = WaitExit(pid_, 3000ms);
    if (status >= 0) pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  std::string window_;
};

// The picture's pixels read from a shot where it shows at `scale` from
// (left, top): the pixel at the top-left of each block; false when a block
// holds more than one colour.
bool Downscale(const Shot& shot, int scale, int left, int top, Shot& picture) {
  picture = Shot{598, 368, {}};
  bool blocks = true;
  for (int y = 0; y < 368; ++y) {
    for (int x = 0; x < 598; ++x) {
      const uint32_t colour = shot.At(left + x * scale, top + y * scale);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          blocks = blocks && shot.At(left + x * scale + dx, top + y * scale + dy) == colour;
      picture.pixels.push_back(colour);
    }
  }
  return blocks;
}

bool SameSize(const Shot& a, const Shot& b) {
  return a.width == b.width && a.height == b.height;
}

int Differences(const Shot& a, const Shot& b, int fromRow = 0) {
  int count = 0;
  for (int y = fromRow; y < 368; ++y)
    for (int x = 0; x < 598; ++x) count += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return count;
}

int Count(const Shot& shot, uint32_t colour, int y0, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == colour ? 1 : 0;
  return count;
}

class DesktopAt200Percent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(xServer_.Start()) << "no Xvfb";
    setenv("DISPLAY", xServer_.Display().c_str(), 1);
    setenv("ASAN_OPTIONS", testing_x::WholeAllocationStacks().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("GDK_SCALE");
    unsetenv("SDL_VIDEODRIVER");
    Shell("echo 'Xft.dpi: 192' | xrdb -nocpp -merge");
    // A window manager: fullscreen is a request to it.
    windowManager_ = Spawn({"sh", "-c", "exec openbox --sm-disable 2>/dev/null"});
    std::this_thread::sleep_for(500ms);
    // The picture at 1x, to compare the scaled ones with. Its mine row
    // tumbles through four frames 100 ms apart, so every different shot of
    // two whole tumbles is kept: a slow shot (under the sanitizers) must not
    // leave a frame out.
    RunningGame game({"--scale", "1"});
    const auto until = std::chrono::steady_clock::now() + 900ms;
    while (std::chrono::steady_clock::now() < until) {
      Shot shot = game.Take();
      bool known = false;
      for (const Shot& kept : atOne_)
        known = known || (SameSize(kept, shot) && Differences(kept, shot) == 0);
      if (!known) atOne_.push_back(std::move(shot));
      std::this_thread::sleep_for(30ms);
    }
    game.End();
  }
  static void TearDownTestSuite() {
    if (windowManager_ > 0) kill(windowManager_, SIGTERM), waitpid(windowManager_, nullptr, 0);
    xServer_.Stop();
  }
  // Whether one of the 1x shots equals the picture pixel for pixel.
  static bool MatchesOneAt1x(const Shot& picture) {
    for (const Shot& one : atOne_) {
      if (one.width == 598 && one.height == 368 && Differences(one, picture) == 0) return true;
    }
    return false;
  }

  static inline testing_x::PrivateXServer xServer_{91, "3840x2160x24"};
  static inline pid_t windowManager_ = -1;
  static inline std::vector<Shot> atOne_;
};

TEST_F(DesktopAt200Percent, OpensAt2xWithEveryPixelATwoByTwoBlockOfThe1xPicture) {
  ASSERT_FALSE(atOne_.empty());
  ASSERT_EQ(atOne_[0].width, 598) << "--scale 1 opens at 598 x 368";
  ASSERT_EQ(atOne_[0].height, 368);
  RunningGame game({});
  ASSERT_FALSE(game.Window().empty()) << "no window titled Velkaro appeared";
  EXPECT_EQ(game.Size(), std::pair(1196, 736));
  bool matched = false;
  for (int attempt = 0; attempt < 5 && !matched; ++attempt) {
    const Shot shot = game.Take();
    ASSERT_EQ(shot.width, 1196);
    Shot picture;
    EXPECT_TRUE(Downscale(shot, 2, 0, 0, picture)) << "a 2 x 2 block of more than one colour";
    matched = MatchesOneAt1x(picture);
  }
  EXPECT_TRUE(matched) << "the 2x picture scaled down is not the 1x picture";
  EXPECT_EQ(game.End(), 0);
}

TEST_F(DesktopAt200Percent, Scale3OpensAt3xAndF11AndAltEnterSwitchFullscreen) {
  RunningGame game({"--scale", "3"});
  ASSERT_FALSE(game.Window().empty()) << "no window titled Velkaro appeared";
  EXPECT_EQ(game.Size(), std::pair(1794, 1104));
  game.Keys("F11");
  ASSERT_TRUE(game.Becomes(3840, 2160)) << "F11 did not make the window fullscreen";
  std::this_thread::sleep_for(300ms);
  // 3840 x 2160 holds the picture 5 times (2990 x 1840), centred at (425, 160).
  const Shot shot = game.Take();
  ASSERT_EQ(shot.width, 3840);
  Shot picture;
  EXPECT_TRUE(Downscale(shot, 5, 425, 160, picture)) << "a 5 x 5 block of more than one colour";
  // Below the tumbling mine row the picture is still; all of it at 1x.
  EXPECT_EQ(Differences(picture, atOne_[0], 30), 0);
  for (auto [x, y] : {std::pair(0, 0),
                      {3839, 2159},
                      {424, 1000},
                      {425 + 2990, 1000},
                      {2000, 159},
                      {2000, 160 + 1840}}) {
    EXPECT_EQ(shot.At(x, y), kFace) << "the face colour around the picture at " << x << "," << y;
  }
  game.Keys("alt+Return");
  EXPECT_TRUE(game.Becomes(1794, 1104)) << "Alt+Enter did not bring the window back";
  game.Keys("alt+KP_Enter");
  EXPECT_TRUE(game.Becomes(3840, 2160)) << "Alt+keypad Enter did not make it fullscreen";
  EXPECT_EQ(game.End(), 0) << "Esc closes the game in fullscreen too";
}

TEST_F(DesktopAt200Percent, TheScaledLinkStripHoversAndOpensTheAddress) {
  const fs::path folder =
      fs::temp_directory_path() / ("velkaro-desktop-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path opened = folder / "arguments";
  std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << opened
                                     << ".part && mv " << opened << ".part " << opened << "\n";
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
  RunningGame game({"--scale", "3"});
  setenv("PATH", path.c_str(), 1);
  ASSERT_FALSE(game.Window().empty());
  const std::string window = game.Window();
  const uint32_t kLink = 0x0000FF, kHover = 0x0A246A, kVisited = 0x800000;
  EXPECT_GT(Count(game.Take(), kLink, 352 * 3, 368 * 3), 200) << "the caption in its own blue";
  // Over the strip's middle at 3x: (299, 360) in picture pixels.
  Shell("xdotool mousemove --window " + window + " 897 1080");
  std::this_thread::sleep_for(300ms);
  const Shot hovered = game.Take();
  EXPECT_GT(Count(hovered, kHover, 352 * 3, 368 * 3), 200) << "no hover colour at 3x";
  EXPECT_EQ(Count(hovered, kLink, 352 * 3, 368 * 3), 0);
  // Just above the strip (picture row 351) the pointer is off it again.
  Shell("xdotool mousemove --window " + window + " 897 1055");
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(Count(game.Take(), kLink, 352 * 3, 368 * 3), 200)
      << "hover did not end above the strip";
  Shell("xdotool mousemove --window " + window + " 897 1080 click 1");
  for (int i = 0; i < 100 && !fs::exists(opened); ++i) std::this_thread::sleep_for(50ms);
  std::ifstream in(opened);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            std::string(kPublisherAddress) + "\n");
  Shell("xdotool mousemove --window " + window + " 897 500");
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(Count(game.Take(), kVisited, 352 * 3, 368 * 3), 200) << "not visited after the click";
  EXPECT_EQ(game.End(), 0);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velkaro
