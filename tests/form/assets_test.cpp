// The built-in pictures, sound and icons, read back through the game's own
// decoder: sizes, frames and times, transparency, mirror pairs, the
// background's colours and the WAV header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "form/builtin_assets.h"
#include "media/decode/decode.h"
#include "support/hand_cursor_drawing.h"

namespace velkaro {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);

bool IsSolid(const Picture& p, int frame, int x, int y) {
  return p.frames[frame].IsSolid(p.frames[frame].pixels[size_t(y) * p.width + x]);
}

int CountSolid(const Picture& p, int frame) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += IsSolid(p, frame, x, y);
  return n;
}

// The contrast of two colours as screens are read: the ratio of their
// relative luminances (sRGB), each plus 0.05; 1 for equal colours, 21 at most.
double Luminance(uint32_t c) {
  auto linear = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}
double Contrast(uint32_t a, uint32_t b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TemplatePicture {
  const char* name;
  Bytes (*bytes)();
  int width, height, frames, frameMs;
  Rgb background;  // the top-left colour the game makes see-through
};

const TemplatePicture kTemplates[] = {
    {"ship", assets::Ship, 64, 32, 1, -1, kWhite},
    {"mine", assets::Mine, 15, 15, 4, 100, kBlack},
    {"bullet", assets::Bullet, 11, 11, 1, -1, kWhite},
    {"missile", assets::Missile, 15, 15, 1, -1, kBlack},
    {"explosion", assets::Explosion, 62, 63, 15, 100, kBlack},
};

TEST(BuiltinPictures, TemplatesHaveTheirSizeFramesTimesAndBackground) {
  for (const auto& t : kTemplates) {
    SCOPED_TRACE(t.name);
    PicturePtr p = DecodePicture(t.bytes(), std::nullopt, true);
    ASSERT_TRUE(p && p->Usable());
    EXPECT_EQ(p->width, t.width);
    EXPECT_EQ(p->height, t.height);
    ASSERT_EQ(int(p->frames.size()), t.frames);
    for (int f = 0; f < t.frames; ++f) {
      if (t.frameMs > 0) {
        EXPECT_EQ(p->frames[f].displayMs, t.frameMs) << "frame " << f;
      }
      EXPECT_EQ(p->frames[f].transparentColour, t.background) << "frame " << f;
      EXPECT_FALSE(IsSolid(*p, f, 0, 0));
      EXPECT_GT(CountSolid(*p, f), 0) << "frame " << f << " shows nothing";
      EXPECT_LT(CountSolid(*p, f), t.width * t.height) << "frame " << f << " has no background";
    }
  }
}

// Their see-through background comes from the top-left rule alone: decoded
// without it, every pixel is drawn.
TEST(BuiltinPictures, TemplatesDeclareNoTransparentColourOfTheirOwn) {
  for (const auto& t : kTemplates) {
    SCOPED_TRACE(t.name);
    PicturePtr p = DecodePicture(t.bytes(), std::nullopt, false);
    ASSERT_TRUE(p);
    for (int f = 0; f < int(p->frames.size()); ++f)
      EXPECT_EQ(CountSolid(*p, f), p->width * p->height) << "frame " << f;
  }
}

TEST(BuiltinPictures, MineTumblesAndExplosionGrowsThenShrinks) {
  PicturePtr mine = DecodePicture(assets::Mine(), std::nullopt, true);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->frames[1].pixels, mine->frames[3].pixels);  // upright twice
  EXPECT_NE(mine->frames[0].pixels, mine->frames[1].pixels);
  EXPECT_NE(mine->frames[0].pixels, mine->frames[2].pixels);  // tilted both ways

  PicturePtr blast = DecodePicture(assets::Explosion(), std::nullopt, true);
  ASSERT_TRUE(blast);
  std::vector<int> area;
  for (int f = 0; f < 15; ++f) area.push_back(CountSolid(*blast, f));
  int biggest = int(std::max_element(area.begin(), area.end()) - area.begin());
  EXPECT_GT(biggest, 3);
  EXPECT_LT(biggest, 11);
  EXPECT_GT(area[biggest], 1500);  // a large ball in a 62 x 63 frame
  EXPECT_LT(area.front(), 30);     // a small dot at the start...
  EXPECT_LT(area.back(), 30);      // ...and at the end
  for (int f = 0; f < biggest; ++f) EXPECT_LT(area[f], area[f + 1]) << "frame " << f;
  for (int f = biggest; f < 14; ++f) EXPECT_GT(area[f], area[f + 1]) << "frame " << f;
}

