// The real game's window as an X11 desktop sees it: both title properties
// read the same, every built-in icon size is on the window, and the window
// is centred: its client area where no window manager draws a frame, its
// frame under one that does (openbox, reporting the frame it draws). Then a
// display that goes away, and a video driver that cannot be used.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "faults/game_process.h"
#include "form/branding.h"
#include "form/builtin_assets.h"

namespace velkaro::faults {
namespace {

class X11Window : public WithDisplayFrom<250> {
 protected:
  static Environment Quiet() { return On({{"SDL_AUDIODRIVER", "dummy"}}); }
  // A property of the window as xprop prints it in a UTF-8 locale, without its type.
  static std::string Property(const std::string& window, const std::string& name) {
    return X("LC_ALL=C.UTF-8 xprop -notype -id " + window + " " + name);
  }
  // The left and top of the window's client area on the screen.
  static std::pair<int, int> ClientCorner(const std::string& window) {
    const std::string info = X("xwininfo -id " + window);
    std::smatch m;
    std::regex corner("Absolute upper-left X: +(-?[0-9]+)\\s+Absolute upper-left Y: +(-?[0-9]+)");
    if (!std::regex_search(info, m, corner)) return {-9999, -9999};
    return {std::stoi(m[1]), std::stoi(m[2])};
  }
  // Waits until the window is where it will stay: two equal readings 200 ms apart.
  static std::pair<int, int> SettledCorner(const std::string& window) {
    std::pair<int, int> last{-1, -1};
    for (int i = 0; i < 25; ++i) {
      std::pair<int, int> now = ClientCorner(window);
      if (now == last) return now;
      last = now;
      std::this_thread::sleep_for(200ms);
    }
    return last;
  }
  static void End(Game& game) {
    X("xdotool key Escape");
    EXPECT_EQ(game.Wait(5s).status, 0);
  }
};

TEST_F(X11Window, BothTitlesReadTheSameAndEveryIconSizeIsThere) {
  Game game(FreshFolder("x11-props"), {"SDL_VIDEODRIVER"}, Quiet());
  const std::string window = FocusedWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
  EXPECT_EQ(Property(window, "WM_NAME"), "WM_NAME = \"" + WindowTitle() + "\"");
  EXPECT_EQ(Property(window, "_NET_WM_NAME"), "_NET_WM_NAME = \"" + WindowTitle() + "\"");
  std::string expected;
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    if (!assets::IconPng(size).empty())
      expected += "Icon (" + std::to_string(size) + " x " + std::to_string(size) + ")\n";
  }
  // By default xprop stops reading a long property early (here before the
  // 256-pixel icon); the icons up to 512 pixels take about 1.4 MB.
  EXPECT_EQ(
      X("xprop -len 8000000 -id " + window + " _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)'") +
          "\n",
      expected);
  End(game);
}

TEST_F(X11Window, ClientAreaCentredWhereNoFrameIsReported) {
  Game game(FreshFolder("x11-bare"), {"SDL_VIDEODRIVER"}, Quiet());
  const std::string window = FocusedWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
  // The private server's screen is 1024 x 768.
  EXPECT_EQ(SettledCorner(window), std::make_pair((1024 - 598) / 2, (768 - 368) / 2));
  End(game);
}

TEST_F(X11Window, FrameCentredUnderAWindowManager) {
  pid_t manager = fork();
  if (manager == 0) {
    setenv("DISPLAY", xServer_.Display().c_str(), 1);
    // openbox talks on both streams (a missing menu file, for one).
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execlp("openbox", "openbox", "--sm-disable", nullptr);
    _exit(127);
  }
  for (int i = 0;
       i < 100 && X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos;
       ++i)
    std::this_thread::sleep_for(50ms);
  {
    Game game(FreshFolder("x11-framed"), {"SDL_VIDEODRIVER"}, Quiet());
    const std::string window = FocusedWindow();
    ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
    const std::pair<int, int> client = SettledCorner(window);
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(Property(window, "_NET_FRAME_EXTENTS").c_str(),
                          "_NET_FRAME_EXTENTS = %d, %d, %d, %d", &left, &right, &top, &bottom),
              4)
        << "openbox drew no frame (apt-get install openbox)";
    EXPECT_GT(left + right + top + bottom, 0);
    const int outerWidth = 598 + left + right, outerHeight = 368 + top + bottom;
    EXPECT_EQ(std::make_pair(client.first - left, client.second - top),
              std::make_pair((1024 - outerWidth) / 2, (768 - outerHeight) / 2))
        << "the frame's outer corner";
    End(game);
  }
  kill(manager, SIGTERM);
  waitpid(manager, nullptr, 0);
}

// A server of its own, stopped under the running game.
class LostDisplay : public WithDisplayFrom<255> {};

TEST_F(LostDisplay, GivesTheGamesOwnLineAndFailure) {
  Game game(FreshFolder("lost-display"), {"SDL_VIDEODRIVER"}, On({{"SDL_AUDIODRIVER", "dummy"}}));
  ASSERT_FALSE(FocusedWindow().empty()) << "no window titled Velkaro appeared";
  xServer_.Stop();
  const Ended ended = game.Wait(10s);
  EXPECT_NE(ended.status, -1) << "still running without its display";
  EXPECT_NE(ended.status, 0);
  EXPECT_EQ(ended.errors, "velkaro: the display connection was lost\n");
}

TEST(VideoDriver, AnUnusableOneIsNamedWithSdlsReason) {
  Game game(FreshFolder("bad-driver"), {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
  const Ended ended = game.Wait(20s);
  EXPECT_NE(ended.status, 0);
  EXPECT_NE(ended.status, -1) << "still running";
  ExpectOneLine(ended.errors);
  EXPECT_NE(ended.errors.find("\"no-such-driver\" named in SDL_VIDEODRIVER: "), std::string::npos)
      << ended.errors;
  EXPECT_GT(ended.errors.size(), ended.errors.find("SDL_VIDEODRIVER: ") + 18) << "no reason given";
  EXPECT_EQ(ended.errors.find("X server"), std::string::npos) << ended.errors;
}

}  // namespace
}  // namespace velkaro::faults
