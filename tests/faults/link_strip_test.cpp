// The link strip of the real game with stand-in openers on PATH. The strip
// turns visited (RGB(128, 0, 0)) only when the opener ends with status 0;
// after a failing or missing opener it keeps its normal colour (RGB(0, 0,
// 255)). A burst of clicks while an opener still runs starts no second one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "faults/game_process.h"
#include "media/decode/decode.h"

namespace velkaro::faults {
namespace {

constexpr uint32_t kNormal = 0x0000FF;
constexpr uint32_t kVisited = 0x800000;

class LinkStrip : public WithDisplayFrom<240> {
 protected:
  // A folder for PATH holding a stand-in xdg-open that adds a line to
  // "started" and then runs `body`; no opener at all when `body` is empty.
  static fs::path Openers(const std::string& name, const std::string& body) {
    const fs::path bin = FreshFolder(name);
    if (body.empty()) return bin;
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> " << (bin / "started") << "\n"
                                    << body << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    return bin;
  }
  static int LinesIn(const fs::path& file) {
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  // Pixels of `colour` in the strip's rows of the window.
  static int StripPixels(const std::string& window, uint32_t colour) {
    const std::string path = "/tmp/velkaro-link" + xServer_.Display().substr(1) + ".png";
    X("import -window " + window + " " + path + " 2>/dev/null");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    PicturePtr shot = DecodePicture(bytes, std::nullopt, false);
    if (!shot || shot->height < 368) return -1;
    int count = 0;
    for (int y = 352; y < 368; ++y)
      for (int x = 0; x < shot->width; ++x)
        count +=
            (shot->frames[0].pixels[static_cast<size_t>(y) * shot->width + x] & 0xFFFFFF) == colour;
    return count;
  }
  // Clicks the strip `clicks` times, then moves the pointer onto the sea so
  // that the strip shows its normal or visited colour, not the hover one.
  static void Click(const std::string& window, int clicks) {
    X("xdotool mousemove --window " + window + " 299 360 click --repeat " + std::to_string(clicks) +
      " --delay 5 1");
    X("xdotool mousemove --window " + window + " 299 200");
  }
  static Environment WithPath(const fs::path& bin) {
    return On({{"PATH", bin.string()}, {"SDL_AUDIODRIVER", "no-such-device"}});
  }
};

TEST_F(LinkStrip, VisitedExactlyWhenTheOpenerSucceeds) {
  struct Case {
    const char* name;
    const char* body;
    bool visited;
  };
  for (const Case& c : {Case{"opener-succeeds", "exit 0", true},
                        Case{"opener-fails", "exit 1", false}, Case{"opener-missing", "", false}}) {
    const fs::path bin = Openers(c.name, c.body);
    const fs::path folder = FreshFolder(std::string("game-") + c.name);
    Game game(folder, {"SDL_VIDEODRIVER"}, WithPath(bin));
    const std::string window = FocusedWindow();
    if (window.empty()) {
      const Ended ended = game.Wait(0ms);
      FAIL() << "no window titled Velkaro appeared; status " << ended.status << ", "
             << ended.errors;
    }
    Click(window, 1);
    std::this_thread::sleep_for(1s);
    if (c.body[0] != '\0') {
      EXPECT_EQ(LinesIn(bin / "started"), 1) << c.name;
    }
    const int visited = StripPixels(window, kVisited), normal = StripPixels(window, kNormal);
    EXPECT_EQ(visited > 100, c.visited) << c.name << ": " << visited << " visited pixels";
    EXPECT_EQ(normal > 100, !c.visited) << c.name << ": " << normal << " normal pixels";
    X("xdotool key Escape");
    const Ended ended = game.Wait(5s);
    EXPECT_EQ(ended.status, 0) << c.name << ": " << ended.errors;
  }
}

// The opener runs until the test creates "go": 200 quick clicks meanwhile
// start no further opener, the strip stays normal until it ends, and turns
// visited once it has ended well.
TEST_F(LinkStrip, OneOpenerAtATime) {
  const fs::path go = TestRoot() / "go";
  fs::remove(go);
  const fs::path bin =
      Openers("opener-slow", "while [ ! -e " + go.string() + " ]; do /bin/sleep 0.05; done");
  const fs::path folder = FreshFolder("game-opener-slow");
  Game game(folder, {"SDL_VIDEODRIVER"}, WithPath(bin));
  const std::string window = FocusedWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Velkaro appeared";
  Click(window, 200);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(LinesIn(bin / "started"), 1);
  EXPECT_GT(StripPixels(window, kNormal), 100) << "not visited while the opener runs";
  X("xdotool key --delay 50 F2 space");  // the game goes on meanwhile
  EXPECT_TRUE(game.Running());
  std::ofstream(go).put('\n');
  std::this_thread::sleep_for(1s);
  EXPECT_GT(StripPixels(window, kVisited), 100) << "visited once the opener ended with 0";
  Click(window, 1);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(LinesIn(bin / "started"), 2) << "a click after the end starts a new opener";
  X("xdotool key Escape");
  EXPECT_EQ(game.Wait(5s).status, 0);
}

}  // namespace
}  // namespace velkaro::faults
