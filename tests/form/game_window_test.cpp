// The game window's contents: key delivery, the link strip under the mouse,
// the tick, and composing the stage with the label and the strip over it.

#include "form/game_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "form/builtin_assets.h"
#include "media/decode/decode.h"
#include "stage/stage_test_support.h"

namespace velkaro {
namespace {

using testing::FakeText;
using testing::MakeTemplate;
using testing::Recorder;
using testing::RecordingSound;
using testing::SolidPicture;

// The client area is 598 x 368. Present reports this single rect after the first frame and after
// InvalidateAll.
constexpr Rect kWhole{0, 0, 598, 368};
// The strip covers y 352 to 367, ending on the window's bottom row, and its 600-pixel width is cut
// to the 598-pixel client area.
constexpr Rect kStripOnScreen{0, 352, 598, 16};  // the strip is 600 wide, clipped

class GameWindowTest : public ::testing::Test {
 protected:
  // Stage events go to the recorder so tests can check that mouse clicks produce no key events.
  void SetUp() override { window.GetStage().SetEvents(&events); }

  // Reads the window's frame row by row using its stride; callers keep x below 598 and y below
  // 368.
  uint32_t Pixel(int x, int y) const { return window.Frame()[y * window.FrameStride() + x]; }

  // The whole window drawn the long way: the stage, then the label and the
  // strip (in the given state) over it.
  std::vector<uint32_t> Reference(bool hovered, bool visited) {
    // Rows are packed at width 598, the same layout Shown copies out of the window's frame, so the
    // two vectors compare pixel for pixel.
    std::vector<uint32_t> frame(598 * 368);
    window.GetStage().Compose(kWhole, frame.data(), 598);
    InstructionLabel label(text);
    LinkStrip strip(text);
    // (10, 360) lies inside the strip's rows 352 to 367, so this fresh strip turns hovered just as
    // the window's does after a MouseMove there.
    if (hovered) strip.PointerAt(10, 360);
    // Opened(false) leaves the strip unvisited and Opened(true) marks it visited, matching the
    // window's strip after LinkOpened.
    strip.Opened(visited);
    label.Draw(frame.data(), 598, kWhole);
    strip.Draw(frame.data(), 598, kWhole);
    return frame;
  }
  std::vector<uint32_t> Shown() const {
    return std::vector<uint32_t>(window.Frame(), window.Frame() + 598 * 368);
  }

