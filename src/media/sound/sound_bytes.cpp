// Reading sound bytes: RIFF WAVE with PCM samples, and standard MIDI files.
// Every length in the bytes is checked against what is really there.
#include "media/sound/sound_bytes.h"

#include <cstring>

#include "media/byte_reader.h"

namespace velkaro {

namespace {

using Bytes = std::span<const uint8_t>;

bool TagAt(Bytes b, size_t at, const char (&tag)[5]) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr size_t kChunkHeader = 8;

bool LooksLikeWav(Bytes b) {
  return b.size() >= 12 && TagAt(b, 0, "RIFF") && TagAt(b, 8, "WAVE");
}
bool LooksLikeMidi(Bytes b) {
  return TagAt(b, 0, "MThd");
}

struct WavChunks {
  bool haveFormat = false, haveData = false;
  WavSound sound;
};

// The "fmt " chunk: PCM, mono or stereo, 8 or 16 bits, a sane rate.
bool ReadFormat(Bytes body, WavSound& sound) {
  if (body.size() < 16 || ReadU16(body, 0) != 1) return false;
  sound.channels = static_cast<int>(ReadU16(body, 2));
  sound.sampleRate = static_cast<int>(std::min<uint32_t>(ReadU32(body, 4), 0x7FFFFFFF));
  sound.bitsPerSample = static_cast<int>(ReadU16(body, 14));
  return (sound.channels == 1 || sound.channels == 2) &&
         (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) && sound.sampleRate >= 1 &&
         sound.sampleRate <= 384000;
}

// Walks the chunks after "WAVE". A data chunk that claims more bytes than
// remain keeps what is there; any other chunk that runs past the end stops
// the walk.
bool WalkWavChunks(Bytes b, WavChunks& found) {
  size_t at = 12;
  while (at + kChunkHeader <= b.size() && !(found.haveFormat && found.haveData)) {
    const uint64_t length = ReadU32(b, at + 4);
    const size_t body = at + kChunkHeader;
    const size_t left = b.size() - body;
    if (TagAt(b, at, "data") && !found.haveData) {
      found.sound.samples = b.subspan(body, static_cast<size_t>(std::min<uint64_t>(length, left)));
      found.haveData = true;
    } else if (length > left) {
      return false;  // a damaged chunk before the sound was complete
    } else if (TagAt(b, at, "fmt ") && !found.haveFormat) {
      if (!ReadFormat(b.subspan(body, static_cast<size_t>(length)), found.sound)) return false;
      found.haveFormat = true;
    }
    if (length > left) break;
    at = body + static_cast<size_t>(length) + (length & 1);  // odd chunks are padded
  }
  return found.haveFormat && found.haveData;
}

// Chunks after the MIDI header: each must lie within the bytes; tracks are counted.
bool WalkMidiChunks(Bytes b, size_t at) {
  int tracks = 0;
  while (at + kChunkHeader <= b.size()) {
    const uint64_t length = ReadU32Be(b, at + 4);
    if (length > b.size() - at - kChunkHeader) return false;
    if (TagAt(b, at, "MTrk")) ++tracks;
    at += kChunkHeader + static_cast<size_t>(length);
  }
  return tracks > 0;
}

}  // namespace

SoundKind RecogniseSound(std::span<const uint8_t> bytes) {
  if (LooksLikeWav(bytes)) return SoundKind::kWav;
  if (LooksLikeMidi(bytes)) return SoundKind::kMidi;
  return SoundKind::kNone;
}

std::optional<WavSound> ParseWav(std::span<const uint8_t> bytes) {
  if (!LooksLikeWav(bytes)) return std::nullopt;
  WavChunks found;
  if (!WalkWavChunks(bytes, found)) return std::nullopt;
  // Only whole sample frames are played; no frame at all is nothing to play.
  const size_t frameBytes =
      static_cast<size_t>(found.sound.channels) * found.sound.bitsPerSample / 8;
  const size_t whole = found.sound.samples.size() / frameBytes * frameBytes;
  if (whole == 0) return std::nullopt;
  found.sound.samples = found.sound.samples.first(whole);
  return found.sound;
}

bool IsPlayableMidi(std::span<const uint8_t> bytes) {
  if (!LooksLikeMidi(bytes) || bytes.size() < 14) return false;
  const uint64_t headerLength = ReadU32Be(bytes, 4);
  if (headerLength < 6 || headerLength > bytes.size() - kChunkHeader) return false;
  const uint32_t format = ReadU16Be(bytes, 8), trackCount = ReadU16Be(bytes, 10),
                 division = ReadU16Be(bytes, 12);
  if (format > 2 || trackCount == 0 || division == 0) return false;
  return WalkMidiChunks(bytes, kChunkHeader + static_cast<size_t>(headerLength));
}

}  // namespace velkaro
