#include "form/window_controls.h"

#include <gtest/gtest.h>

#include "media/text/font_text_renderer.h"

namespace velkaro {

namespace {

constexpr uint32_t kUntouched = 0x123456;
constexpr Rgb kFace = 0xF0F0F0, kBlue = 0x0000FF, kHover = 0x0A246A, kVisited = 0x800000;

// Renders every text as a 100 x 10 block in the text colour whose first
// column is the key colour, and remembers what it was asked.
class BlockText : public TextRenderer {
 public:
  PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                    Rgb colour) override {
    texts.emplace_back(utf8);
    defaultFont = defaultFont && !font;
    auto p = std::make_shared<Picture>();
    p->width = 100, p->height = 10;
    Frame f;
    const Rgb key = colour == 0xFFFFFF ? 0 : 0xFFFFFF;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 100; ++x) f.pixels.push_back(x == 0 ? key : colour);
    f.transparentColour = key;
    p->frames.push_back(std::move(f));
    p->Finish();
    return p;
  }
  std::vector<std::string> texts;
  bool defaultFont = true;
};

// A client-area frame with two spare columns on the right that nothing may touch.
struct Screen {
  static constexpr int kStride = 600;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kStride * 368, kUntouched);
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * kStride + x]; }
};

const Rect kEverything{0, 0, 600, 368};

}  // namespace

TEST(InstructionLabel, DrawsItsTextLeftAlignedAndCentredOnBlue) {
  BlockText text;
  InstructionLabel label(text);
  ASSERT_EQ(text.texts, std::vector<std::string>{"方向控制键：← → 扔炸弹：空格"});
  EXPECT_TRUE(text.defaultFont);
  Screen screen;
  label.Draw(screen.pixels.data(), Screen::kStride, kEverything);
  const Rgb blue = 0x0088FF;
  struct Sample {
    int x, y;
    uint32_t colour;
  };
  const Sample samples[] = {
      {288, 0, blue},       {559, 15, blue},      // the corners of the label
      {289, 3, 0x000000},   {387, 12, 0x000000},  // the text block, rows 3 to 12
      {288, 5, blue},                             // its key-coloured column shows the background
      {289, 2, blue},       {289, 13, blue},      {388, 5, blue},
      {287, 0, kUntouched}, {560, 0, kUntouched}, {300, 16, kUntouched},
  };
  for (const Sample& s : samples) EXPECT_EQ(screen.At(s.x, s.y), s.colour) << s.x << "," << s.y;
}

TEST(LinkStrip, HoverAndVisitedColours) {
  BlockText text;
  LinkStrip strip(text);
  EXPECT_EQ(text.texts.front(), LinkCaption());
  EXPECT_EQ(strip.Target(), kPublisherAddress);
  enum Action { kMove, kOpenFailed, kOpenSucceeded };
  struct Step {
    Action action;
    int x, y;
    bool changed, hovered, visited;
    Rgb colour;
  };
  const Step steps[] = {
      {kMove, 10, 100, false, false, false, kBlue},
      {kMove, 10, 360, true, true, false, kHover},   // enters
      {kMove, 20, 367, false, true, false, kHover},  // moves within
      {kOpenFailed, 0, 0, false, true, false, kHover},
      {kMove, 10, 351, true, false, false, kBlue},  // leaves over the top edge
      {kMove, 597, 352, true, true, false, kHover},
      {kOpenSucceeded, 0, 0, false, true, true, kHover},  // hover wins over visited
      {kMove, 598, 360, true, false, true, kVisited},     // past the client area's edge
      {kOpenFailed, 0, 0, false, false, true, kVisited},  // visited stays
  };
  for (const Step& s : steps) {
    bool changed = false;
    if (s.action == kMove)
      changed = strip.PointerAt(s.x, s.y);
    else
      strip.Opened(s.action == kOpenSucceeded);
    EXPECT_EQ(changed, s.changed) << s.x << "," << s.y;
    EXPECT_EQ(strip.Hovered(), s.hovered);
    EXPECT_EQ(strip.Visited(), s.visited);
    Screen screen;
    strip.Draw(screen.pixels.data(), Screen::kStride, kEverything);
    // The 100 x 10 caption is centred: left (600 - 100) / 2, top 352 + 3.
    EXPECT_EQ(screen.At(251, 355), s.colour);
    EXPECT_EQ(screen.At(349, 364), s.colour);
    EXPECT_EQ(screen.At(250, 360), kFace);
    EXPECT_EQ(screen.At(300, 354), kFace);
    EXPECT_EQ(screen.At(0, 352), kFace);
  }
}

TEST(LinkStrip, PressesCountOnlyOnTheVisibleStrip) {
  BlockText text;
  LinkStrip strip(text);
  EXPECT_TRUE(strip.Pressed(0, 352));
  EXPECT_TRUE(strip.Pressed(597, 367));
  for (auto [x, y] : {std::pair{10, 351}, {598, 360}, {599, 360}, {300, 368}, {-1, 360}})
    EXPECT_FALSE(strip.Pressed(x, y)) << x << "," << y;
}

TEST(LinkStrip, DrawsOnlyInsideTheClipAndTheClientArea) {
  BlockText text;
  LinkStrip strip(text);
  Screen whole;
  strip.Draw(whole.pixels.data(), Screen::kStride, kEverything);
  for (int y = 352; y < 368; ++y) {
    EXPECT_EQ(whole.At(597, y), kFace);
    EXPECT_EQ(whole.At(598, y), kUntouched);  // the strip is 600 wide, the window 598
    EXPECT_EQ(whole.At(599, y), kUntouched);
  }
  Screen part;
  const Rect clip{240, 350, 20, 8};
  strip.Draw(part.pixels.data(), Screen::kStride, clip);
  for (int y = 340; y < 368; ++y)
    for (int x = 230; x < 270; ++x) {
      const bool inside = x >= 240 && x < 260 && y >= 352 && y < 358;
      ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : kUntouched) << x << "," << y;
    }
}

TEST(WindowControls, RealFaceDrawsTheLettersInTheirColours) {
  std::string error;
  auto text = CreateFontTextRenderer(error);
  ASSERT_TRUE(text) << error;
  InstructionLabel label(*text);
  LinkStrip strip(*text);
  Screen screen;
  label.Draw(screen.pixels.data(), Screen::kStride, kEverything);
  strip.Draw(screen.pixels.data(), Screen::kStride, kEverything);
  int black = 0, blue = 0, other = 0;
  for (int y = 0; y < 368; ++y)
    for (int x = 0; x < 598; ++x) {
      const uint32_t c = screen.At(x, y);
      black += c == 0x000000 && y < 16;
      blue += c == kBlue && y >= 352;
      other += c != 0x000000 && c != 0x0088FF && c != kBlue && c != kFace && c != kUntouched;
    }
  EXPECT_GT(black, 200);
  EXPECT_GT(blue, 500);
  EXPECT_EQ(other, 0);  // no smoothing: only the four colours appear
  // The 12-pixel line is centred in the 16-pixel label: its top and bottom rows stay blue.
  for (int x = 288; x < 560; ++x) {
    EXPECT_EQ(screen.At(x, 0), 0x0088FFu);
    EXPECT_EQ(screen.At(x, 15), 0x0088FFu);
  }
}

}  // namespace velkaro
