#include "platform/sound/audio_device.h"

#include <SDL_mixer.h>

#include <chrono>
#include <span>

#include "platform/quiet_stderr.h"

namespace velkaro::platform {
namespace {

constexpr auto kRetryEvery = std::chrono::seconds(1);

using PostMix = void (*)(void*, Uint8*, int);

// Opens the default device in the mixing format (SDL converts where the
// hardware differs) with `post` summing the game's sounds; the audio
// subsystem is up already.
bool OpenMixer(PostMix post, void* device) {
  QuietStderr quiet;
  if (Mix_OpenAudioDevice(AudioDevice::kRate, AudioDevice::kFormat, AudioDevice::kChannels,
                          AudioDevice::kBufferFrames, nullptr, 0) != 0) {
    return false;
  }
  Mix_SetPostMix(post, device);
  return true;
}

void CloseMixer() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
}

// The audio subsystem and the device; false leaves nothing open.
bool OpenDefault(PostMix post, void* device) {
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  }
  if (OpenMixer(post, device)) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

void CloseDefault(bool mixerOpen) {
  if (mixerOpen) CloseMixer();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(SoundMix& mix) {
  std::unique_ptr<AudioDevice> device(new AudioDevice(mix));
  if (!OpenDefault(MixSounds, device.get())) return nullptr;
  device->holding_ = device->mixerOpen_ = true;
  SDL_AddEventWatch(WatchEvents, device.get());
  device->keeper_ = std::thread(&AudioDevice::KeepOpen, device.get());
  return device;
}

AudioDevice::AudioDevice(SoundMix& mix) : mix_(mix) {}

AudioDevice::~AudioDevice() {
  SDL_DelEventWatch(WatchEvents, this);
  {
    std::lock_guard<std::mutex> lock(stateLock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (keeper_.joinable()) keeper_.join();
  std::lock_guard<std::mutex> device(deviceLock_);
  if (holding_) CloseDefault(mixerOpen_);
}

// SDL_mixer has summed its own channels (the music) into `stream`; the
// game's sounds are added on top and the whole is limited.
void AudioDevice::MixSounds(void* self, Uint8* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  device->mix_.MixInto(std::span<int16_t>(samples, length / 2));
  device->CountSilence(length / (2 * kChannels));
}

// On the audio thread: once the mix has been empty for kRestAfterFrames the
// keeper is asked (once) to let the device rest.
void AudioDevice::CountSilence(int frames) {
  if (mix_.Playing() > 0) {
    silentFrames_ = 0;
    return;
  }
  silentFrames_ += frames;
  if (silentFrames_ < kRestAfterFrames) return;
  silentFrames_ = 0;  // asked again after as long, should the keeper decline (music)
  {
    std::lock_guard<std::mutex> lock(stateLock_);
    restWanted_ = true;
  }
  wake_.notify_all();
}

void AudioDevice::Wake() {
  std::lock_guard<std::mutex> lock(stateLock_);
  if (!resting_) return;
  wakeWanted_ = true;
  wake_.notify_all();
}

bool AudioDevice::AwaitOpen(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(stateLock_);
  if (resting_) {
    wakeWanted_ = true;
    wake_.notify_all();
  }
  wake_.wait_for(lock, limit, [&] { return !resting_ || lost_ || stopping_; });
  return !resting_ && !lost_ && !stopping_;
}

// Runs on whatever thread SDL finds the loss on (its audio thread, often):
// it only wakes the keeper.
int AudioDevice::WatchEvents(void* self, SDL_Event* event) {
  if (event->type != SDL_AUDIODEVICEREMOVED || event->adevice.iscapture) return 0;
  auto* device = static_cast<AudioDevice*>(self);
  {
    std::lock_guard<std::mutex> lock(device->stateLock_);
    device->lost_ = true;
  }
  device->up_ = false;
  device->wake_.notify_all();
  return 0;
}

// The keeper: once the device is lost, one attempt a second to open the
// default device again until one succeeds or the game ends; after a silence
// it lets the device rest, and opens it again for the next sound.
void AudioDevice::KeepOpen() {
  std::unique_lock<std::mutex> lock(stateLock_);
  while (!stopping_) {
    wake_.wait(lock,
               [&] { return stopping_ || lost_ || restWanted_ || (resting_ && wakeWanted_); });
    while (lost_ && !stopping_) {
      lock.unlock();
      const bool back = Reopen();
      lock.lock();
      if (back) {
        lost_ = false;
      } else {
        wake_.wait_for(lock, kRetryEvery, [&] { return stopping_; });
      }
    }
    if (stopping_) break;
    if (resting_ && wakeWanted_) {
      wakeWanted_ = false;
      lock.unlock();
      const bool open = Resume();
      lock.lock();
      resting_ = false;
      if (!open) lost_ = true, up_ = false;  // tried again once a second, as after a loss
      wake_.notify_all();
    } else if (restWanted_) {
      restWanted_ = false;
      if (resting_ || lost_) continue;
      lock.unlock();
      const bool rested = Rest();
      lock.lock();
      // A sound started while the device closed wakes it straight away: Play
      // puts its sound in the mix before it looks at resting_.
      if (rested) resting_ = true, wakeWanted_ = mix_.Playing() > 0;
    }
  }
}

// Closes the device (the audio subsystem stays up, so opening it again is
// quick) unless a sound or music plays.
bool AudioDevice::Rest() {
  std::lock_guard<std::mutex> device(deviceLock_);
  if (!mixerOpen_ || mix_.Playing() > 0 || Mix_PlayingMusic()) return false;
  CloseMixer();
  mixerOpen_ = false;
  return true;
}

bool AudioDevice::Resume() {
  std::lock_guard<std::mutex> device(deviceLock_);
  mixerOpen_ = OpenMixer(MixSounds, this);
  return mixerOpen_;
}

// Closes what is left of the lost device (and of the sound server's
// connection behind it) and opens the default device afresh.
bool AudioDevice::Reopen() {
  std::lock_guard<std::mutex> device(deviceLock_);
  if (holding_) CloseDefault(mixerOpen_);
  mix_.Clear();  // what was playing is gone with the old device
  holding_ = mixerOpen_ = OpenDefault(MixSounds, this);
  up_ = holding_;
  return holding_;
}

}  // namespace velkaro::platform
