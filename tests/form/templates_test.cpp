/*
 * Checks that the Templates table, built over the real font renderer, carries each form object's
 * name, position, box size, picture bytes and flags. Text templates take their size from the
 * rendered text rather than from their box on the form, and sprite pictures are decoded with their
 * top-left colour as the transparent key. SetUp creates the renderer before the table. Each test
 * reads entries by TemplateId through operator[], and SetText renders again through the table's
 * Text() renderer.
 */
#include "form/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "form/builtin_assets.h"
#include "media/text/font_text_renderer.h"

namespace velkaro {
namespace {

class TemplatesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The ASSERT stops the test if no font renderer can be created, so templates_ is built only
    // over a working renderer.
    renderer_ = CreateFontTextRenderer(error);
    ASSERT_NE(renderer_, nullptr) << error;
    templates_ = std::make_unique<Templates>(*renderer_);
  }
  // Declared before templates_, so it is destroyed after the table it was given.
  std::unique_ptr<TextRenderer> renderer_;
  std::unique_ptr<Templates> templates_;
};

// A null byte holder matches only an empty expectation, as for the submarine. Otherwise the
// four-iterator std::equal requires equal lengths and every byte to match.
bool SameBytes(const SharedBytes& held, std::span<const uint8_t> expected) {
  if (!held) return expected.empty();
  return std::equal(held->begin(), held->end(), expected.begin(), expected.end());
}

struct SpriteRow {
  TemplateId id;
  const char* name;
  int left, top, boxW, boxH;
  // A function, not a span, so each asset's bytes are fetched when the row is checked.
  std::span<const uint8_t> (*bytes)();
  bool rotateFollow, collideAllowed;
  int gifAutoDestroy;
};

std::span<const uint8_t> NoBytes() {
  return {};
}

TEST_F(TemplatesTest, SpritesCarryTheFormSettings) {
  // The explosion alone has rotateFollow and collisions off and destroys itself after playing its
  // animation once.
  const SpriteRow rows[] = {
      {TemplateId::kShip, "动画物体_轮船", 267, 24, 64, 32, assets::Ship, true, true, 0},
      {TemplateId::kMine, "动画物体_水雷", 267, 0, 15, 15, assets::Mine, true, true, 0},
      {TemplateId::kSubmarine, "动画物体_敌人潜艇", 40, 176, 64, 20, NoBytes, true, true, 0},
      {TemplateId::kBullet, "动画物体_敌人子弹", 64, 46, 11, 11, assets::Bullet, true, true, 0},
      {TemplateId::kMissile, "动画物体_敌人导弹", 112, 328, 15, 15, assets::Missile, true, true, 0},
      {TemplateId::kExplosion, "动画物体_爆炸", 312, 144, 63, 62, assets::Explosion, false, false,
       1},
  };
  for (const auto& row : rows) {
    const Template& t = (*templates_)[row.id];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(t.name, row.name);
    EXPECT_EQ((std::array{t.formLeft, t.formTop, t.boxWidth, t.boxHeight}),
              (std::array{row.left, row.top, row.boxW, row.boxH}));
    EXPECT_TRUE(SameBytes(t.picture, row.bytes()));
    EXPECT_TRUE(t.text.empty());
    EXPECT_TRUE(t.autoGetTransColor);
    EXPECT_TRUE(t.playGif);
    EXPECT_EQ(t.look.rotateFollow, row.rotateFollow);
    EXPECT_EQ(t.collideAllowed, row.collideAllowed);
    EXPECT_EQ(t.gifAutoDestroy, row.gifAutoDestroy);
    // Everything else keeps its default.
    EXPECT_EQ(t.look.angle, 0);
    EXPECT_EQ(t.look.zoom, 1000);
    EXPECT_EQ(t.look.turnType, 0);
    EXPECT_EQ(t.look.trendDepth, 0);
    EXPECT_EQ(t.look.trendColor, 0xFFFFFFu);
    EXPECT_EQ(t.look.light, 0);
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(t.layer, 0);
    EXPECT_EQ(t.existTime, 0);
    EXPECT_EQ(t.gifDelay, 0);
    EXPECT_EQ(t.alpha, 0);
    EXPECT_EQ(t.destroySound, nullptr);
    EXPECT_EQ(t.collidedSound, nullptr);
  }
  // The submarine keys out white but has no built picture, so its template measures 0 x 0.
  const Template& sub = (*templates_)[TemplateId::kSubmarine];
  EXPECT_EQ(sub.transparentColor, std::optional<Rgb>(0xFFFFFF));
  EXPECT_EQ(sub.builtPicture, nullptr) << "the game gives each submarine its own picture";
  EXPECT_EQ(TemplateWidth(sub), 0);
  EXPECT_EQ(TemplateHeight(sub), 0);
  EXPECT_FALSE((*templates_)[TemplateId::kShip].transparentColor.has_value());
  // Only the explosion carries a creation sound, the built-in explosion wave; the ship has none.
  EXPECT_TRUE(
      SameBytes((*templates_)[TemplateId::kExplosion].createSound, assets::ExplosionSound()));
  EXPECT_EQ((*templates_)[TemplateId::kShip].createSound, nullptr);
}

struct TextRow {
  TemplateId id;
  const char* name;
  int left, top, boxW, boxH;
  const char* text;
  Rgb colour;
  int height, weight;
};

