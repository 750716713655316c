#pragma once

#include <string>

#include "asset_set.h"

namespace velkaro::assettool {

// The C++ source that implements form/builtin_assets.h with the bytes.
std::string EmbedSource(const AssetSet& set);
// Writes `text` to `path`, replacing what was there.
void WriteFile(const std::string& path, const std::string& text);

}  // namespace velkaro::assettool
