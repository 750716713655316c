// Placeholder: replaced by the real WAV and MIDI readers.
#include "playfield/sound.h"

namespace velkaro {
SoundKind RecogniseSound(std::span<const uint8_t>) { return SoundKind::kNone; }
std::optional<WavSound> ParseWav(std::span<const uint8_t>) { return std::nullopt; }
bool IsPlayableMidi(std::span<const uint8_t>) { return false; }
}  // namespace velkaro
