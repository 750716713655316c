/*
 * Draws and encodes every built-in asset in a fixed order: background, sprites, submarines,
 * explosion sound, icons and hand cursor. Each step appends the encoded bytes to set.files under
 * the serving function's name and a file name. Most steps also keep the drawn form in pictures,
 * icons, sound or handCursor for the preview. Any failed check throws std::runtime_error.
 */
#include "asset_set.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "art_text.h"
#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kJpegQuality = 97;
constexpr int kSubmarineBlack = 16;

// The background must keep its stated row colours through JPEG coding.
void CheckBackground(const Bytes& jpeg) {
  // The JPEG is decoded again and each pixel is compared with the colour its row was drawn in. A
  // channel more than 4 away, for example red 120 read back as 125, rejects the build.
  RgbaImage decoded = DecodeJpeg(jpeg);
  for (int y = 0; y < decoded.height; ++y) {
    Rgb want = BackgroundRowColour(y);
    for (int x = 0; x < decoded.width; ++x) {
      uint32_t got = decoded.At(x, y);
      int worst =
          std::max({std::abs(RedOf(got) - RedOf(want)), std::abs(GreenOf(got) - GreenOf(want)),
                    std::abs(BlueOf(got) - BlueOf(want))});
      if (worst > 4)
        throw std::runtime_error("background row " + std::to_string(y) + " is off by " +
                                 std::to_string(worst) + " after JPEG coding");
    }
  }
}

void AddSubmarines(AssetSet& set, const std::string& artDir) {
  GifOptions options;
  options.transparentIndex = kSubmarineBlack;
  // Art files exist only for odd members 1, 3, 5 and 7. Each even number is its odd neighbour
  // mirrored, which gives submarines 1 to 8.
  for (int member = 1; member <= 7; member += 2) {
    IndexedPicture left =
        WithBlackAtSixteen(ReadArt(artDir + "/submarine" + std::to_string(member) + ".art"));
    IndexedPicture right = Mirrored(left);
    for (auto [number, picture] : {std::pair{member, &left}, std::pair{member + 1, &right}}) {
      std::string name = "submarine" + std::to_string(number);
      // True marks pure black as see-through in the preview, matching the GIF's transparent index
      // 16.
      set.pictures.push_back({name, *picture, true});
      set.files.push_back(
          {"Submarine" + std::to_string(number), name + ".gif", EncodeGif(*picture, options)});
    }
  }
}

void AddIcons(AssetSet& set, const std::string& artDir) {
  for (int size : kIconSizes) {
    // The sizes a desktop shows small are drawn by hand; from 64 up the
    // drawn shape is sampled, where single pixels matter less than the curve.
    RgbaImage icon = size <= kLargestHandDrawnIcon
                         ? IconFromArt(ReadArt(artDir + "/icon" + std::to_string(size) + ".art"))
                         : DrawIcon(size);
    if (icon.width != size || icon.height != size) throw std::runtime_error("icon size");
    set.files.push_back({"IconPng" + std::to_string(size), "icon-" + std::to_string(size) + ".png",
                         EncodePng(icon)});
    set.icons[size] = std::move(icon);
  }
}

}  // namespace

IndexedPicture WithBlackAtSixteen(const IndexedPicture& art) {
  auto black = std::find(art.palette.begin(), art.palette.end(), Rgb{0});
  if (black == art.palette.end()) throw std::runtime_error("a submarine needs black pixels");
  if (art.palette.size() > 255) throw std::runtime_error("a submarine has too many colours");
  IndexedPicture out = art;
  // Palette slots that no art colour fills stay white.
  out.palette.assign(256, MakeRgb(255, 255, 255));
  std::vector<uint8_t> remap(art.palette.size());
  int next = 0;
  for (size_t i = 0; i < art.palette.size(); ++i) {
    // Index 16 is reserved for black, so the other colours skip it. Palette [red, black, blue]
    // becomes red 0, blue 1 and black 16.
    if (next == kSubmarineBlack) ++next;
    if (art.palette[i] == 0) {
      remap[i] = kSubmarineBlack;
      continue;
    }
    remap[i] = static_cast<uint8_t>(next);
    out.palette[next++] = art.palette[i];
  }
  out.palette[kSubmarineBlack] = 0;
  // Pixels are rewritten through remap so they keep their colours under the new indices.
  for (auto& frame : out.frames)
    for (auto& p : frame.pixels) p = remap[p];
  return out;
}

AssetSet BuildAssets(const std::string& assetsDir) {
  const std::string art = assetsDir + "/art";
  AssetSet set;
  set.background = DrawBackground();
  Bytes jpeg = EncodeJpeg(set.background, kJpegQuality);
  CheckBackground(jpeg);
  set.files.push_back({"Background", "background.jpg", std::move(jpeg)});

  GifOptions still, animated;
  animated.loop = true;
  auto addGif = [&](const std::string& name, const std::string& function, IndexedPicture picture) {
    // Only a multi-frame picture gets the looping block. A still is written without one.
    const GifOptions& options = picture.frames.size() > 1 ? animated : still;
    set.files.push_back({function, name + ".gif", EncodeGif(picture, options)});
    set.pictures.push_back({name, std::move(picture), false});
  };
  addGif("ship", "Ship", ReadArt(art + "/ship.art"));
  addGif("mine", "Mine", ReadArt(art + "/mine.art"));
  addGif("bullet", "Bullet", ReadArt(art + "/bullet.art"));
  IndexedPicture missile = ReadArt(art + "/missile.art");
  // The missile is written as a 4-bit BMP, so its art may have at most 16 colours.
  set.files.push_back({"Missile", "missile.bmp", EncodeBmp4(missile)});
  set.pictures.push_back({"missile", std::move(missile), false});
  addGif("explosion", "Explosion", DrawExplosion());
  AddSubmarines(set, art);

  set.sound = SynthesizeExplosionSound();
  // The samples are written as mono 16-bit PCM at 11025 Hz.
  set.files.push_back({"ExplosionSound", "explosion.wav", EncodeWav(set.sound, 11025)});
  AddIcons(set, art);
  // The pointing hand: pixel art like the small icons (index 0 see-through).
  set.handCursor = IconFromArt(ReadArt(art + "/hand_cursor.art"));
  if (set.handCursor.width != 32 || set.handCursor.height != 32)
    throw std::runtime_error("the hand cursor is not 32 x 32");
  set.files.push_back({"HandCursorPng", "hand_cursor.png", EncodePng(set.handCursor)});
  return set;
}

}  // namespace velkaro::assettool
