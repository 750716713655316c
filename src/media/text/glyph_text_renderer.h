#pragma once
// Laying out and drawing texts from the glyphs of a face, whoever supplies
// them: the same lines, cells, bold strokes and rules on every host.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "media/text/glyph_source.h"
#include "media/text/text_renderer.h"

namespace velkaro {

// The glyphs for a typeface name; nullptr with one line in `error` when
// there are none. The renderer keeps nothing it returns beyond the lookup.
using FaceLookup = std::function<GlyphSource*(const std::string& family, std::string& error)>;

std::unique_ptr<TextRenderer> CreateGlyphTextRenderer(FaceLookup faceFor);

// The font a text is really drawn in: no font is the system's default dialog
// font, the same Song face at 12 pixels; heights are made positive and kept
// within what the renderer draws.
FontSpec EffectiveFont(const std::optional<FontSpec>& font);

}  // namespace velkaro