// Every mine frame is drawn from its first row to its last, so the mine's
// solid height is the picture's whatever frame it shows (a missed mine
// leaves after exactly 312 pixels of fall, and hits land on the pixel); and
// each frame looks the same turned upside down, as a dropped mine is.
TEST(BuiltinPictures, MineFramesSpanTheirHeightAndReadBothWaysUp) {
  PicturePtr mine = DecodePicture(assets::Mine(), std::nullopt, true);
  ASSERT_TRUE(mine);
  const int w = mine->width, h = mine->height;
  for (int f = 0; f < int(mine->frames.size()); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    int top = 0, bottom = 0, asymmetric = 0;
    for (int x = 0; x < w; ++x) {
      top += IsSolid(*mine, f, x, 0);
      bottom += IsSolid(*mine, f, x, h - 1);
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    const auto& pixels = mine->frames[f].pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        asymmetric += pixels[size_t(y) * w + x] != pixels[size_t(h - 1 - y) * w + (w - 1 - x)];
    EXPECT_EQ(asymmetric, 0);
  }
}

int ChannelSum(uint32_t c) {
  return RedOf(c) + GreenOf(c) + BlueOf(c);
}

// The tumbling drum keeps its outline and its volume: in every frame each
// solid pixel that touches the see-through background has the outline
// colour (the darkest the mine has), end caps included, and the lit body
// inside the outline has as many pixels, within 15 %, tilted or upright.
TEST(BuiltinPictures, MineKeepsItsOutlineAndVolumeAsItTumbles) {
  PicturePtr mine = DecodePicture(assets::Mine(), std::nullopt, true);
  ASSERT_TRUE(mine);
  const int w = mine->width, h = mine->height;
  auto colour = [&](int f, int x, int y) { return mine->frames[f].pixels[size_t(y) * w + x]; };
  auto solid = [&](int f, int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && IsSolid(*mine, f, x, y);
  };
  uint32_t outline = 0xFFFFFFu;
  for (int f = 0; f < int(mine->frames.size()); ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (solid(f, x, y) && ChannelSum(colour(f, x, y)) < ChannelSum(outline))
          outline = colour(f, x, y);
  std::vector<int> body;
  for (int f = 0; f < int(mine->frames.size()); ++f) {
    int lit = 0, bareEdge = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!solid(f, x, y)) continue;
        const bool edge = !solid(f, x - 1, y) || !solid(f, x + 1, y) || !solid(f, x, y - 1) ||
                          !solid(f, x, y + 1);
        bareEdge += edge && colour(f, x, y) != outline;
        lit += colour(f, x, y) != outline;
      }
    EXPECT_EQ(bareEdge, 0) << "frame " << f << " has edge pixels without outline";
    body.push_back(lit);
  }
  const auto [fewest, most] = std::minmax_element(body.begin(), body.end());
  EXPECT_LE(*most * 100, *fewest * 115)
      << "lit bodies of " << *fewest << " to " << *most << " pixels";
}

// Width of the columns that hold fire, first to last.
int FireWidth(const Picture& p, int frame) {
  int first = p.width, last = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (IsSolid(p, frame, x, y)) first = std::min(first, x), last = std::max(last, x);
  return last < first ? 0 : last - first + 1;
}

