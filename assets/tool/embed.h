#pragma once

#include <string>

#include "asset_set.h"

namespace velkaro::assettool {

// The C++ source that implements playfield/builtin_assets.h with the bytes.
std::string EmbedSource(const AssetSet& set);
// Writes `text` to `path` unless the file already holds exactly that.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace velkaro::assettool
