/*
 * Keeps a list of voices, each a shared sample buffer with a read position, guarded by one mutex.
 * Start appends a voice, and MixInto turns the output into a float sum. AddVoices adds every voice
 * into that sum and drops the voices that have ended. The limiter then works frame by frame before
 * the sum is written back.
 */
#include "media/sound/sound_mix.h"

#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {
constexpr float kFullScale = 32768.0f;
}

SoundMix::SoundMix(int channels, int sampleRate)
    : channels_(std::max(1, channels)), limiter_(sampleRate) {}

void SoundMix::Start(SoundSamples samples) {
  if (!samples || samples->empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.push_back({std::move(samples), 0});
}

void SoundMix::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.clear();
}

size_t SoundMix::Playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

void SoundMix::AddVoices(size_t count) {
  for (Voice& voice : voices_) {
    const std::vector<int16_t>& samples = *voice.samples;
    // Finished voices are erased just below and Start refuses empty buffers, so next stays below
    // size and this subtraction cannot wrap.
    const size_t take = std::min(count, samples.size() - voice.next);
    const int16_t* from = samples.data() + voice.next;
    for (size_t i = 0; i < take; ++i) sum_[i] += static_cast<float>(from[i]) / kFullScale;
    voice.next += take;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.next >= v.samples->size(); });
}

void SoundMix::MixInto(std::span<int16_t> out) {
  // Only whole frames are mixed: with 2 channels and 1025 samples, count is 1024 and the last
  // sample stays as it was.
  const size_t count = out.size() - out.size() % static_cast<size_t>(channels_);
  std::lock_guard<std::mutex> lock(mutex_);
  if (voices_.empty()) {
    limiter_.Reset();  // what is there already passes untouched
    return;
  }
  sum_.resize(count);
  for (size_t i = 0; i < count; ++i) sum_[i] = static_cast<float>(out[i]) / kFullScale;
  AddVoices(count);
  for (size_t i = 0; i < count; i += static_cast<size_t>(channels_)) {
    limiter_.Process(&sum_[i], channels_);
    for (int c = 0; c < channels_; ++c)
      out[i + c] = static_cast<int16_t>(std::lround(sum_[i + c] * kFullScale));
  }
}

}  // namespace velkaro