// Separate pieces of fire: groups of solid pixels joined side by side.
int FirePieces(const Picture& p, int frame) {
  std::vector<bool> seen(size_t(p.width) * p.height, false);
  int pieces = 0;
  for (int start = 0; start < p.width * p.height; ++start) {
    if (seen[start] || !IsSolid(p, frame, start % p.width, start / p.width)) continue;
    ++pieces;
    std::vector<int> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      int at = todo.back();
      todo.pop_back();
      int x = at % p.width, y = at / p.width;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
        int next = ny * p.width + nx;
        if (!seen[next] && IsSolid(p, frame, nx, ny)) seen[next] = true, todo.push_back(next);
      }
    }
  }
  return pieces;
}

bool HasWhiteHotPixel(const Picture& p, int frame) {
  for (uint32_t c : p.frames[frame].pixels)
    if (std::min({RedOf(c), GreenOf(c), BlueOf(c)}) >= 230) return true;
  return false;
}

// The blast is front-loaded: near its full width by frame 3, largest at
// frames 4 to 6, white-hot only while young, and torn into several puffs in
// its last frames before the final dot.
TEST(BuiltinPictures, ExplosionIsFrontLoadedAndBreaksUpAsItCools) {
  PicturePtr blast = DecodePicture(assets::Explosion(), std::nullopt, true);
  ASSERT_TRUE(blast);
  ASSERT_EQ(blast->frames.size(), 15u);
  std::vector<int> area, width;
  for (int f = 0; f < 15; ++f)
    area.push_back(CountSolid(*blast, f)), width.push_back(FireWidth(*blast, f));
  int biggest = int(std::max_element(area.begin(), area.end()) - area.begin());
  EXPECT_GE(biggest, 4);
  EXPECT_LE(biggest, 6);
  int widest = *std::max_element(width.begin(), width.end());
  EXPECT_GE(width[3] * 100, widest * 65) << "frame 3 is " << width[3] << " of " << widest;
  EXPECT_LT(width[1] * 100, widest * 60) << "it still grows after frame 1";
  for (int f = 1; f <= 4; ++f) EXPECT_TRUE(HasWhiteHotPixel(*blast, f)) << "frame " << f;
  for (int f = 9; f < 15; ++f) EXPECT_FALSE(HasWhiteHotPixel(*blast, f)) << "frame " << f;
  for (int f = 0; f <= 7; ++f) EXPECT_EQ(FirePieces(*blast, f), 1) << "frame " << f;
  for (auto [f, pieces] : {std::pair{11, 2}, {12, 3}, {13, 3}})
    EXPECT_GE(FirePieces(*blast, f), pieces) << "frame " << f;
  EXPECT_EQ(FirePieces(*blast, 14), 1);
}

// The see-through pixels of a frame that the outside cannot reach side by
// side, grouped into holes: the size of each.
std::vector<int> EnclosedHoles(const Picture& p, int frame) {
  const int w = p.width, h = p.height;
  std::vector<int> group(size_t(w) * h, -1);  // -2 outside, >= 0 a hole
  std::vector<int> sizes;
  auto flood = [&](int start, int mark) {
    std::vector<int> todo{start};
    group[start] = mark;
    int count = 0;
    while (!todo.empty()) {
      int at = todo.back(), x = at % w, y = at / w;
      todo.pop_back();
      ++count;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        int next = ny * w + nx;
        if (group[next] == -1 && !IsSolid(p, frame, nx, ny))
          group[next] = mark, todo.push_back(next);
      }
    }
    return count;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && group[y * w + x] == -1 &&
          !IsSolid(p, frame, x, y))
        flood(y * w + x, -2);
  for (int i = 0; i < w * h; ++i)
    if (group[i] == -1 && !IsSolid(p, frame, i % w, i / w))
      sizes.push_back(flood(i, int(sizes.size())));
  return sizes;
}

