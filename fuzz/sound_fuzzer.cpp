// Feeds arbitrary bytes to the sound recognition and parsing. What comes back
// must agree with itself and lie inside the bytes; anything else is a finding.

#include <cstdlib>

#include "media/sound/sound_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  const velkaro::SoundKind kind = velkaro::RecogniseSound(bytes);
  const std::optional<velkaro::WavSound> wav = velkaro::ParseWav(bytes);
  const bool midi = velkaro::IsPlayableMidi(bytes);
  if (wav && kind != velkaro::SoundKind::kWav) std::abort();
  if (midi && kind != velkaro::SoundKind::kMidi) std::abort();
  if (!wav) return 0;
  if (wav->channels != 1 && wav->channels != 2) std::abort();
  if (wav->bitsPerSample != 8 && wav->bitsPerSample != 16) std::abort();
  if (wav->sampleRate < 1) std::abort();
  const size_t frameBytes = static_cast<size_t>(wav->channels) * wav->bitsPerSample / 8;
  if (wav->samples.empty() || wav->samples.size() % frameBytes != 0) std::abort();
  if (wav->samples.data() < data || wav->samples.data() + wav->samples.size() > data + size)
    std::abort();
  // Touch every sample byte, as the player would, so ASan sees any stray read.
  unsigned sum = 0;
  for (uint8_t b : wav->samples) sum += b;
  return static_cast<int>(sum & 0);
}
