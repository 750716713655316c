#pragma once
// The eleven hidden animation objects of the game window from which every
// stage object is made.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "media/text/text_renderer.h"
#include "stage/template.h"

namespace velkaro {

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
// The texts the text templates start with.
std::vector<std::string> TemplateTexts();

class Templates {
 public:
  explicit Templates(TextRenderer& text);
  Template& operator[](TemplateId id) { return all_[static_cast<size_t>(id)]; }
  const Template& operator[](TemplateId id) const { return all_[static_cast<size_t>(id)]; }
  TextRenderer& Text() { return text_; }

 private:
  TextRenderer& text_;
  std::array<Template, static_cast<size_t>(TemplateId::kCount)> all_;
};

}  // namespace velkaro
