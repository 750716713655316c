#pragma once
// Texts become pictures: letters in one flat colour on a key colour that is
// the picture's transparent colour (black behind white text, white otherwise).

#include <optional>
#include <string>
#include <string_view>

#include "media/picture.h"

namespace velkaro {

struct FontSpec {
  std::string face = "宋体";  // UTF-8
  int height = 12;            // character height in pixels
  int weight = 400;           // 700 and above is bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;
  bool operator==(const FontSpec&) const = default;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // nullptr for an empty text. `font` absent means the default dialog font.
  virtual PicturePtr Render(std::string_view utf8, const std::optional<FontSpec>& font,
                            Rgb colour) = 0;
};

}  // namespace velkaro
