// The explosion's mix on the page's audio thread: the game's own SoundMix
// and its limiter, built alone into a small WebAssembly module that the
// sound worklet (page/sound-worklet.js) runs. The worklet writes each sound
// once, already at the page's sample rate, and then starts it by number;
// every render quantum it asks for one block of the sum.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/sound/sound_mix.h"

namespace {

struct Mixer {
  velkaro::SoundMix mix;
  int channels;
  std::vector<int16_t> block;
  std::vector<int16_t> incoming;
  std::vector<velkaro::SoundSamples> sounds;

  Mixer(int channelCount, int sampleRate) : mix(channelCount, sampleRate), channels(channelCount) {}
};

Mixer* mixer = nullptr;

}  // namespace

#define MIX_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Opens the mix for the page's channel count and sample rate.
MIX_EXPORT(mix_open) void mix_open(int channels, int sampleRate) {
  delete mixer;
  mixer = new Mixer(channels, sampleRate);
}

// Room for a sound of `samples` interleaved samples; fill it, then keep it.
MIX_EXPORT(mix_sound_room) int16_t* mix_sound_room(int samples) {
  if (!mixer || samples <= 0) return nullptr;
  mixer->incoming.assign(static_cast<size_t>(samples), 0);
  return mixer->incoming.data();
}

// Keeps the sound just written and gives its number.
MIX_EXPORT(mix_keep_sound) int mix_keep_sound() {
  if (!mixer || mixer->incoming.empty()) return -1;
  mixer->sounds.push_back(std::make_shared<const std::vector<int16_t>>(std::move(mixer->incoming)));
  mixer->incoming.clear();
  return static_cast<int>(mixer->sounds.size()) - 1;
}

// Starts sound `number` with the next block, over whatever else plays.
MIX_EXPORT(mix_start) void mix_start(int number) {
  if (!mixer || number < 0 || static_cast<size_t>(number) >= mixer->sounds.size()) return;
  mixer->mix.Start(mixer->sounds[static_cast<size_t>(number)]);
}

// Room for one block of `frames` frames, which mix_run fills.
MIX_EXPORT(mix_block) int16_t* mix_block(int frames) {
  if (!mixer || frames <= 0) return nullptr;
  mixer->block.assign(static_cast<size_t>(frames) * static_cast<size_t>(mixer->channels), 0);
  return mixer->block.data();
}

// Mixes the next block (silence where nothing plays) and says how many
// sounds are still playing.
MIX_EXPORT(mix_run) int mix_run() {
  if (!mixer) return 0;
  std::fill(mixer->block.begin(), mixer->block.end(), int16_t{0});
  mixer->mix.MixInto(mixer->block);
  return static_cast<int>(mixer->mix.Playing());
}
