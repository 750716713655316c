// The asset tool. Run by the build:
//   velkaro_asset_tool build <assets dir> <output dir>
//     writes builtin_assets_data.cpp and every asset as a file of its own;
//   velkaro_asset_tool preview <assets dir> <picture.png>
//     writes a contact sheet of every picture at 4x for a person to look at;
//     VELKARO_PREVIEW_ONLY=ship (or mine, submarine3, icon, scene, changes,
//     timeline...) limits it,
//     VELKARO_PREVIEW_SCALE=8 enlarges it.
#include <cstdio>
#include <cstdlib>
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
      const char* only = std::getenv("VELKARO_PREVIEW_ONLY");
      const char* scale = std::getenv("VELKARO_PREVIEW_SCALE");
      Bytes png = EncodePng(
          DrawPreview(set, assets + "/before", only ? only : "", scale ? std::atoi(scale) : 4));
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
