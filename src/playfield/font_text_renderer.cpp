// Placeholder: replaced by the FreeType renderer.
#include "playfield/text_renderer.h"

namespace velkaro {
std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string& error) {
  error = "velkaro: text rendering is not built yet";
  return nullptr;
}
}  // namespace velkaro
