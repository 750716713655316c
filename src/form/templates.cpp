// The eleven templates of the game window with their form settings.
#include "form/templates.h"

#include <memory>
#include <span>
#include <vector>

#include "form/builtin_assets.h"

namespace velkaro {

namespace {

constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;

SharedBytes Bytes(std::span<const uint8_t> span) {
  if (span.empty()) return nullptr;
  return std::make_shared<const std::vector<uint8_t>>(span.begin(), span.end());
}

// The sprites: picture bytes whose white or black ground is the top-left pixel,
// animated and turned with their angle, taking part in collisions.
Template Sprite(const char* name, int left, int top, int w, int h,
                std::span<const uint8_t> picture) {
  Template t;
  t.name = name;
  t.formLeft = left, t.formTop = top, t.boxWidth = w, t.boxHeight = h;
  t.picture = Bytes(picture);
  t.autoGetTransColor = true;
  t.playGif = true;
  t.look.rotateFollow = true;
  t.collideAllowed = true;
  return t;
}

Template Explosion() {
  Template t = Sprite("动画物体_爆炸", 312, 144, 63, 62, assets::Explosion());
  t.gifAutoDestroy = 1;  // plays once, then removes itself
  t.look.rotateFollow = false;
  t.collideAllowed = false;
  t.createSound = Bytes(assets::ExplosionSound());
  return t;
}

// The texts the text templates start with.
constexpr const char* kStartBanner = "按下F2键开始游戏";
constexpr const char* kScoreCaption = "得分：";
constexpr const char* kKillCaption = "消灭：";
constexpr const char* kCounterStart = "00000000";

Template TextTemplate(const char* name, int left, int top, int w, int h, const char* text,
                      Rgb colour, int height, int weight) {
  Template t;
  t.name = name;
  t.formLeft = left, t.formTop = top, t.boxWidth = w, t.boxHeight = h;
  t.text = text;
  t.textColor = colour;
  t.font = FontSpec{"宋体", height, weight};
  return t;
}

}  // namespace

Templates::Templates(TextRenderer& text) : text_(text) {
  auto& t = all_;
  t[size_t(TemplateId::kShip)] = Sprite("动画物体_轮船", 267, 24, 64, 32, assets::Ship());
  t[size_t(TemplateId::kMine)] = Sprite("动画物体_水雷", 267, 0, 15, 15, assets::Mine());
  // The game gives each submarine its own picture; the template has none.
  t[size_t(TemplateId::kSubmarine)] = Sprite("动画物体_敌人潜艇", 40, 176, 64, 20, {});
  t[size_t(TemplateId::kSubmarine)].transparentColor = kWhite;
  t[size_t(TemplateId::kBullet)] = Sprite("动画物体_敌人子弹", 64, 46, 11, 11, assets::Bullet());
  // Quirk: the missile is a template of the window that no rule ever uses.
  t[size_t(TemplateId::kMissile)] =
      Sprite("动画物体_敌人导弹", 112, 328, 15, 15, assets::Missile());
  t[size_t(TemplateId::kExplosion)] = Explosion();
  t[size_t(TemplateId::kBanner)] =
      TextTemplate("动画物体_开始文字", 187, 167, 224, 26, kStartBanner, kRed, 16, 400);
  t[size_t(TemplateId::kScoreCaption)] =
      TextTemplate("动画物体1", 2, 6, 42, 18, kScoreCaption, kBlack, 12, 400);
  t[size_t(TemplateId::kKillCaption)] =
      TextTemplate("动画物体2", 2, 28, 42, 18, kKillCaption, kBlack, 12, 400);
  t[size_t(TemplateId::kScoreCounter)] =
      TextTemplate("动画物体_得分", 48, 6, 64, 18, kCounterStart, kRed, 12, 700);
  t[size_t(TemplateId::kKillCounter)] =
      TextTemplate("动画物体_消灭", 48, 28, 64, 18, kCounterStart, kRed, 12, 700);
  for (auto& each : all_) each.BuildPicture(text_);
}

std::vector<std::string> TemplateTexts() {
  return {kStartBanner, kScoreCaption, kKillCaption, kCounterStart};
}

}  // namespace velkaro
