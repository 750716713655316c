// Plays the explosion through the game's real sound player, on whatever
// device SDL_AUDIODRIVER names (SDL's disk driver writes the mix to the file
// SDL_DISKAUDIOFILE), and reads such recordings back:
//
//   velkaro_sound_probe play COUNT SPACING_MS        COUNT explosions SPACING_MS apart
//   velkaro_sound_probe stream SECONDS INTERVAL_MS   one explosion every INTERVAL_MS
//   velkaro_sound_probe analyse FILE                 16-bit stereo 44100 Hz raw samples:
//       peak, samples at full scale, and silent gaps (both channels exactly 0
//       for 5 ms or more) between the first and the last sound
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "form/builtin_assets.h"
#include "platform/sound/mixer_sound_player.h"

namespace {

using Clock = std::chrono::steady_clock;

int Play(int count, int spacingMs) {
  std::string warning;
  std::unique_ptr<velkaro::SoundPlayer> player = velkaro::platform::OpenSoundPlayer(warning);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  auto wav = velkaro::assets::ExplosionSound();
  auto bytes = std::make_shared<const std::vector<uint8_t>>(wav.begin(), wav.end());
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(i * spacingMs));
    player->Play(bytes);
  }
  // Every sound to its end (3.2 s), and the device's buffers out.
  std::this_thread::sleep_for(std::chrono::milliseconds(3600));
  return 0;
}

int Analyse(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
  const size_t frames = raw.size() / 4;
  auto sample = [&](size_t i) {
    return int16_t(uint8_t(raw[2 * i]) | (uint8_t(raw[2 * i + 1]) << 8));
  };
  int peak = 0;
  size_t fullScale = 0, first = frames, last = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    const int s = sample(i);
    peak = std::max(peak, std::abs(s));
    fullScale += (s == 32767 || s == -32768) ? 1 : 0;
    if (s != 0) first = std::min(first, i / 2), last = i / 2;
  }
  size_t gaps = 0, gapFrames = 0, run = 0;
  for (size_t f = first; f <= last && f < frames; ++f) {
    if (sample(2 * f) == 0 && sample(2 * f + 1) == 0) {
      ++run;
      continue;
    }
    if (run >= 44100 / 200) {
      ++gaps, gapFrames += run;
      // Where each gap lies tells a slow start from a device running dry.
      std::printf("gap at %.3f s after the first sound, %.1f ms\n", (f - run - first) / 44100.0,
                  run * 1000.0 / 44100);
    }
    run = 0;
  }
  std::printf(
      "frames %zu  peak %d (%.3f of full scale)  full-scale samples %zu (%.2f %%)  "
      "gaps %zu (%.3f s)\n",
      frames, peak, peak / 32768.0, fullScale, frames ? 100.0 * fullScale / (2.0 * frames) : 0.0,
      gaps, gapFrames / 44100.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play" && argc == 4) return Play(std::atoi(argv[2]), std::atoi(argv[3]));
  if (mode == "stream" && argc == 4) {
    const int interval = std::max(1, std::atoi(argv[3]));
    return Play(std::atoi(argv[2]) * 1000 / interval, interval);
  }
  if (mode == "analyse" && argc == 3) return Analyse(argv[2]);
  std::fprintf(stderr,
               "usage: velkaro_sound_probe play COUNT SPACING_MS | stream SECONDS INTERVAL_MS | "
               "analyse FILE\n");
  return 2;
}