// Fire, not a drawing with a compass: when the ball tears open it opens
// real holes, never pinpricks of a few pixels; a pixel that has burnt out
// stays out (each pixel is fire in one run of frames at most); and the
// fire is brightest while young: its mean brightness peaks in frames 1 to 4
// and falls in every frame from the largest ball on.
TEST(BuiltinPictures, ExplosionHasNoPinholesNoReturningPixelsAndCoolsDown) {
  PicturePtr blast = DecodePicture(assets::Explosion(), std::nullopt, true);
  ASSERT_TRUE(blast);
  const int frames = int(blast->frames.size()), w = blast->width, h = blast->height;
  for (int f = 0; f < frames; ++f) {
    std::vector<int> holes = EnclosedHoles(*blast, f);
    int pinholes = int(std::count_if(holes.begin(), holes.end(), [](int n) { return n < 4; }));
    EXPECT_EQ(pinholes, 0) << "frame " << f << " has holes of fewer than 4 pixels";
  }
  int returning = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int runs = 0;
      for (int f = 0; f < frames; ++f)
        runs += IsSolid(*blast, f, x, y) && (f == 0 || !IsSolid(*blast, f - 1, x, y));
      returning += runs > 1;
    }
  EXPECT_EQ(returning, 0) << "pixels that light up again after going out";
  std::vector<double> brightness;
  std::vector<int> area;
  for (int f = 0; f < frames; ++f) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < w * h; ++i)
      if (IsSolid(*blast, f, i % w, i / w)) sum += Luminance(blast->frames[f].pixels[i]), ++n;
    brightness.push_back(n ? sum / n : 0);
    area.push_back(n);
  }
  const int brightest =
      int(std::max_element(brightness.begin(), brightness.end()) - brightness.begin());
  EXPECT_GE(brightest, 1);
  EXPECT_LE(brightest, 4);
  const int largest = int(std::max_element(area.begin(), area.end()) - area.begin());
  for (int f = largest; f + 1 < frames - 1; ++f)
    EXPECT_LT(brightness[f + 1], brightness[f])
        << "frame " << f + 1 << " is not cooler: " << brightness[f + 1] << " after "
        << brightness[f];
}

// The ship's drawing spans its whole box, and its hull reaches through the
// waterline at picture row 27 (stage row 51 with its top at 24).
TEST(BuiltinPictures, ShipSpansItsBoxAndCrossesTheWaterline) {
  PicturePtr ship = DecodePicture(assets::Ship(), std::nullopt, true);
  ASSERT_TRUE(ship);
  auto columnHasSolid = [&](int x) {
    for (int y = 0; y < ship->height; ++y)
      if (IsSolid(*ship, 0, x, y)) return true;
    return false;
  };
  EXPECT_TRUE(columnHasSolid(0));
  EXPECT_TRUE(columnHasSolid(63));
  int across = 0;
  for (int x = 0; x < 64; ++x) across += IsSolid(*ship, 0, x, 26) && IsSolid(*ship, 0, x, 28);
  EXPECT_GT(across, 40);
}

int Brightness(uint32_t c) {
  return RedOf(c) + GreenOf(c) + BlueOf(c);
}

