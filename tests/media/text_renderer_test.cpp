#include "media/text/text_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "media/text/font_face.h"
#include "media/text/font_text_renderer.h"

namespace velkaro {

namespace {

const FontSpec kSong12{"宋体", 12, 400};
const FontSpec kSong12Bold{"宋体", 12, 700};
const FontSpec kSong16{"宋体", 16, 400};

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = CreateFontTextRenderer(error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  PicturePtr Render(std::string_view text, const std::optional<FontSpec>& font = kSong12,
                    Rgb colour = 0x000000) {
    PicturePtr p = renderer->Render(text, font, colour);
    EXPECT_NE(p, nullptr) << text;
    return p;
  }
  std::string error;
  std::unique_ptr<TextRenderer> renderer;
};

std::set<uint32_t> Colours(const Picture& p) {
  return {p.frames[0].pixels.begin(), p.frames[0].pixels.end()};
}

int Ink(const Picture& p) {
  int n = 0;
  for (uint32_t px : p.frames[0].pixels) n += px != *p.frames[0].transparentColour;
  return n;
}

}  // namespace

TEST_F(TextRendererTest, KeyColourIsBlackBehindWhiteAndWhiteBehindTheRest) {
  struct Case {
    Rgb text, key;
  };
  const Case cases[] = {{0xFFFFFF, 0x000000},
                        {0x000000, 0xFFFFFF},
                        {0xFF0000, 0xFFFFFF},
                        {0xFEFFFF, 0xFFFFFF},
                        {0x0A246A, 0xFFFFFF}};
  for (const Case& c : cases) {
    PicturePtr p = Render("得分：", kSong12, c.text);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->frames.size(), 1u);
    const Frame& f = p->frames[0];
    EXPECT_EQ(f.transparentColour, c.key);
    EXPECT_EQ(f.displayMs, 0);
    // Flat letters: only the key and the text colour, and the letters are solid.
    EXPECT_EQ(Colours(*p), (std::set<uint32_t>{c.key, c.text})) << std::hex << c.text;
    EXPECT_TRUE(f.anySolid);
    EXPECT_FALSE(f.anyPartial);
  }
}

TEST_F(TextRendererTest, SizesFollowTheSongCells) {
  struct Case {
    std::string_view text;
    FontSpec font;
    int width, height;
  };
  const Case cases[] = {
      {"得分：", kSong12, 36, 12},
      {"00000000", kSong12, 48, 12},
      {"00000000", kSong12Bold, 56, 12},  // one more column per bold letter
      {"按下F2键开始游戏", kSong16, 128, 16},
  };
  for (const Case& c : cases) {
    PicturePtr p = Render(c.text, c.font, 0xFF0000);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, c.width) << c.text;
    EXPECT_EQ(p->height, c.height) << c.text;
  }
}

TEST_F(TextRendererTest, LinesStackWithTwoPixelsBetween) {
  PicturePtr first = Render("得分："), second = Render("消灭12");
  PicturePtr both = Render("得分：\n消灭12");
  ASSERT_TRUE(first && second && both);
  EXPECT_EQ(both->width, std::max(first->width, second->width));
  EXPECT_EQ(both->height, first->height + 2 + second->height);
  // Each line is drawn from the left edge at its own top, the gap left empty.
  const int w = both->width;
  for (int y = 0; y < both->height; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t got = both->frames[0].pixels[static_cast<size_t>(y) * w + x];
      const Picture* line = y < first->height ? first.get() : second.get();
      int ly = y < first->height ? y : y - first->height - 2;
      uint32_t want = 0xFFFFFF;
      if (ly >= 0 && x < line->width) want = line->frames[0].pixels[ly * line->width + x];
      ASSERT_EQ(got, want) << "at " << x << "," << y;
    }
}

TEST_F(TextRendererTest, LineEndingsAndEmptyTexts) {
  PicturePtr plain = Render("得分\n消灭");
  PicturePtr crlf = Render("得分\r\n消灭");
  PicturePtr trailing = Render("得分\n消灭\n");
  ASSERT_TRUE(plain && crlf && trailing);
  EXPECT_EQ(crlf->frames[0].pixels, plain->frames[0].pixels);
  EXPECT_EQ(trailing->height, plain->height);
  EXPECT_EQ(Render("得分\n")->height, 12);
  EXPECT_EQ(renderer->Render("", kSong12, 0), nullptr);
  // A text of nothing but a line feed has one empty line: nothing to show.
  EXPECT_EQ(renderer->Render("\n", kSong12, 0), nullptr);
}

