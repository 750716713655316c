#pragma once
// The hidden animation objects on the game window from which every stage
// object is made. Each builds its own picture from its text or picture bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "playfield/picture.h"
#include "playfield/picture_settings.h"
#include "playfield/sound.h"
#include "playfield/text_renderer.h"

namespace velkaro {

struct Template {
  std::string name;  // form name, e.g. "动画物体_轮船"
  int formLeft = 0, formTop = 0, boxWidth = 0, boxHeight = 0;

  std::string text;
  std::optional<FontSpec> font;
  Rgb textColor = 0x000000;
  SoundBytes picture;  // picture bytes, may be null
  bool autoGetTransColor = false;
  std::optional<Rgb> transparentColor;
  bool playGif = false;
  int gifDelay = 0;
  int gifAutoDestroy = 0;
  PictureSettings look;  // TurnType, RotateFollow, angle, zoom, TrendColor/Depth, light
  int alpha = 0;
  int layer = 0;
  int existTime = 0;
  SoundBytes createSound, destroySound, collidedSound;
  bool collideAllowed = false;
  int type = 0;

  // The template's own picture: the rendered text, else the decoded bytes, else none.
  PicturePtr builtPicture;

  void BuildPicture(TextRenderer& text);
  // Writing `text` renders the picture anew at once.
  void SetText(std::string newText, TextRenderer& renderer);
};

enum class TemplateId {
  kShip,          // 动画物体_轮船
  kMine,          // 动画物体_水雷
  kSubmarine,     // 动画物体_敌人潜艇
  kBullet,        // 动画物体_敌人子弹
  kMissile,       // 动画物体_敌人导弹
  kExplosion,     // 动画物体_爆炸
  kBanner,        // 动画物体_开始文字
  kScoreCaption,  // 动画物体1
  kKillCaption,   // 动画物体2
  kScoreCounter,  // 动画物体_得分
  kKillCounter,   // 动画物体_消灭
  kCount
};

// The eleven templates of the game window, loaded with their settings and pictures.
class Templates {
 public:
  explicit Templates(TextRenderer& text);
  Template& operator[](TemplateId id) { return all_[static_cast<size_t>(id)]; }
  const Template& operator[](TemplateId id) const { return all_[static_cast<size_t>(id)]; }
  TextRenderer& Text() { return text_; }
  // The template with this form name, e.g. "动画物体_爆炸"; nullptr if none.
  const Template* Find(std::string_view name) const;

 private:
  TextRenderer& text_;
  std::array<Template, static_cast<size_t>(TemplateId::kCount)> all_;
};

// Size of a template's current picture (not its form box); 0 without one.
int TemplateWidth(const Template& t);
int TemplateHeight(const Template& t);

}  // namespace velkaro
