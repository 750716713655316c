// The asset tool. Run by the build:
//   velkaro_asset_tool build <assets dir> <output dir>
//     writes builtin_assets_data.cpp and every asset as a file of its own;
//   velkaro_asset_tool preview <assets dir> <picture.png>
//     writes a contact sheet of every picture at 4x for a person to look at.
#include <cstdio>
#include <exception>
#include <string>

#include "asset_set.h"
#include "embed.h"
#include "preview.h"

using namespace velkaro::assettool;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s build|preview <assets dir> <output>\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1], assets = argv[2], output = argv[3];
  try {
    AssetSet set = BuildAssets(assets);
    if (mode == "build") {
      for (const auto& file : set.files)
        WriteFile(output + "/" + file.fileName, std::string(file.bytes.begin(), file.bytes.end()));
      WriteFile(output + "/builtin_assets_data.cpp", EmbedSource(set));
    } else if (mode == "preview") {
      Bytes png = EncodePng(DrawPreview(set));
      WriteFile(output, std::string(png.begin(), png.end()));
      PrintSummary(set);
    } else {
      std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velkaro_asset_tool: %s\n", e.what());
    return 1;
  }
  return 0;
}