// At the waterline (row 27) a dark boot-top stripe, darker than the hull
// above and below it; under water the hull takes the sea's blue; and the
// foam at bow and stern is near-white but solid, never the see-through white.
TEST(BuiltinPictures, ShipHasABootTopAndASeaTintedHullBelowIt) {
  PicturePtr ship = DecodePicture(assets::Ship(), std::nullopt, true);
  ASSERT_TRUE(ship);
  auto at = [&](int x, int y) { return ship->frames[0].pixels[size_t(y) * 64 + x]; };
  int stripe = 0, blue = 0, below = 0, foam = 0;
  for (int x = 0; x < 64; ++x) {
    bool hull = IsSolid(*ship, 0, x, 26) && IsSolid(*ship, 0, x, 27) && IsSolid(*ship, 0, x, 28);
    stripe += hull && Brightness(at(x, 27)) < Brightness(at(x, 26)) &&
              Brightness(at(x, 27)) < Brightness(at(x, 28));
    for (int y = 28; y < 32; ++y) {
      if (!IsSolid(*ship, 0, x, y) || GreenOf(at(x, y)) >= 200) continue;  // foam aside
      ++below;
      blue += 2 * BlueOf(at(x, y)) > 3 * RedOf(at(x, y));
    }
    for (int y = 25; y < 30; ++y)
      foam += IsSolid(*ship, 0, x, y) && std::min({RedOf(at(x, y)), GreenOf(at(x, y))}) >= 200 &&
              (x < 8 || x > 56);
  }
  EXPECT_GT(stripe, 50);
  EXPECT_GT(below, 100);
  EXPECT_EQ(blue, below);
  EXPECT_GE(foam, 4);
}

// Raw GIF facts the decoder does not keep: a 256-colour global palette with
// black at index 16, and that index declared transparent.
void ExpectSubmarineGifLayout(Bytes gif) {
  ASSERT_GT(gif.size(), 13u + 768u);
  EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
  EXPECT_EQ(gif[10] & 0x87, 0x87);  // global palette of 2^(7+1) colours
  EXPECT_EQ(gif[13 + 16 * 3] | gif[14 + 16 * 3] | gif[15 + 16 * 3], 0);
  const uint8_t* control = gif.data() + 13 + 768;
  ASSERT_EQ(control[0], 0x21);
  ASSERT_EQ(control[1], 0xF9);
  EXPECT_EQ(control[3] & 1, 1);  // a transparent index is declared
  EXPECT_EQ(control[6], 16);     // and it is 16
}

TEST(BuiltinPictures, SubmarinesAreWhiteBackedWithSeeThroughBlack) {
  for (int member = 1; member <= 8; ++member) {
    SCOPED_TRACE("submarine " + std::to_string(member));
    ExpectSubmarineGifLayout(assets::Submarine(member));
    PicturePtr own = DecodePicture(assets::Submarine(member), std::nullopt, false);
    PicturePtr game = DecodePicture(assets::Submarine(member), std::nullopt, true);
    ASSERT_TRUE(own && game);
    EXPECT_EQ(own->width, 64);
    EXPECT_EQ(own->height, 20);
    ASSERT_EQ(own->frames.size(), 1u);
    // On its own only the black portholes are clear; the game clears the
    // white background too.
    int black = own->width * own->height - CountSolid(*own, 0);
    EXPECT_GT(black, 0);
    EXPECT_LT(black, 20);
    EXPECT_TRUE(IsSolid(*own, 0, 0, 0));
    EXPECT_EQ(game->frames[0].transparentColour, kWhite);
    EXPECT_FALSE(IsSolid(*game, 0, 0, 0));
    // In the game both rules hold at once: a pixel shows exactly when it is
    // neither black nor white.
    int mismatches = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x) {
        bool white = (own->frames[0].pixels[y * 64 + x] & 0xFFFFFFu) == kWhite;
        mismatches += IsSolid(*game, 0, x, y) != (IsSolid(*own, 0, x, y) && !white);
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(CountSolid(*game, 0), 64 * 5);
  }
  EXPECT_TRUE(assets::Submarine(0).empty());
  EXPECT_TRUE(assets::Submarine(9).empty());
}

TEST(BuiltinPictures, EvenSubmarinesMirrorTheOddOnes) {
  for (int member = 1; member <= 7; member += 2) {
    SCOPED_TRACE("submarine " + std::to_string(member));
    PicturePtr left = DecodePicture(assets::Submarine(member), std::nullopt, true);
    PicturePtr right = DecodePicture(assets::Submarine(member + 1), std::nullopt, true);
    ASSERT_TRUE(left && right);
    int differences = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x)
        differences +=
            left->frames[0].pixels[y * 64 + x] != right->frames[0].pixels[y * 64 + 63 - x];
    EXPECT_EQ(differences, 0);
    EXPECT_NE(left->frames[0].pixels, right->frames[0].pixels);
  }
}

