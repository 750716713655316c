/*
 * Plays WAV and MIDI bytes through SDL_mixer. OpenSoundPlayer opens the device and hands the
 * player the rate, format and channel count it actually got, or returns a silent player when no
 * device opens. Play recognises the bytes' kind. A WAV is converted once into the device's format
 * and cached as a chunk keyed by its bytes' content. When every channel is busy, the channel count
 * grows. MIDI replaces whatever piece the single music slot holds.
 */
#include "platform/mixer_sound_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/quiet_stderr.h"

namespace velkaro::platform {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 1024;  // far beyond what the game can ever start
constexpr size_t kCachedSounds = 16;

// Pointer equality comes first, so the usual case of the same shared buffer skips the byte-by-byte
// compare.
bool SameContent(const SharedBytes& a, const SharedBytes& b) {
  return a == b || (a->size() == b->size() && std::equal(a->begin(), a->end(), b->begin()));
}

bool ChunkPlaying(const Mix_Chunk* chunk) {
  // An argument of -1 reports the current channel count without changing it.
  int channels = Mix_AllocateChannels(-1);
  for (int c = 0; c < channels; ++c) {
    if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
  }
  return false;
}

// Opens the default device; false leaves nothing open.
bool OpenDevice() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  // A failed mixer open shuts the subsystem again, so nothing stays running.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<SoundPlayer> OpenSoundPlayer(std::string& warning) {
  if (!OpenDevice()) {
    warning = "velkaro: no audio device; playing silently";
    return std::make_unique<SilentSoundPlayer>();
  }
  // Without the MIDI decoder, midi_ stays false and PlayMidi ignores every MIDI piece.
  bool midi = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may not match the requested 44100 Hz stereo, so conversion targets what it actually
  // reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kFirstChannels);
  return std::make_unique<MixerSoundPlayer>(frequency, format, channels, midi);
}

MixerSoundPlayer::MixerSoundPlayer(int frequency, Uint16 format, int channels, bool midi)
    : frequency_(frequency), format_(format), channels_(channels), midi_(midi) {}

MixerSoundPlayer::~MixerSoundPlayer() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& sound : cache_) Mix_FreeChunk(sound->chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundPlayer::Play(const SharedBytes& bytes) {
  if (!bytes || bytes->empty()) return;
  switch (RecogniseSound(*bytes)) {
    case SoundKind::kWav:
      PlayWav(bytes);
      break;
    case SoundKind::kMidi:
      PlayMidi(bytes);
      break;
    case SoundKind::kNone:
      break;
  }
}

void MixerSoundPlayer::PlayWav(const SharedBytes& bytes) {
  Mix_Chunk* chunk = ChunkFor(bytes);
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel is busy: add more, so this sound too plays to its end.
  int channels = Mix_AllocateChannels(-1);
  if (channels >= kMostChannels) return;
  // Busy channels double, from 16 to 32 to 64, up to kMostChannels; at that cap the sound is
  // dropped.
  Mix_AllocateChannels(std::min(channels * 2, kMostChannels));
  Mix_PlayChannel(-1, chunk, 0);
}

Mix_Chunk* MixerSoundPlayer::ChunkFor(const SharedBytes& bytes) {
  for (auto& sound : cache_) {
    if (SameContent(sound->bytes, bytes)) return sound->chunk;
  }
  // Only chunks on no channel are dropped, so the cache can exceed kCachedSounds while they all
  // play.
  if (cache_.size() >= kCachedSounds) ForgetIdleSounds();
  return Convert(bytes);
}

Mix_Chunk* MixerSoundPlayer::Convert(const SharedBytes& bytes) {
  std::optional<WavSound> wav = ParseWav(*bytes);
  if (!wav || wav->channels < 1 || wav->channels > 8 || wav->sampleRate <= 0) return nullptr;
  SDL_AudioFormat from = wav->bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  size_t frameBytes = static_cast<size_t>(wav->channels) * (wav->bitsPerSample / 8);
  // This rounds down to whole frames: with 2 channels of 16 bits, frames are 4 bytes, so 1001
  // bytes convert as 1000.
  size_t length = wav->samples.size() / frameBytes * frameBytes;
  SDL_AudioCVT cvt;
  if (length == 0 ||
      SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wav->channels), wav->sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    return nullptr;
  }
  auto sound = std::make_unique<Converted>();
  sound->bytes = bytes;
  // SDL converts in place, so the buffer is sized by len_mult for the largest output the
  // conversion can produce.
  sound->samples.resize(length * static_cast<size_t>(cvt.len_mult));
  std::memcpy(sound->samples.data(), wav->samples.data(), length);
  cvt.buf = sound->samples.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  // len_cvt is set only by SDL_ConvertAudio; unconverted samples keep their original length.
  Uint32 converted = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(length);
  sound->chunk = Mix_QuickLoad_RAW(sound->samples.data(), converted);
  if (!sound->chunk) return nullptr;
  cache_.push_back(std::move(sound));
  return cache_.back()->chunk;
}

void MixerSoundPlayer::ForgetIdleSounds() {
  std::erase_if(cache_, [](const std::unique_ptr<Converted>& sound) {
    // Freeing a chunk still on a channel would leave the mixer reading freed samples.
    if (ChunkPlaying(sound->chunk)) return false;
    Mix_FreeChunk(sound->chunk);
    return true;
  });
}

void MixerSoundPlayer::PlayMidi(const SharedBytes& bytes) {
  if (!midi_ || !IsPlayableMidi(*bytes)) return;
  // One music player: a new piece ends the one playing.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  // The music streams from memory, so its bytes stay held here until the next piece replaces them.
  musicBytes_ = bytes;
  SDL_RWops* source =
      SDL_RWFromConstMem(musicBytes_->data(), static_cast<int>(musicBytes_->size()));
  // Passing 1 hands the RWops to the mixer, which frees it with the music.
  if (source) music_ = Mix_LoadMUS_RW(source, 1);
  if (music_) Mix_PlayMusic(music_, 1);
}

}  // namespace velkaro::platform
