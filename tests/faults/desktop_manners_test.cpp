// The real game among other programs on an X11 desktop run by openbox: a
// minimised window stays minimised until the player restores it, and a key
// held down in another window (or while the game starts) does nothing in
// the game when the focus comes to it; the game runs on through both. On a
// screen too small for the window and its frame, the title bar stays on
// the screen, and where even the window cannot fit, one line says so.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "faults/game_process.h"
#include "support/child_process.h"

namespace velkaro::faults {
namespace {

class UnderOpenbox : public WithDisplayFrom<260> {
 protected:
  static void SetUpTestSuite() {
    WithDisplayFrom<260>::SetUpTestSuite();
    testing_x::SpawnOptions options;
    options.set = {{"DISPLAY", xServer_.Display()}};
    options.quiet = true;  // openbox talks on both streams (a missing menu file, for one)
    manager_ = testing_x::Spawn({"openbox", "--sm-disable"}, options);
    for (int i = 0; i < 200 && X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") ==
                                   std::string::npos;
         ++i)
      std::this_thread::sleep_for(50ms);
  }
  static void TearDownTestSuite() {
    testing_x::Stop(manager_);
    WithDisplayFrom<260>::TearDownTestSuite();
  }
  static Environment Quiet() { return On({{"SDL_AUDIODRIVER", "dummy"}}); }
  // "Normal" or "Iconic", as the window manager keeps it in WM_STATE.
  static std::string WindowState(const std::string& window) {
    const std::string state = X("xprop -id " + window + " WM_STATE");
    for (const char* name : {"Normal", "Iconic", "Withdrawn"}) {
      if (state.find(std::string("window state: ") + name) != std::string::npos) return name;
    }
    return "unknown";
  }
  // Another program's window with the focus: the player is busy elsewhere.
  static pid_t OtherWindowFocused() {
    testing_x::SpawnOptions options;
    options.set = {{"DISPLAY", xServer_.Display()}};
    options.quiet = true;
    pid_t other = testing_x::Spawn(
        {"xmessage", "-name", "elsewhere", "-geometry", "300x120+0+0", "another program"}, options);
    const std::string window =
        X("timeout 15 xdotool search --sync --onlyvisible --classname "
          "elsewhere | head -1");
    if (!window.empty()) X("xdotool windowactivate --sync " + window + " 2>/dev/null");
    return other;
  }
  // Polls for `span`: false as soon as the game has ended.
  static bool RunsThrough(Game& game, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      if (!game.Running()) return false;
      std::this_thread::sleep_for(50ms);
    }
    return game.Running();
  }
  static inline pid_t manager_ = -1;
};

TEST_F(UnderOpenbox, AMinimisedWindowStaysMinimisedUntilRestored) {
  Game game(FreshFolder("minimise"), {"SDL_VIDEODRIVER"}, Quiet());
  const std::string window = FocusedWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
  ASSERT_EQ(WindowState(window), "Normal");
  // The game raises its window once, with its first frame, and the window
  // manager acts on that a moment later; a player minimises a window that
  // has come up, so the test waits for that too (a minimise that overtook
  // the first raise would be undone by it, as on any desktop).
  for (int i = 0; i < 100 && X("xdotool getactivewindow") != window; ++i)
    std::this_thread::sleep_for(50ms);
  std::this_thread::sleep_for(300ms);
  X("xdotool windowminimize --sync " + window);
  // The start screen presents every 100 ms: twenty of them pass meanwhile.
  const auto end = std::chrono::steady_clock::now() + 2s;
  int looks = 0;
  while (std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(WindowState(window), "Iconic") << "shown again after " << looks << " looks";
    ++looks;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(game.Running());
  X("xdotool windowactivate --sync " + window + " 2>/dev/null");
  for (int i = 0; i < 100 && WindowState(window) != "Normal"; ++i)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(WindowState(window), "Normal") << "not restored";
  X("xdotool windowfocus --sync " + window + " key Escape");
  EXPECT_EQ(game.Wait(10s).status, 0);
}

// Esc held down before the game has the focus: held in another window and
// the game then activated, or held while the game starts. Either way the
// game keeps running; released and pressed anew in the game, it closes it.
TEST_F(UnderOpenbox, EscHeldBeforeTheFocusCameLeavesTheGameRunning) {
  struct Case {
    const char* name;
    bool heldBeforeStart;
  };
  for (const Case& c : {Case{"held in another window", false}, Case{"held at start", true}}) {
    SCOPED_TRACE(c.name);
    pid_t other = OtherWindowFocused();
    std::unique_ptr<Game> game;
    std::string window;
    if (!c.heldBeforeStart) {
      game = std::make_unique<Game>(FreshFolder("held-elsewhere"),
                                    std::vector<std::string>{"SDL_VIDEODRIVER"}, Quiet());
      window = X("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
      ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
      pid_t again = OtherWindowFocused();  // the game took the focus as it opened
      testing_x::Stop(other);
      other = again;
    }
    X("xdotool keydown Escape");
    // Past the desktop's delay before keys repeat: the repeats go elsewhere.
    std::this_thread::sleep_for(1200ms);
    if (c.heldBeforeStart) {
      game = std::make_unique<Game>(FreshFolder("held-at-start"),
                                    std::vector<std::string>{"SDL_VIDEODRIVER"}, Quiet());
      window = X("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
    } else {
      X("xdotool windowactivate --sync " + window + " 2>/dev/null");
    }
    const bool ranThrough = RunsThrough(*game, 2s);
    X("xdotool keyup Escape");
    const bool ranOn = ranThrough && RunsThrough(*game, 500ms);
    EXPECT_TRUE(ranThrough) << "Esc held before the focus came closed the game";
    EXPECT_TRUE(ranOn) << "letting go of Esc closed the game";
    if (!ranOn || window.empty()) {
      testing_x::Stop(other);
      continue;
    }
    X("xdotool windowactivate --sync " + window + " 2>/dev/null");
    X("xdotool key Escape");
    EXPECT_EQ(game->Wait(10s).status, 0) << "Esc pressed in the game";
    testing_x::Stop(other);
  }
}

// The window's frame on a screen of the given size under openbox: where
// the frame's outer corner lies once the window has settled.
struct FramePlace {
  int left = -9999, top = -9999;  // the frame's outer corner
  bool framed = false;            // openbox reported the frame it drew
};

FramePlace SettledFrame(const testing_x::PrivateXServer& server, const std::string& window) {
  FramePlace place, last;
  for (int i = 0; i < 25; ++i) {
    const std::string info = server.Run("xwininfo -id " + window);
    std::smatch m;
    static const std::regex corner(
        "Absolute upper-left X: +(-?[0-9]+)\\s+Absolute upper-left Y: +(-?[0-9]+)");
    int l = 0, r = 0, t = 0, b = 0;
    const bool framed =
        std::sscanf(server.Run("xprop -notype -id " + window + " _NET_FRAME_EXTENTS").c_str(),
                    "_NET_FRAME_EXTENTS = %d, %d, %d, %d", &l, &r, &t, &b) == 4;
    if (std::regex_search(info, m, corner))
      place = FramePlace{std::stoi(m[1]) - l, std::stoi(m[2]) - t, framed};
    if (place.framed && place.left == last.left && place.top == last.top) return place;
    last = place;
    std::this_thread::sleep_for(200ms);
  }
  return place;
}

TEST(SmallScreen, TheTitleBarStaysOnScreenAndATooSmallScreenIsSaid) {
  struct Case {
    const char* screen;
    bool said;  // the screen cannot hold even the 598 x 368 client area
  };
  for (const Case& c : {Case{"598x368x24", false}, Case{"320x240x24", true}}) {
    SCOPED_TRACE(c.screen);
    testing_x::PrivateXServer server(270, c.screen);
    ASSERT_TRUE(server.Start()) << "no Xvfb";
    testing_x::SpawnOptions options;
    options.set = {{"DISPLAY", server.Display()}};
    options.quiet = true;
    pid_t manager = testing_x::Spawn({"openbox", "--sm-disable"}, options);
    for (int i = 0;
         i < 200 &&
         server.Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") == std::string::npos;
         ++i)
      std::this_thread::sleep_for(50ms);
    Game game(FreshFolder("small-screen"), {"SDL_VIDEODRIVER"},
              {{"DISPLAY", server.Display()},
               {"SDL_AUDIODRIVER", "dummy"},
               {"ASAN_OPTIONS", testing_x::WholeAllocationStacks()}});
    const std::string window =
        server.Run("timeout 15 xdotool search --sync --onlyvisible --name Velkaro | head -1");
    EXPECT_FALSE(window.empty()) << "no window titled Velkaro appeared";
    if (!window.empty()) {
      const FramePlace frame = SettledFrame(server, window);
      EXPECT_TRUE(frame.framed) << "openbox drew no frame (apt-get install openbox)";
      EXPECT_GE(frame.left, 0) << "the frame's left edge is off the screen";
      EXPECT_GE(frame.top, 0) << "the title bar is off the screen";
      server.Run("xdotool windowactivate --sync " + window + " 2>/dev/null");
      server.Run("xdotool key Escape");
    }
    const Ended ended = game.Wait(10s);
    EXPECT_EQ(ended.status, 0) << ended.errors;
    if (c.said) {
      EXPECT_EQ(ended.errors,
                "velkaro: the screen's usable area (320 x 240) is smaller than the game's "
                "598 x 368 window: part of it lies off-screen\n");
    } else {
      EXPECT_EQ(ended.errors, "");
    }
    testing_x::Stop(manager);
  }
}

}  // namespace
}  // namespace velkaro::faults
