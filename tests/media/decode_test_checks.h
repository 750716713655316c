#pragma once
// Checks shared by the decoder tests.

#include <gtest/gtest.h>

#include "decode_test_writers.h"
#include "media/decode/decode.h"

namespace velkaro::test {

inline uint32_t PixelOf(const PicturePtr& p, int x, int y, int frame = 0) {
  return p->frames[frame].pixels[static_cast<size_t>(y) * p->width + x];
}

// A picture that the stage can take as it is: sized frames, masks built.
inline void ExpectWellFormed(const Picture& p) {
  ASSERT_TRUE(p.Usable());
  size_t pixels = static_cast<size_t>(p.width) * p.height;
  for (const Frame& f : p.frames) {
    ASSERT_EQ(f.pixels.size(), pixels);
    ASSERT_EQ(f.solidRows.size(), static_cast<size_t>(p.wordsPerRow) * p.height);
  }
}

// Every cut-off copy of a file gives nothing or a well-formed picture no
// larger than the whole file's; returns how many prefixes gave a picture.
inline size_t ExpectEveryPrefixSafe(const ByteVector& whole) {
  PicturePtr full = DecodePicture(whole, std::nullopt, true);
  EXPECT_TRUE(full);
  if (!full) return 0;
  size_t pictures = 0;
  for (size_t n = 0; n < whole.size(); ++n) {
    PicturePtr p = DecodePicture(std::span(whole.data(), n), std::nullopt, true);
    if (!p) continue;
    ++pictures;
    SCOPED_TRACE(n);
    ExpectWellFormed(*p);
    EXPECT_EQ(p->width, full->width);
    EXPECT_EQ(p->height, full->height);
    EXPECT_LE(p->frames.size(), full->frames.size());
  }
  return pictures;
}

}  // namespace velkaro::test
