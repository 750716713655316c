#pragma once
// A template: a hidden animation object whose settings and picture every
// stage object made from it takes over. It builds its own picture from its
// text or its picture bytes.

#include <optional>
#include <string>

#include "media/picture.h"
#include "media/picture_transform.h"
#include "media/shared_bytes.h"
#include "media/text/text_renderer.h"

namespace velkaro {

struct Template {
  std::string name;  // form name, e.g. "动画物体_轮船"
  int formLeft = 0, formTop = 0, boxWidth = 0, boxHeight = 0;

  std::string text;
  std::optional<FontSpec> font;
  Rgb textColor = 0x000000;
  SharedBytes picture;  // picture bytes, may be null
  bool autoGetTransColor = false;
  std::optional<Rgb> transparentColor;
  bool playGif = false;
  int gifDelay = 0;
  int gifAutoDestroy = 0;
  PictureSettings look;  // TurnType, RotateFollow, angle, zoom, TrendColor/Depth, light
  int alpha = 0;
  int layer = 0;
  int existTime = 0;
  SharedBytes createSound, destroySound, collidedSound;
  bool collideAllowed = false;
  int type = 0;

  // The template's own picture: the rendered text, else the decoded bytes, else none.
  PicturePtr builtPicture;

  void BuildPicture(TextRenderer& text);
  // Writing `text` renders the picture anew at once.
  void SetText(std::string newText, TextRenderer& renderer);
};

// Size of a template's current picture (not its form box); 0 without one.
int TemplateWidth(const Template& t);
int TemplateHeight(const Template& t);

}  // namespace velkaro
