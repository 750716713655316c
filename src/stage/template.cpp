// A template's own picture, built from its text or its picture bytes.
#include "stage/template.h"

#include "media/decode/decode.h"
#include "media/decode/picture_pool.h"

namespace velkaro {

// Text wins over picture bytes: a template with both shows its rendered text. With neither, or
// with empty bytes, builtPicture is cleared, so TemplateWidth and TemplateHeight report 0.
void Template::BuildPicture(TextRenderer& renderer) {
  if (!text.empty()) {
    builtPicture = renderer.Render(text, font, textColor);
  } else if (picture && !picture->empty()) {
    builtPicture = DecodePictureShared(*picture, transparentColor, autoGetTransColor);
  } else {
    builtPicture = nullptr;
  }
}

void Template::SetText(std::string newText, TextRenderer& renderer) {
  // The member is set before rebuilding because BuildPicture reads it.
  text = std::move(newText);
  BuildPicture(renderer);
}

int TemplateWidth(const Template& t) {
  return t.builtPicture ? t.builtPicture->width : 0;
}
int TemplateHeight(const Template& t) {
  return t.builtPicture ? t.builtPicture->height : 0;
}

}  // namespace velkaro