TEST_F(TemplatesTest, TextTemplatesShowTheirTextsInTheirFonts) {
  // Captions are black at normal weight 400. The counters are red at bold weight 700, and the
  // banner is red at height 16.
  const TextRow rows[] = {
      {TemplateId::kBanner, "动画物体_开始文字", 187, 167, 224, 26, "按下F2键开始游戏", 0xFF0000,
       16, 400},
      {TemplateId::kScoreCaption, "动画物体1", 2, 6, 42, 18, "得分：", 0x000000, 12, 400},
      {TemplateId::kKillCaption, "动画物体2", 2, 28, 42, 18, "消灭：", 0x000000, 12, 400},
      {TemplateId::kScoreCounter, "动画物体_得分", 48, 6, 64, 18, "00000000", 0xFF0000, 12, 700},
      {TemplateId::kKillCounter, "动画物体_消灭", 48, 28, 64, 18, "00000000", 0xFF0000, 12, 700},
  };
  for (const auto& row : rows) {
    const Template& t = (*templates_)[row.id];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(t.name, row.name);
    EXPECT_EQ((std::array{t.formLeft, t.formTop, t.boxWidth, t.boxHeight}),
              (std::array{row.left, row.top, row.boxW, row.boxH}));
    EXPECT_EQ(t.text, row.text);
    EXPECT_EQ(t.textColor, row.colour);
    ASSERT_TRUE(t.font.has_value());
    // Every text template uses the same font face and differs only in pixel height and weight.
    EXPECT_EQ(*t.font, (FontSpec{"宋体", row.height, row.weight}));
    EXPECT_EQ(t.picture, nullptr);
    EXPECT_FALSE(t.collideAllowed);
    EXPECT_FALSE(t.playGif);
    EXPECT_FALSE(t.autoGetTransColor);
    // The template measures its rendered text, not its box on the form.
    const PicturePtr expected = renderer_->Render(row.text, t.font, row.colour);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(TemplateWidth(t), expected->width);
    EXPECT_EQ(TemplateHeight(t), expected->height);
    // The rendered height equals the font height: 16 for the banner and 12 for the rest.
    EXPECT_EQ(TemplateHeight(t), row.height);
  }
}

TEST_F(TemplatesTest, WritingTheBannerTextRendersItAnewAtOnce) {
  Template& banner = (*templates_)[TemplateId::kBanner];
  const int before = TemplateWidth(banner);
  const std::string longer = "游戏结束，按下F2键开始游戏-更多游戏请访问https://example.org/";
  // SetText renders through the table's renderer immediately, so the width follows the longer text
  // while the height stays 16.
  banner.SetText(longer, templates_->Text());
  EXPECT_EQ(banner.text, longer);
  EXPECT_EQ(TemplateWidth(banner), renderer_->Render(longer, banner.font, 0xFF0000)->width);
  EXPECT_GT(TemplateWidth(banner), before);
  EXPECT_EQ(TemplateHeight(banner), 16);

  banner.SetText("", templates_->Text());
  EXPECT_EQ(TemplateWidth(banner), 0) << "an empty text gives no picture";
  EXPECT_EQ(TemplateHeight(banner), 0);
}

TEST_F(TemplatesTest, TextWinsOverPictureBytes) {
  // A copy, so the shared table's ship is left as it was. The ship has picture bytes, yet the
  // text's picture decides the size, rendered with no font in black.
  Template t = (*templates_)[TemplateId::kShip];
  t.SetText("轮船", templates_->Text());
  const PicturePtr text = renderer_->Render("轮船", std::nullopt, 0x000000);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(TemplateWidth(t), text->width);
  EXPECT_EQ(TemplateHeight(t), text->height);
}

TEST_F(TemplatesTest, SpritePicturesAreDecodedWithTheirTopLeftColourTransparent) {
  const struct {
    TemplateId id;
    int width, height, frames, displayMs;
  } rows[] = {
      {TemplateId::kShip, 64, 32, 1, 0},         {TemplateId::kMine, 15, 15, 4, 100},
      {TemplateId::kBullet, 11, 11, 1, 0},       {TemplateId::kMissile, 15, 15, 1, 0},
      {TemplateId::kExplosion, 62, 63, 15, 100},
  };
  for (const auto& row : rows) {
    const Template& t = (*templates_)[row.id];
    SCOPED_TRACE(t.name);
    ASSERT_NE(t.builtPicture, nullptr);
    EXPECT_EQ(TemplateWidth(t), row.width);
    EXPECT_EQ(TemplateHeight(t), row.height);
    ASSERT_EQ(t.builtPicture->frames.size(), static_cast<size_t>(row.frames));
    for (const Frame& f : t.builtPicture->frames) {
      if (row.frames > 1) {
        EXPECT_EQ(f.displayMs, row.displayMs);
      }
      ASSERT_TRUE(f.transparentColour.has_value());
      // The key is each frame's first, top-left pixel with the top byte masked off.
      EXPECT_EQ(*f.transparentColour, f.pixels[0] & 0xFFFFFFu);
    }
  }
  // The explosion's box on the form is 63 x 62; its picture decides.
  const Template& explosion = (*templates_)[TemplateId::kExplosion];
  EXPECT_EQ(explosion.boxWidth, 63);
  // The decoded picture is 62 wide even though the form box is 63, and the template measures the
  // picture.
  EXPECT_EQ(TemplateWidth(explosion), 62);
}

}  // namespace
}  // namespace velkaro
