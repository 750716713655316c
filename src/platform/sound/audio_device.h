#pragma once
// The sound device, kept open for the game's sound mix: opened in the one
// format the game mixes in, with a buffer that survives a busy machine, and
// opened again when it goes away (a sound server restarting, a headset
// switching). Reopening happens on a thread of its own about once a second,
// so no tick ever waits for it; meanwhile the game plays silently.
// After a stretch of silence the device rests (closed, so no thread of the
// process wakes for it) and the next sound opens it again: the sound waits in
// the mix meanwhile and plays from its first sample.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "media/sound/sound_mix.h"

namespace velkaro::platform {

class AudioDevice {
 public:
  // The format every sound is converted to before it is mixed.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
  // 3072 frames, 70 ms at 44100 Hz: with two busy processes beside the game
  // a sound server ran dry 41 times in 90 s with 1024 frames (23 ms) and 3
  // to 4 times with 2048 to 4096; a sound still starts well within the tenth
  // of a second that reads as "at once" with its explosion.
  static constexpr int kBufferFrames = 3072;
  // Silence this long, with no music playing, lets the device rest: long
  // enough that a game's explosions, seconds apart, keep it open.
  static constexpr int kRestAfterFrames = 3 * kRate;

  // The default device playing `mix`; nullptr when none opens.
  static std::unique_ptr<AudioDevice> Open(SoundMix& mix);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Whether the device plays now (false between its loss and its return).
  bool Up() const { return up_; }
  // Whether the device rests after a silence (closed until the next sound).
  bool Resting() const { return resting_; }
  // A sound was put in the mix: a resting device opens again for it (on the
  // keeper's thread; the caller never waits).
  void Wake();
  // Wakes a resting device and waits up to `limit` for it; whether it is open.
  bool AwaitOpen(std::chrono::milliseconds limit);
  // Held while the device is opened or closed: music calls into the mixer under it.
  std::mutex& DeviceLock() { return deviceLock_; }

 private:
  explicit AudioDevice(SoundMix& mix);
  static int WatchEvents(void* self, SDL_Event* event);
  static void MixSounds(void* self, Uint8* stream, int length);
  void CountSilence(int frames);
  void KeepOpen();
  bool Reopen();
  bool Rest();
  bool Resume();

  SoundMix& mix_;
  std::atomic<bool> up_{true};
  std::atomic<bool> resting_{false};
  int silentFrames_ = 0;  // on the audio thread only
  std::mutex deviceLock_;
  bool holding_ = false;    // the audio subsystem is up (under deviceLock_)
  bool mixerOpen_ = false;  // and the device open in it (under deviceLock_)
  std::mutex stateLock_;
  std::condition_variable wake_;
  bool lost_ = false, stopping_ = false;
  bool restWanted_ = false, wakeWanted_ = false;
  std::thread keeper_;
};

}  // namespace velkaro::platform
