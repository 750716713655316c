// The real sound player on SDL's disk driver, which writes the device's
// output to a file: the built-in explosion alone, and sixteen of them
// started 50 ms apart. No sample of either reaches full scale, and the crowd
// is louder than one.

#include "platform/sound/mixer_sound_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace velkaro::platform