struct RowColour {
  int row, r, g, b;
};

// The bullet is the one threat of the game, and most of the sea is dark: its
// round edge must stand out even at the bottom of the sea (rows 320 and 367),
// where its black ball does not, and its highlight is one cluster, not loose
// pixels.
TEST(BuiltinPictures, BulletKeepsItsEdgeInTheDeepestSeaAndOneHighlight) {
  PicturePtr p = DecodePicture(assets::Bullet(), std::nullopt, false);
  ASSERT_TRUE(p);
  const auto& pixels = p->frames[0].pixels;
  const uint32_t background = pixels[0];
  auto at = [&](int x, int y) { return pixels[size_t(y) * p->width + x]; };
  auto inBall = [](int x, int y) { return (x - 5) * (x - 5) + (y - 5) * (y - 5) <= 12; };
  for (uint32_t sea : {MakeRgb(0, 12, 26), MakeRgb(0, 3, 6)}) {
    int lowerRightEdge = 0;
    for (int y = 5; y < 11; ++y)
      for (int x = 5; x < 11; ++x)
        if (inBall(x, y) && at(x, y) != background && Contrast(at(x, y), sea) >= 3.0)
          ++lowerRightEdge;
    EXPECT_GE(lowerRightEdge, 3) << "the lower-right arc is lost against " << std::hex << sea;
  }
  // The highlight: pixels of the upper-left half well above the ball's own
  // darkness, touching one another, its brightest pixel not a loose one.
  const uint32_t ball = at(5, 5);
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x)
      if (x + y <= 10 && inBall(x, y) && at(x, y) != background && Contrast(at(x, y), ball) >= 3.0)
        lit.push_back({x, y});
  ASSERT_FALSE(lit.empty()) << "no highlight";
  auto touch = [](std::pair<int, int> a, std::pair<int, int> b, int reach) {
    int dx = std::abs(a.first - b.first), dy = std::abs(a.second - b.second);
    return dx + dy > 0 && (reach == 1 ? dx + dy == 1 : std::max(dx, dy) == 1);
  };
  std::vector<bool> reached(lit.size(), false);
  std::vector<size_t> todo = {0};
  reached[0] = true;
  while (!todo.empty()) {
    const auto from = lit[todo.back()];
    todo.pop_back();
    for (size_t i = 0; i < lit.size(); ++i)
      if (!reached[i] && touch(lit[i], from, 8)) reached[i] = true, todo.push_back(i);
  }
  EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<long>(lit.size()))
      << "the highlight falls apart into separate pixels";
  const auto brightest = *std::max_element(lit.begin(), lit.end(), [&](auto a, auto b) {
    return Luminance(at(a.first, a.second)) < Luminance(at(b.first, b.second));
  });
  EXPECT_TRUE(std::any_of(lit.begin(), lit.end(), [&](auto q) { return touch(q, brightest, 1); }))
      << "the brightest pixel stands alone";
}

