/*
 * Builds WAV and MIDI bytes by hand, with stated lengths that may be wrong, and tests
 * RecogniseSound, ParseWav and IsPlayableMidi on them. ParseWav's samples point into the given
 * bytes, so every parse is also checked to stay inside them, whether the file is whole, cut off or
 * damaged.
 */
#include "media/sound/sound_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace velkaro {

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, const std::string& tag) {
  b.insert(b.end(), tag.begin(), tag.end());
}
void PutLe(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes big-endian, as the MIDI headers need, so PutBe(b, 6, 4) pushes 0, 0, 0, 6.
void PutBe(Bytes& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The stated length may differ from the body to model damage. An odd body gets the RIFF pad byte,
// which the stated length does not count.
void Chunk(Bytes& b, const std::string& tag, const Bytes& body, uint32_t claimed) {
  Put(b, tag);
  PutLe(b, claimed, 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

struct WavShape {
  // The defaults give a file ParseWav accepts: PCM format 1, mono, 11025 Hz, 16 bits and a 16-byte
  // fmt body.
  uint32_t format = 1, channels = 1, rate = 11025, bits = 16, fmtLength = 16;
  size_t dataBytes = 100;
  std::optional<uint32_t> claimedData;  // the data chunk's stated length, if not the real one
  std::string extraBefore;              // a chunk of 3 bytes placed before "fmt "
  bool withFmt = true, withData = true;
};

Bytes Wav(const WavShape& s) {
  Bytes out;
  Put(out, "RIFF");
  PutLe(out, 0, 4);  // the RIFF size is not relied upon
  Put(out, "WAVE");
  if (!s.extraBefore.empty()) Chunk(out, s.extraBefore, Bytes{1, 2, 3}, 3);
  if (s.withFmt) {
    Bytes fmt;
    // Bytes per sample frame, for example 2 for stereo 8-bit.
    const uint32_t align = s.channels * s.bits / 8;
    PutLe(fmt, s.format, 2), PutLe(fmt, s.channels, 2), PutLe(fmt, s.rate, 4);
    PutLe(fmt, s.rate * align, 4), PutLe(fmt, align, 2), PutLe(fmt, s.bits, 2);
    // A fmtLength below 16 cuts the body, so 14 drops the bits-per-sample field; a larger length
    // changes only the stated length.
    fmt.resize(std::min<size_t>(fmt.size(), s.fmtLength));
    Chunk(out, "fmt ", fmt, s.fmtLength);
  }
  if (s.withData) {
    Bytes data(s.dataBytes);
    // Byte i holds i mod 256, so a sample's value shows its offset.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    Chunk(out, "data", data, s.claimedData.value_or(static_cast<uint32_t>(s.dataBytes)));
  }
  return out;
}

Bytes Midi(uint32_t format = 1, uint32_t tracks = 1, uint32_t headerLength = 6,
           uint32_t trackClaim = 4, uint32_t division = 96) {
  Bytes out;
  Put(out, "MThd");
  PutBe(out, headerLength, 4);
  PutBe(out, format, 2), PutBe(out, tracks, 2), PutBe(out, division, 2);
  // Header bytes past the six fields are zero, but stop at 64, so a huge stated length still makes
  // only a short file.
  for (uint32_t i = 6; i < headerLength && i < 64; ++i) out.push_back(0);
  Put(out, "MTrk");
  PutBe(out, trackClaim, 4);
  for (uint8_t v : {0x00, 0xFF, 0x2F, 0x00}) out.push_back(v);  // end of track
  return out;
}

// Whatever is parsed lies inside the bytes it came from.
void ExpectInside(const Bytes& bytes, const std::optional<WavSound>& wav) {
  if (!wav) return;
  EXPECT_GE(wav->samples.data(), bytes.data());
  EXPECT_LE(wav->samples.data() + wav->samples.size(), bytes.data() + bytes.size());
}

}  // namespace

TEST(SharedBytes, RecognisesByTheFirstBytes) {
  // Eleven bytes stop one short of the RIFF tag, size and WAVE tag; junk is a RIFF file with
  // another form type.
  Bytes wav = Wav({}), midi = Midi(), eleven(wav.begin(), wav.begin() + 11);
  Bytes junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
  EXPECT_EQ(RecogniseSound(wav), SoundKind::kWav);
  EXPECT_EQ(RecogniseSound(midi), SoundKind::kMidi);
  EXPECT_EQ(RecogniseSound(eleven), SoundKind::kNone);
  EXPECT_EQ(RecogniseSound(junk), SoundKind::kNone);
  EXPECT_EQ(RecogniseSound(Bytes{}), SoundKind::kNone);
}

TEST(SharedBytes, ReadsA16BitMonoWav) {
  Bytes bytes = Wav({});
  std::optional<WavSound> wav = ParseWav(bytes);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->sampleRate, 11025);
  EXPECT_EQ(wav->bitsPerSample, 16);
  // 44 = 12 bytes of RIFF header + 8 + 16 for fmt + 8 for the data chunk header.
  EXPECT_EQ(wav->samples.data(), bytes.data() + 44);
  EXPECT_EQ(wav->samples.size(), 100u);
}

TEST(SharedBytes, SkipsPaddedChunksAndFindsStereo8Bit) {
  WavShape shape;
  shape.channels = 2, shape.bits = 8, shape.rate = 22050, shape.extraBefore = "LIST";
  Bytes bytes = Wav(shape);
  std::optional<WavSound> wav = ParseWav(bytes);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->bitsPerSample, 8);
  EXPECT_EQ(wav->samples.data(), bytes.data() + 12 + 8 + 4 + 24 + 8);  // 3 bytes + 1 pad
  // Data byte 1 holds 1, so the samples start at the first data byte.
  EXPECT_EQ(wav->samples[1], 1);
}

TEST(SharedBytes, DataLongerThanTheBytesPlaysWhatIsThere) {
  struct Case {
    size_t real;
    uint32_t claimed;
    size_t played;
  };
  // Only whole sample frames (2 bytes for 16-bit mono) are kept; with a
  // damaged length even the pad byte after 99 bytes counts as sound.
  for (Case c :
       {Case{100, 1000, 100}, Case{99, 0xFFFFFFFF, 100}, Case{101, 101, 100}, Case{100, 50, 50}}) {
    WavShape shape;
    shape.dataBytes = c.real, shape.claimedData = c.claimed;
    Bytes bytes = Wav(shape);
    std::optional<WavSound> wav = ParseWav(bytes);
    ASSERT_TRUE(wav) << c.claimed;
    // For example, 101 bytes of 16-bit mono round down to 100, and a stated 50 is kept when more
    // bytes follow.
    EXPECT_EQ(wav->samples.size(), c.played);
    ExpectInside(bytes, wav);
  }
}

TEST(SharedBytes, RejectsWhatCannotBePlayed) {
  std::vector<std::pair<const char*, WavShape>> cases;
  // Each case changes one field of the accepted default shape, so only that change can cause the
  // refusal.
  auto add = [&](const char* why, auto change) {
    WavShape s;
    change(s);
    cases.emplace_back(why, s);
  };
  add("float samples", [](WavShape& s) { s.format = 3; });
  add("no channel", [](WavShape& s) { s.channels = 0; });
  add("three channels", [](WavShape& s) { s.channels = 3; });
  add("24 bits", [](WavShape& s) { s.bits = 24; });
  add("rate 0", [](WavShape& s) { s.rate = 0; });
  add("rate too high", [](WavShape& s) { s.rate = 384001; });
  add("short fmt", [](WavShape& s) { s.fmtLength = 14; });
  add("fmt past the end", [](WavShape& s) {
    s.fmtLength = 0x7FFFFFFF;
    // Without a data chunk after it, the stated fmt length runs past the end of the bytes.
    s.withData = false;
  });
  add("no data", [](WavShape& s) { s.withData = false; });
  add("no fmt", [](WavShape& s) { s.withFmt = false; });
  add("empty data", [](WavShape& s) { s.dataBytes = 0; });
  add("one byte of 16-bit data", [](WavShape& s) { s.dataBytes = 1; });
  for (const auto& [why, shape] : cases) EXPECT_FALSE(ParseWav(Wav(shape))) << why;

  Bytes damaged = Wav({});
  // Bytes 16 to 19 are the fmt chunk's length, after 12 bytes of RIFF header and the 4-byte tag.
  damaged[16] = damaged[17] = damaged[18] = damaged[19] = 0xFF;  // fmt claims 4 GB
  EXPECT_FALSE(ParseWav(damaged));
  EXPECT_FALSE(ParseWav(Midi()));
}

TEST(SharedBytes, EveryPrefixAndDamageOfAWavIsSafe) {
  WavShape shape;
  shape.extraBefore = "junk";
  const Bytes full = Wav(shape);
  // The data chunk, 100 even bytes with no pad, ends the file.
  const size_t dataStart = full.size() - 100;
  for (size_t n = 0; n <= full.size(); ++n) {
    Bytes prefix(full.begin(), full.begin() + n);
    std::optional<WavSound> wav = ParseWav(prefix);
    ExpectInside(prefix, wav);
    // Once the data chunk's header is there, the whole samples present play.
    if (n >= dataStart + 2) {
      ASSERT_TRUE(wav) << n;
      // Only whole 2-byte frames count, so five bytes of data give 4.
      EXPECT_EQ(wav->samples.size(), (n - dataStart) / 2 * 2);
    } else {
      EXPECT_FALSE(wav) << n;
    }
  }
  // Only the header bytes are spoiled, with values that include 0 and 0xFF so that lengths become
  // empty or huge.
  for (size_t at = 0; at < dataStart; ++at)
    for (uint8_t v : {0x00, 0x01, 0x7F, 0xFF}) {
      Bytes bytes = full;
      bytes[at] = v;
      ExpectInside(bytes, ParseWav(bytes));
    }
}

TEST(SharedBytes, MidiNeedsAWellFormedHeaderAndTracks) {
  EXPECT_TRUE(IsPlayableMidi(Midi()));
  EXPECT_TRUE(IsPlayableMidi(Midi(0)));
  EXPECT_TRUE(IsPlayableMidi(Midi(2, 1, 10)));  // a longer header is skipped
  struct Case {
    const char* why;
    Bytes bytes;
  };
  const Case bad[] = {
      {"format 3", Midi(3)},
      {"no tracks", Midi(1, 0)},
      {"short header", Midi(1, 1, 5)},
      {"header past the end", Midi(1, 1, 0xFFFFFFF0)},
      {"track past the end", Midi(1, 1, 6, 5)},
      {"track of 4 GB", Midi(1, 1, 6, 0xFFFFFFFF)},
      {"no division", Midi(1, 1, 6, 4, 0)},
      {"a wav", Wav({})},
  };
  // The track-past-the-end case states 5 bytes where only the 4-byte end-of-track follows.
  for (const Case& c : bad) EXPECT_FALSE(IsPlayableMidi(c.bytes)) << c.why;
  const Bytes full = Midi();
  // Every strict prefix is refused, even one that lacks only the last byte of the track.
  for (size_t n = 0; n < full.size(); ++n)
    EXPECT_FALSE(IsPlayableMidi(std::span(full).first(n))) << n;
  Bytes noTrack = Midi();
  // Byte 14 starts the track chunk, after 8 header bytes and 6 bytes of fields.
  noTrack[14 + 1] = 'X';  // "MXrk": an unknown chunk, no track left
  EXPECT_FALSE(IsPlayableMidi(noTrack));
}

}  // namespace velkaro
