// Placeholder: replaced by the eleven templates of the game window.
#include "playfield/templates.h"

namespace velkaro {
void Template::BuildPicture(TextRenderer&) {}
void Template::SetText(std::string newText, TextRenderer& renderer) {
  text = std::move(newText);
  BuildPicture(renderer);
}
Templates::Templates(TextRenderer& text) : text_(text) {}
int TemplateWidth(const Template& t) { return t.builtPicture ? t.builtPicture->width : 0; }
int TemplateHeight(const Template& t) { return t.builtPicture ? t.builtPicture->height : 0; }
}  // namespace velkaro
