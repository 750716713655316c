/*
 * Tests the mixer's exported C functions as a page calls them. mix_open sets channels and rate and
 * forgets kept sounds, mix_sound_room and mix_keep_sound store a sound under the next number, and
 * mix_block gives the output block sized in frames. mix_start starts a kept sound, and mix_run
 * mixes one block and returns how many sounds played. Expected samples go through
 * SoftLimiter::Curve.
 */
#include "browser/sound/mix_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/sound/soft_limiter.h"

namespace {

constexpr float kFullScale = 32768.0f;

// Writes a steady sound of `samples` samples at `level` and keeps it.
int KeepSteady(int samples, float level) {
  int16_t* room = mix_sound_room(samples);
  if (!room) return -1;
  // Samples are 16-bit full scale, so a level of 0.9 becomes lround(0.9*32768) = 29491.
  std::fill(room, room + samples, static_cast<int16_t>(std::lround(level * kFullScale)));
  return mix_keep_sound();
}

int16_t Limited(float sum) {
  return static_cast<int16_t>(std::lround(velkaro::SoftLimiter::Curve(sum) * kFullScale));
}

TEST(MixModule, OverlapsComeOutThroughTheGamesLimiter) {
  mix_open(2, 48000);
  const int loud = KeepSteady(16, 0.9f);  // eight stereo frames
  ASSERT_EQ(loud, 0);
  // Four frames at two channels give eight samples, which the checks over block[0..8) read.
  int16_t* block = mix_block(4);
  ASSERT_NE(block, nullptr);

  EXPECT_EQ(mix_run(), 0);
  EXPECT_TRUE(std::all_of(block, block + 8, [](int16_t s) { return s == 0; })) << "silence first";

  mix_start(loud);
  mix_start(loud);
  EXPECT_EQ(mix_run(), 2);
  // Two copies of the 0.9 sound sum to 1.8, above full scale, and the limiter's curve brings that
  // under kCeiling.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], Limited(1.8f)) << "sample " << i;
  EXPECT_LT(block[0], static_cast<int16_t>(velkaro::SoftLimiter::kCeiling * kFullScale));

  EXPECT_EQ(mix_run(), 0) << "both ended with their eighth frame";
  EXPECT_EQ(mix_run(), 0);
  EXPECT_TRUE(std::all_of(block, block + 8, [](int16_t s) { return s == 0; }));
}

TEST(MixModule, SoundsKeepTheirNumbersAndReopeningForgetsThem) {
  mix_open(2, 44100);
  EXPECT_EQ(KeepSteady(8, 0.1f), 0);
  EXPECT_EQ(KeepSteady(8, 0.2f), 1);
  int16_t* block = mix_block(2);
  mix_start(1);
  EXPECT_EQ(mix_run(), 1);
  EXPECT_EQ(block[0], Limited(0.2f));

  mix_open(2, 44100);
  block = mix_block(2);
  mix_start(0);
  EXPECT_EQ(mix_run(), 0) << "the earlier mix's sounds are gone";
  EXPECT_EQ(KeepSteady(8, 0.3f), 0) << "numbers start again";
}

// What the page might get wrong is ignored, never a crash or a stray sound.
TEST(MixModule, OutOfRangeCallsDoNothing) {
  // Zero channels is taken as one, which the last check relies on: three frames then read the
  // sound's three samples.
  mix_open(0, 48000);  // at least one channel
  int16_t* block = mix_block(3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(mix_sound_room(0), nullptr);
  EXPECT_EQ(mix_sound_room(-5), nullptr);
  EXPECT_EQ(mix_keep_sound(), -1) << "nothing written, nothing kept";
  EXPECT_EQ(mix_block(0), nullptr);
  for (int number : {-1, 0, 7}) mix_start(number);
  EXPECT_EQ(mix_run(), 0);
  EXPECT_EQ(KeepSteady(3, 0.5f), 0);
  block = mix_block(3);
  mix_start(0);
  EXPECT_EQ(mix_run(), 0) << "one channel: three frames are the sound's three samples";
  EXPECT_EQ(block[2], Limited(0.5f));
}

}  // namespace
