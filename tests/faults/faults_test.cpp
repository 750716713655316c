// The real game where something it needs is missing. Without a display or a
// usable font it prints one line naming what is missing and how to install
// it, and ends with a non-zero status; without an audio device it plays
// silently. It opens its web address through the desktop's opener. In every
// case it writes no file: its home and working folders stay empty.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "faults/game_process.h"
#include "form/branding.h"

namespace velkaro::faults {
namespace {

// Removes the folders of this run when all tests are done.
class RemoveFolders : public ::testing::Environment {
 public:
  void TearDown() override { fs::remove_all(TestRoot()); }
};
const auto* const kRemoveFolders = ::testing::AddGlobalTestEnvironment(new RemoveFolders);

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

// A font configuration offering one face with Chinese letters but no digits
// and no Latin letters (Droid Sans Fallback): the score would be boxes, so
// the game names the face, what it lacks and the package that brings one.
TEST(Faults, AFaceWithoutDigitsGivesOneLineNamingWhatIsMissing) {
  const fs::path droid = "/usr/share/fonts/truetype/droid";
  ASSERT_TRUE(fs::exists(droid / "DroidSansFallbackFull.ttf"))
      << "apt-get install fonts-droid-fallback";
  const fs::path fonts = FreshFolder("font-no-digits");
  std::ofstream(fonts / "fonts.conf")
      << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << droid.string() << "</dir><cachedir>"
      << (fonts / "cache").string() << "</cachedir></fontconfig>\n";
  const fs::path folder = FreshFolder("no-digits");
  Game game(folder, {"FONTCONFIG_PATH", "DISPLAY", "WAYLAND_DISPLAY"},
            {{"FONTCONFIG_FILE", (fonts / "fonts.conf").string()}});
  const Ended ended = game.Wait(20s);
  EXPECT_NE(ended.status, 0);
  EXPECT_NE(ended.status, -1) << "still running";
  ExpectOneLine(ended.errors);
  EXPECT_NE(ended.errors.find("Droid Sans Fallback lacks \""), std::string::npos) << ended.errors;
  EXPECT_NE(ended.errors.find("0123456789"), std::string::npos) << ended.errors;
  EXPECT_NE(ended.errors.find("apt-get install fonts-arphic-uming"), std::string::npos)
      << ended.errors;
  EXPECT_TRUE(FilesIn(folder).empty());
}

using WithDisplay = WithDisplayFrom<210>;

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
}  // namespace velkaro::faults