TEST(BuiltinPictures, BackgroundKeepsItsSkyAndSeaColours) {
  PicturePtr p = DecodePicture(assets::Background(), std::nullopt, false);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->width, 598);
  ASSERT_EQ(p->height, 368);
  const RowColour rows[] = {{0, 3, 127, 253},  {20, 101, 178, 255}, {40, 204, 230, 255},
                            {51, 0, 128, 255}, {80, 0, 116, 229},   {140, 0, 90, 178},
                            {200, 0, 64, 126}, {260, 0, 38, 77},    {320, 0, 12, 26},
                            {367, 0, 3, 6}};
  for (const auto& want : rows) {
    for (int x = 0; x < 598; ++x) {
      uint32_t got = p->frames[0].pixels[size_t(want.row) * 598 + x];
      ASSERT_LE(std::abs(RedOf(got) - want.r), 4) << "row " << want.row << " column " << x;
      ASSERT_LE(std::abs(GreenOf(got) - want.g), 4) << "row " << want.row << " column " << x;
      ASSERT_LE(std::abs(BlueOf(got) - want.b), 4) << "row " << want.row << " column " << x;
    }
  }
  for (int row = 48; row <= 50; ++row) {
    uint32_t got = p->frames[0].pixels[size_t(row) * 598 + 300];
    EXPECT_GE(std::min({RedOf(got), GreenOf(got), BlueOf(got)}), 232) << "row " << row;
  }
}

uint32_t Le(Bytes b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

TEST(BuiltinSound, ExplosionIsMonoPcmOf70002Bytes) {
  Bytes wav = assets::ExplosionSound();
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(wav, 16, 4), 16u);
  EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
  EXPECT_EQ(Le(wav, 24, 4), 11025u);
  EXPECT_EQ(Le(wav, 28, 4), 22050u);
  EXPECT_EQ(Le(wav, 32, 2), 2u);
  EXPECT_EQ(Le(wav, 34, 2), 16u);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(Le(wav, 40, 4), 70002u);
  EXPECT_EQ(wav.size(), 44u + 70002u);
}

// The explosion goes with the fireball: a bang that rises from silence in a
// few milliseconds (no click as it starts), then a swell louder than the
// lull after the bang while the ball grows to its largest, then a long tail
// that fades out without a click; and headroom: the peak is under half of
// full scale.
TEST(BuiltinSound, ExplosionRisesFromSilenceSwellsAndFadesWithoutClipping) {
  Bytes wav = assets::ExplosionSound();
  ASSERT_EQ(wav.size(), 44u + 70002u);
  auto sample = [&](size_t i) { return int16_t(Le(wav, 44 + 2 * i, 2)); };
  auto at = [](double seconds) { return size_t(seconds * 11025); };
  auto rms = [&](double from, double to) {
    double sum = 0;
    for (size_t i = at(from); i < at(to); ++i) sum += double(sample(i)) * sample(i);
    return std::sqrt(sum / double(at(to) - at(from)));
  };
  int peak = 0;
  for (size_t i = 0; i < 35001; ++i) peak = std::max(peak, std::abs(int(sample(i))));
  // About 0.45 of full scale: room left for overlapping explosions.
  EXPECT_LT(peak, 15500);
  EXPECT_GT(peak, 14000);
  EXPECT_LE(std::abs(sample(0)), 64) << "starts from silence";
  int firstMs = 0;
  for (size_t i = 0; i < at(0.001); ++i) firstMs = std::max(firstMs, std::abs(int(sample(i))));
  EXPECT_LE(firstMs, peak / 8) << "the attack is a ramp, not a step";
  size_t half = 0;
  while (half < 35001 && 2 * std::abs(int(sample(half))) < peak) ++half;
  EXPECT_LE(half, at(0.010)) << "the bang is there within 10 ms";
  const double bang = rms(0, 0.05), lull = rms(0.15, 0.25), swell = rms(0.35, 0.6);
  const double later = rms(1.0, 1.2), end = rms(2.81, 3.17);
  EXPECT_GT(bang, lull);
  EXPECT_GT(swell, 1.2 * lull) << "it swells again while the fireball grows";
  EXPECT_GT(swell, later);
  EXPECT_GT(later, 4 * end);
  EXPECT_GT(end, 0.0);                     // still audible near the end: a long decay
  EXPECT_LE(std::abs(sample(35000)), 64);  // ends quietly, without a click
}

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

