#include "platform/sound/mixer_sound_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace velkaro::platform {
namespace {

constexpr size_t kCachedSounds = 16;
constexpr auto kMusicWakeLimit = std::chrono::milliseconds(500);

bool SameContent(const SharedBytes& a, const SharedBytes& b) {
  return a == b || (a->size() == b->size() && std::equal(a->begin(), a->end(), b->begin()));
}

// The WAV's samples in the device's format; nothing for what cannot be converted.
SoundSamples Convert(const WavSound& wav) {
  if (wav.channels < 1 || wav.channels > 8 || wav.sampleRate <= 0) return nullptr;
  SDL_AudioFormat from = wav.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  size_t frameBytes = static_cast<size_t>(wav.channels) * (wav.bitsPerSample / 8);
  size_t length = wav.samples.size() / frameBytes * frameBytes;
  SDL_AudioCVT cvt;
  if (length == 0 ||
      SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wav.channels), wav.sampleRate,
                        AudioDevice::kFormat, AudioDevice::kChannels, AudioDevice::kRate) < 0) {
    return nullptr;
  }
  std::vector<uint8_t> work(length * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), wav.samples.data(), length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto samples = std::make_shared<std::vector<int16_t>>(converted / sizeof(int16_t));
  std::memcpy(samples->data(), work.data(), samples->size() * sizeof(int16_t));
  return samples;
}

}  // namespace

std::unique_ptr<SoundPlayer> OpenSoundPlayer(std::string& warning) {
  auto player = std::make_unique<MixerSoundPlayer>();
  if (player->Opened()) return player;
  warning = "velkaro: no audio device; playing silently";
  return std::make_unique<SilentSoundPlayer>();
}

MixerSoundPlayer::MixerSoundPlayer()
    : mix_(AudioDevice::kChannels, AudioDevice::kRate), device_(AudioDevice::Open(mix_)) {
  if (device_) midi_ = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
}

MixerSoundPlayer::~MixerSoundPlayer() {
  if (!device_) return;
  {
    std::lock_guard<std::mutex> lock(device_->DeviceLock());
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
  }
  device_.reset();
  Mix_Quit();
}

void MixerSoundPlayer::Play(const SharedBytes& bytes) {
  if (!device_ || !bytes || bytes->empty()) return;
  switch (RecogniseSound(*bytes)) {
    case SoundKind::kWav:
      // While the device is away the sound is lost, like any sound on a
      // machine whose speakers are off.
      // A resting device opens again for the sound, which waits in the mix.
      if (SoundSamples samples = SamplesFor(bytes); samples && device_->Up()) {
        mix_.Start(samples);
        device_->Wake();
      }
      break;
    case SoundKind::kMidi:
      PlayMidi(bytes);
      break;
    case SoundKind::kNone:
      break;
  }
}

SoundSamples MixerSoundPlayer::SamplesFor(const SharedBytes& bytes) {
  for (const Converted& sound : cache_) {
    if (SameContent(sound.bytes, bytes)) return sound.samples;
  }
  if (cache_.size() >= kCachedSounds) ForgetIdleSounds();
  std::optional<WavSound> wav = ParseWav(*bytes);
  SoundSamples samples = wav ? Convert(*wav) : nullptr;
  if (samples) cache_.push_back({bytes, samples});
  return samples;
}

// Only sounds that no longer play: the mix holds the others' samples too.
void MixerSoundPlayer::ForgetIdleSounds() {
  std::erase_if(cache_, [](const Converted& sound) { return sound.samples.use_count() == 1; });
}

void MixerSoundPlayer::PlayMidi(const SharedBytes& bytes) {
  if (!midi_ || !IsPlayableMidi(*bytes)) return;
  // The music player lives in the device: a resting one is opened first.
  if (device_->Resting() && !device_->AwaitOpen(kMusicWakeLimit)) return;
  // Never wait for a device being opened again; the piece is skipped then.
  std::unique_lock<std::mutex> lock(device_->DeviceLock(), std::try_to_lock);
  if (!lock.owns_lock() || !device_->Up()) return;
  // One music player: a new piece ends the one playing.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicBytes_ = bytes;
  SDL_RWops* source =
      SDL_RWFromConstMem(musicBytes_->data(), static_cast<int>(musicBytes_->size()));
  if (source) music_ = Mix_LoadMUS_RW(source, 1);
  if (music_) Mix_PlayMusic(music_, 1);
}

}  // namespace velkaro::platform