TEST_F(TextRendererTest, BoldStrokesAreDoubled) {
  PicturePtr regular = Render("00000000", kSong12, 0xFF0000);
  PicturePtr bold = Render("00000000", kSong12Bold, 0xFF0000);
  ASSERT_TRUE(regular && bold);
  EXPECT_GT(bold->width, regular->width);
  EXPECT_GT(Ink(*bold), Ink(*regular));
  // Every inked pixel of the first regular letter is inked in the bold one,
  // and so is the pixel to its right.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 6; ++x) {
      if (regular->frames[0].pixels[y * regular->width + x] != 0xFF0000) continue;
      EXPECT_EQ(bold->frames[0].pixels[y * bold->width + x], 0xFF0000u);
      EXPECT_EQ(bold->frames[0].pixels[y * bold->width + x + 1], 0xFF0000u);
    }
}

TEST_F(TextRendererTest, NoFontMeansTheSongFaceAt12Pixels) {
  PicturePtr fallback = renderer->Render("方向控制键：← →", std::nullopt, 0);
  PicturePtr song = Render("方向控制键：← →");
  ASSERT_TRUE(fallback && song);
  EXPECT_EQ(fallback->height, 12);
  EXPECT_EQ(fallback->frames[0].pixels, song->frames[0].pixels);
  // The arrows are in the face: they leave ink in their cells.
  EXPECT_GT(Ink(*Render("←")), 4);
}

TEST_F(TextRendererTest, SameTextShareOnePictureWhileHeld) {
  PicturePtr a = Render("00000010", kSong12Bold, 0xFF0000);
  PicturePtr b = Render("00000010", kSong12Bold, 0xFF0000);
  EXPECT_EQ(a, b);
  EXPECT_NE(Render("00000010", kSong12Bold, 0xFE0000), a);
  EXPECT_NE(Render("00000010", kSong12, 0xFF0000), a);
}

TEST(TextRendererFromFile, RendersLikeTheFaceFontconfigFinds) {
  std::optional<FontLocation> where = FindChineseFace("宋体");
  ASSERT_TRUE(where) << "no Chinese face installed";
  std::string error;
  auto fromFile = CreateFontTextRendererFromFile(where->path, where->index, error);
  auto found = CreateFontTextRenderer(error);
  ASSERT_TRUE(fromFile && found) << error;
  PicturePtr a = fromFile->Render("消灭：", kSong12, 0);
  PicturePtr b = found->Render("消灭：", kSong12, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->frames[0].pixels, b->frames[0].pixels);
}

TEST(TextRendererFromFile, ReportsFilesThatAreNoFont) {
  const std::string notFont = ::testing::TempDir() + "velkaro_not_a_font.ttf";
  std::ofstream(notFont) << "this is not a font";
  for (const std::string& path : {notFont, std::string("/nonexistent/uming.ttc")}) {
    std::string error;
    EXPECT_EQ(CreateFontTextRendererFromFile(path, 0, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

// A character no installed face has: the search names the face it would have
// taken and what that face lacks, and the renderer's line says so.
TEST(FaceSearch, NamesTheNearestFaceAndWhatItLacks) {
  const std::u32string needed = U"得分0\U0010FFFD";
  FaceSearch search = FindFaceShowing("宋体", needed);
  EXPECT_FALSE(search.found);
  EXPECT_FALSE(search.nearest.empty());
  EXPECT_EQ(search.missing, U"\U0010FFFD");
  std::string error;
  EXPECT_EQ(CreateFontTextRenderer("得分0\xF4\x8F\xBF\xBD", error), nullptr);
  EXPECT_NE(error.find(search.nearest + " lacks \"\xF4\x8F\xBF\xBD\""), std::string::npos) << error;
  EXPECT_NE(error.find("apt-get install fonts-arphic-uming"), std::string::npos) << error;
}

// Digits and Latin letters as well as Chinese ones: the designed Song face
// shows them all and is taken before any other face with Chinese letters.
TEST(FaceSearch, TakesTheDesignedFaceThatShowsEverything) {
  FaceSearch search = FindFaceShowing("宋体", U"得分：00000010 Velkaro-单机版（）≮≯←→");
  ASSERT_TRUE(search.found) << search.nearest << " lacks some";
  EXPECT_NE(search.found->path.find("uming"), std::string::npos) << search.found->path;
  EXPECT_EQ(FindChineseFace("宋体")->path, search.found->path);
}

}  // namespace velkaro