TEST(BuiltinIcon, EverySizeIsASquarePngWithAClearCorner) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("icon " + std::to_string(size));
    PicturePtr p = DecodePicture(assets::IconPng(size), std::nullopt, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, size);
    EXPECT_EQ(p->height, size);
    EXPECT_FALSE(IsSolid(*p, 0, 0, size - 1));
    EXPECT_TRUE(IsSolid(*p, 0, size / 2, size * 5 / 8));
  }
  EXPECT_TRUE(assets::IconPng(24).empty());
  EXPECT_TRUE(assets::IconPng(0).empty());
}

// Every size is pixel art with a crisp edge: a small palette of opaque
// colours and no partly see-through pixel anywhere, so no soft halo shows
// round the fruit on a light panel or a dark one.
TEST(BuiltinIcon, EverySizeIsCrispPixelArt) {
  for (int size : kIconSizes) {
    SCOPED_TRACE("icon " + std::to_string(size));
    PicturePtr p = DecodePicture(assets::IconPng(size), std::nullopt, false);
    ASSERT_TRUE(p);
    std::set<uint32_t> opaque;
    int partly = 0;
    for (uint32_t pixel : p->frames[0].pixels) {
      if (TransparencyOf(pixel) == 0) opaque.insert(pixel & 0xFFFFFFu);
      partly += TransparencyOf(pixel) != 0 && TransparencyOf(pixel) != 255;
    }
    EXPECT_LE(opaque.size(), 16u);
    EXPECT_GE(opaque.size(), 6u);
    EXPECT_EQ(partly, 0) << "partly see-through pixels";
  }
}

// One object at every size, whichever the desktop picks: each icon's
// opaque shape and the largest icon's shape sampled at that size cover
// nearly the same pixels.
TEST(BuiltinIcon, EverySizeHasTheSilhouetteOfTheLargest) {
  const int largest = kIconSizes[std::size(kIconSizes) - 1];
  PicturePtr big = DecodePicture(assets::IconPng(largest), std::nullopt, false);
  ASSERT_TRUE(big);
  for (int size : kIconSizes) {
    SCOPED_TRACE("icon " + std::to_string(size));
    PicturePtr p = DecodePicture(assets::IconPng(size), std::nullopt, false);
    ASSERT_TRUE(p);
    int both = 0, either = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int bx = (2 * x + 1) * largest / (2 * size), by = (2 * y + 1) * largest / (2 * size);
        const bool mine = IsSolid(*p, 0, x, y), wanted = IsSolid(*big, 0, bx, by);
        both += mine && wanted;
        either += mine || wanted;
      }
    ASSERT_GT(either, 0);
    EXPECT_GE(both * 100, either * 90) << both << " of " << either << " pixels shared";
  }
}

// The hand cursor as the asset tool builds it, read back by our decoder.
TEST(BuiltinCursor, HandKeepsItsDrawingAndHotSpot) {
  EXPECT_EQ(assets::kHandCursorHotX, testing_cursor::kHotX);
  EXPECT_EQ(assets::kHandCursorHotY, testing_cursor::kHotY);
  PicturePtr p = DecodePicture(assets::HandCursorPng(), std::nullopt, false);
  ASSERT_TRUE(p && p->Usable());
  ASSERT_EQ(p->width, testing_cursor::kSize);
  ASSERT_EQ(p->height, testing_cursor::kSize);
  int differences = 0;
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x) {
      const uint32_t pixel = p->frames[0].pixels[size_t(y) * p->width + x];
      // Back to alpha (255 opaque), as a cursor takes it.
      const uint32_t argb =
          IsSolid(*p, 0, x, y) ? (255u - TransparencyOf(pixel)) << 24 | (pixel & 0xFFFFFFu) : 0u;
      if (argb != testing_cursor::ExpectedArgb(x, y) && ++differences == 1)
        ADD_FAILURE() << "first difference at (" << x << ", " << y << "): " << std::hex << argb;
    }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace velkaro
