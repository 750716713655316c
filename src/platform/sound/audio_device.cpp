#include "platform/sound/audio_device.h"

#include <SDL_mixer.h>

#include <chrono>
#include <span>

#include "platform/quiet_stderr.h"

namespace velkaro::platform {
namespace {

constexpr auto kRetryEvery = std::chrono::seconds(1);

// SDL_mixer has summed its own channels (the music) into `stream`; the
// game's sounds are added on top and the whole is limited.
void MixSounds(void* mix, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<int16_t*>(stream);
  static_cast<SoundMix*>(mix)->MixInto(std::span<int16_t>(samples, length / 2));
}

// Opens the default device in the mixing format (SDL converts where the
// hardware differs); false leaves nothing open.
bool OpenDefault(SoundMix& mix) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(AudioDevice::kRate, AudioDevice::kFormat, AudioDevice::kChannels,
                          AudioDevice::kBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_SetPostMix(MixSounds, &mix);
  return true;
}

void CloseDefault() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(SoundMix& mix) {
  if (!OpenDefault(mix)) return nullptr;
  std::unique_ptr<AudioDevice> device(new AudioDevice(mix));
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
  if (holding_) CloseDefault();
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
// default device again until one succeeds or the game ends.
void AudioDevice::KeepOpen() {
  std::unique_lock<std::mutex> lock(stateLock_);
  while (!stopping_) {
    wake_.wait(lock, [&] { return stopping_ || lost_; });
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
  }
}

// Closes what is left of the lost device (and of the sound server's
// connection behind it) and opens the default device afresh.
bool AudioDevice::Reopen() {
  std::lock_guard<std::mutex> device(deviceLock_);
  if (holding_) CloseDefault();
  mix_.Clear();  // what was playing is gone with the old device
  holding_ = OpenDefault(mix_);
  up_ = holding_;
  return holding_;
}

}  // namespace velkaro::platform
