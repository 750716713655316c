// The real sound player on SDL's disk driver, which writes the device's
// output to a file: the built-in explosion alone, and sixteen of them
// started 50 ms apart. No sample of either reaches full scale, and the crowd
// is louder than one. After a silence the device rests (closed), and the
// next explosion opens it again and is heard whole from the first buffer.

#include "platform/sound/mixer_sound_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "form/builtin_assets.h"

namespace velkaro::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Recording {
  int peak = 0;
  int fullScale = 0;
  size_t sounding = 0;  // samples that are not silence
};

// Plays `count` explosions `spacing` apart and keeps the device open for
// `after` more; what the device was given.
Recording Record(int count, std::chrono::milliseconds spacing, std::chrono::milliseconds after) {
  const fs::path file =
      fs::temp_directory_path() / ("velkaro-disk-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    std::string warning;
    std::unique_ptr<SoundPlayer> player = OpenSoundPlayer(warning);
    EXPECT_TRUE(warning.empty()) << warning;
    auto wav = assets::ExplosionSound();
    auto bytes = std::make_shared<const std::vector<uint8_t>>(wav.begin(), wav.end());
    for (int i = 0; i < count; ++i) {
      if (i > 0) std::this_thread::sleep_for(spacing);
      player->Play(bytes);
    }
    std::this_thread::sleep_for(after);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
  fs::remove(file);
  Recording r;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int s = int16_t(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8));
    r.peak = std::max(r.peak, std::abs(s));
    r.fullScale += (s == 32767 || s == -32768) ? 1 : 0;
    r.sounding += s != 0 ? 1 : 0;
  }
  return r;
}

TEST(MixerSoundPlayer, OverlappingExplosionsNeverReachFullScale) {
  const Recording one = Record(1, 0ms, 600ms);
  const Recording crowd = Record(16, 50ms, 600ms);
  EXPECT_GT(one.sounding, 44100u / 2) << "the explosion was not heard";
  EXPECT_EQ(one.fullScale, 0);
  EXPECT_EQ(crowd.fullScale, 0);
  EXPECT_GT(crowd.peak, one.peak);
  EXPECT_LT(crowd.peak, 32767);
}

std::vector<int16_t> ReadSamples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
  std::vector<int16_t> samples(raw.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(uint8_t(raw[2 * i]) | (uint8_t(raw[2 * i + 1]) << 8));
  return samples;
}

// From the first sample that is not silence to the last.
std::vector<int16_t> Sounding(const std::vector<int16_t>& samples) {
  auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  auto last = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  if (first == samples.end()) return {};
  return {first, last.base()};
}

size_t LeadingSilence(const std::vector<int16_t>& samples) {
  return std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }) -
         samples.begin();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(20ms)) {
    if (done()) return true;
  }
  return done();
}

class RestingDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string stem = "velkaro-rest-" + std::to_string(getpid());
    before_ = fs::temp_directory_path() / (stem + "-before.raw");
    after_ = fs::temp_directory_path() / (stem + "-after.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", before_.c_str(), 1);
    auto wav = assets::ExplosionSound();
    explosion_ = std::make_shared<const std::vector<uint8_t>>(wav.begin(), wav.end());
  }
  void TearDown() override {
    fs::remove(before_);
    fs::remove(after_);
  }
  fs::path before_, after_;
  SharedBytes explosion_;
};

// The silence that lets the device rest, and a margin for a busy machine.
constexpr auto kRestWithin =
    std::chrono::milliseconds(1000 * AudioDevice::kRestAfterFrames / AudioDevice::kRate + 4000);

TEST_F(RestingDevice, TheFirstExplosionAfterARestIsHeardWholeAndAtOnce) {
  {
    MixerSoundPlayer player;
    ASSERT_TRUE(player.Opened());
    EXPECT_FALSE(player.Resting());
    player.Play(explosion_);
    ASSERT_TRUE(WaitFor([&] { return player.Resting(); }, kRestWithin))
        << "the device never rested after the explosion ended";
    // The disk driver names its file when the device opens: the explosion
    // after the rest is written to a file of its own.
    setenv("SDL_DISKAUDIOFILE", after_.c_str(), 1);
    player.Play(explosion_);
    EXPECT_TRUE(WaitFor([&] { return !player.Resting(); }, 2000ms))
        << "the explosion did not open the resting device";
    EXPECT_TRUE(WaitFor([&] { return player.Resting(); }, kRestWithin + 4000ms))
        << "the device did not rest again after the explosion";
  }
  const std::vector<int16_t> before = ReadSamples(before_);
  const std::vector<int16_t> after = ReadSamples(after_);
  const std::vector<int16_t> whole = Sounding(before);
  ASSERT_GT(whole.size(), 44100u / 2) << "the explosion before the rest was not heard";
  EXPECT_TRUE(Sounding(after) == whole)
      << "after the rest " << Sounding(after).size() << " samples sounded, not the " << whole.size()
      << " of the whole explosion";
  // The explosion waited in the mix while the device opened: it starts with
  // the device's first buffer, or the second when SDL's thread ran once
  // before the mixer let it play (as on any opening). The explosion itself
  // rises from silence, so its own first samples (well within a millisecond)
  // are zero as well.
  constexpr size_t kOwnOnset = AudioDevice::kRate / 1000 * AudioDevice::kChannels;
  EXPECT_LE(LeadingSilence(after),
            size_t{AudioDevice::kBufferFrames * AudioDevice::kChannels} + kOwnOnset);
}

TEST_F(RestingDevice, ExplosionsAFewSecondsApartKeepItOpen) {
  MixerSoundPlayer player;
  ASSERT_TRUE(player.Opened());
  // Each explosion comes before the silence is long enough for a rest.
  const auto spacing =
      std::chrono::milliseconds(1000 * AudioDevice::kRestAfterFrames / AudioDevice::kRate / 2);
  for (int i = 0; i < 4; ++i) {
    player.Play(explosion_);
    std::this_thread::sleep_for(spacing);
    EXPECT_FALSE(player.Resting()) << "rested " << spacing.count() << " ms after explosion " << i;
  }
}

}  // namespace
}  // namespace velkaro::platform
