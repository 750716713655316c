#pragma once
// The real text renderer: FreeType drawing a Song/Ming face's embedded
// bitmaps, the face found through fontconfig or given as a file.

#include <memory>
#include <string>
#include <string_view>

#include "media/text/text_renderer.h"

namespace velkaro {

// The real renderer: a Song/Ming face found through fontconfig, drawn with
// FreeType from its embedded bitmaps. On failure returns nullptr and puts one
// line for the user into `error` (what is missing and how to install it).
std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string& error);
// The same, with a face that shows every character of `mustShow` (all the
// texts the caller will draw); the line in `error` names what the nearest
// installed face lacks when none shows them all.
std::unique_ptr<TextRenderer> CreateFontTextRenderer(std::string_view mustShow, std::string& error);

// Bound to one font file, for tests and tools that must not depend on what
// fontconfig finds on the machine.
// Every typeface name is drawn with the face at `faceIndex` of `path`.
// Nullptr with `error` set when the file is no font or lacks Chinese letters.
std::unique_ptr<TextRenderer> CreateFontTextRendererFromFile(const std::string& path, int faceIndex,
                                                             std::string& error);

}  // namespace velkaro
