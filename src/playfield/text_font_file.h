#pragma once
// A text renderer bound to one font file, for tests and tools that must not
// depend on what fontconfig finds on the machine.

#include <memory>
#include <string>

#include "playfield/text_renderer.h"

namespace velkaro {

// Every typeface name is drawn with the face at `faceIndex` of `path`.
// Nullptr with `error` set when the file is no font or lacks Chinese letters.
std::unique_ptr<TextRenderer> CreateFontTextRendererFromFile(const std::string& path, int faceIndex,
                                                             std::string& error);

}  // namespace velkaro