  ManualClock clock{1000000};
  RecordingSound sound;
  FakeText text;
  // Members are built in declaration order, so the clock, sound and text exist before the window
  // that is given them.
  GameWindow window{clock, sound, text};
  Recorder events;
};

TEST_F(GameWindowTest, FirstPresentShowsTheWholeWindowThenOnlyWhatChanged) {
  // The first Present repaints everything. A second Present with no change in between reports
  // nothing, and InvalidateAll forces the whole window again.
  EXPECT_EQ(window.Present(), std::vector<Rect>{kWhole});
  EXPECT_EQ(Shown(), Reference(false, false));
  EXPECT_TRUE(window.Present().empty());
  window.InvalidateAll();
  EXPECT_EQ(window.Present(), std::vector<Rect>{kWhole});
}

TEST_F(GameWindowTest, TheBackgroundIsTheBuiltInPictureOnTheFaceColour) {
  window.Present();
  // If decoding fails, or a point lies outside the picture, the face colour shows there. Picture
  // pixels are compared with their top byte masked off.
  PicturePtr background = DecodePicture(assets::Background(), std::nullopt, false);
  for (auto [x, y] : {std::pair{5, 30}, std::pair{300, 100}, std::pair{597, 340}}) {
    uint32_t expected = kFaceColour;
    if (background && x < background->width && y < background->height) {
      expected = background->frames[0].pixels[y * background->width + x] & 0xFFFFFF;
    }
    EXPECT_EQ(Pixel(x, y), expected) << x << "," << y;
  }
}

TEST_F(GameWindowTest, MovedObjectsRepaintTheirOldAndNewPlaces) {
  window.Present();
  Stage& stage = window.GetStage();
  const uint32_t before = Pixel(105, 205);
  Template block = MakeTemplate(SolidPicture(10, 10, 0x123456));
  ObjectId id = stage.CreateObject(block, 100, 200);
  std::vector<Rect> shown = window.Present();
  ASSERT_FALSE(shown.empty());
  Rect covered;
  // The union of the reported rects must contain the whole new 10 x 10 block, even if the rects
  // are split.
  for (const Rect& r : shown) covered = covered.Union(r);
  EXPECT_EQ(covered.Intersect(Rect{100, 200, 10, 10}), (Rect{100, 200, 10, 10}));
  EXPECT_EQ(Pixel(105, 205), 0x123456u);

  // After the move, both the old and the new places must be repainted, and the old place shows the
  // background sampled before the block appeared.
  stage.MoveObject(id, 300, 100);
  shown = window.Present();
  covered = Rect{};
  for (const Rect& r : shown) covered = covered.Union(r);
  EXPECT_FALSE(covered.Intersect(Rect{100, 200, 10, 10}).Empty());
  EXPECT_FALSE(covered.Intersect(Rect{300, 100, 10, 10}).Empty());
  EXPECT_EQ(Pixel(105, 205), before);
  EXPECT_EQ(Pixel(300, 100), 0x123456u);
}

TEST_F(GameWindowTest, TheLabelAndTheStripLieOverTheStage) {
  Stage& stage = window.GetStage();
  Template block = MakeTemplate(SolidPicture(598, 368, 0xFF0000));
  stage.CreateObject(block, 0, 0);
  window.Present();
  EXPECT_EQ(Shown(), Reference(false, false));
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
  EXPECT_EQ(Pixel(289, 1), MakeRgb(0, 136, 255));  // the label's own background
}

TEST_F(GameWindowTest, TheStripShowsHoverAndRepaintsWhenThePointerComesAndGoes) {
  window.Present();
  // A move over the stage leaves the strip unhovered, so nothing needs repainting.
  window.MouseMove(300, 100);
  EXPECT_FALSE(window.PointerOverLink());
  EXPECT_TRUE(window.Present().empty());

  // Entering the strip repaints only the strip's visible rect.
  window.MouseMove(300, 360);
  EXPECT_TRUE(window.PointerOverLink());
  EXPECT_EQ(window.Present(), std::vector<Rect>{kStripOnScreen});
  EXPECT_EQ(Shown(), Reference(true, false));

  window.MouseLeave();
  EXPECT_FALSE(window.PointerOverLink());
  EXPECT_EQ(window.Present(), std::vector<Rect>{kStripOnScreen});
  EXPECT_EQ(Shown(), Reference(false, false));
}

TEST_F(GameWindowTest, OnlyALeftPressOnTheStripOpensTheLink) {
  // Only the left button over the strip returns true. The right button, or a left press on the
  // stage, returns false.
  EXPECT_TRUE(window.MouseDown(true, 300, 360));
  EXPECT_FALSE(window.MouseDown(false, 300, 360));
  EXPECT_FALSE(window.MouseDown(true, 300, 100));
  EXPECT_EQ(window.LinkTarget(), "https://morvane.example/");
  EXPECT_TRUE(events.log.empty());  // a click is no key and moves no focus
}

TEST_F(GameWindowTest, TheStripIsVisitedOnlyAfterTheLinkOpened) {
  window.Present();
  // A failed opening changes nothing on screen. Only a successful one repaints the strip in its
  // visited state.
  window.LinkOpened(false);
  window.Present();
  EXPECT_EQ(Shown(), Reference(false, false));
  window.LinkOpened(true);
  EXPECT_EQ(window.Present(), std::vector<Rect>{kStripOnScreen});
  EXPECT_EQ(Shown(), Reference(false, true));
}

TEST_F(GameWindowTest, TicksMoveTheStageAndCallForARepaintEvery100Ms) {
  Stage& stage = window.GetStage();
  ObjectId id = stage.CreateObject(MakeTemplate(SolidPicture(4, 4)), 50, 100);
  AdvanceParams advance;
  advance.step = 2;
  advance.interval = 10;
  stage.AutoAdvance(id, advance);
  window.Present();
  EXPECT_FALSE(window.RepaintDue());
  // 21 ticks of 5 ms make 105 ms. At a 10 ms interval the object takes about ten 2-pixel steps
  // upward, so its top lands between 78 and 100, and the 100 ms repaint mark is crossed.
  for (int i = 0; i < 21; ++i) {
    clock.Advance(5);
    window.Tick(HeldKeys{});
  }
  EXPECT_GT(stage.GetTop(id), 100 - 2 * 11);
  EXPECT_LT(stage.GetTop(id), 100);
  EXPECT_TRUE(window.RepaintDue());
  EXPECT_FALSE(window.Present().empty());
  // Present clears the pending repaint.
  EXPECT_FALSE(window.RepaintDue());
}

TEST(Branding, TitleNamesTheGameAndTheAddress) {
  EXPECT_EQ(WindowTitle(),
            "Velkaro-单机版    更多游戏请访问≮Morvane游戏社区https://morvane.example/≯");
}

}  // namespace
}  // namespace velkaro
