#pragma once
// Recognising and parsing WAV and MIDI bytes is ours (and fuzzed); the
// platform only feeds samples out.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velkaro {

struct WavSound {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;             // 8 or 16 PCM
  std::span<const uint8_t> samples;  // points into the parsed bytes
};

enum class SoundKind { kNone, kWav, kMidi };

SoundKind RecogniseSound(std::span<const uint8_t> bytes);
// A RIFF WAVE file with PCM "fmt " and "data" chunks; nothing for anything else.
std::optional<WavSound> ParseWav(std::span<const uint8_t> bytes);
// A standard MIDI file whose header chunk and track chunks are well formed.
bool IsPlayableMidi(std::span<const uint8_t> bytes);

}  // namespace velkaro
