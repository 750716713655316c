/*
 * One process-wide Mixer, created by mix_open; until then every call returns null, -1 or 0. To
 * load a sound, fill the room given by mix_sound_room, then call mix_keep_sound to get the sound's
 * number for mix_start. To play, size the output with mix_block, then call mix_run each period to
 * mix into it.
 */
#include "browser/sound/mix_module.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "media/sound/sound_mix.h"

namespace {

struct Mixer {
  int channels;
  velkaro::SoundMix mix;
  std::vector<int16_t> block;
  std::vector<int16_t> incoming;
  std::vector<velkaro::SoundSamples> sounds;

  // Channels are clamped to at least 1, so a block always has samples for every frame.
  Mixer(int channelCount, int sampleRate)
      : channels(std::max(1, channelCount)), mix(channels, sampleRate) {}
};

std::unique_ptr<Mixer> mixer;

}  // namespace

void mix_open(int channels, int sampleRate) {
  // Reopening drops every kept sound, so sound numbers start again at 0.
  mixer = std::make_unique<Mixer>(channels, sampleRate);
}

int16_t* mix_sound_room(int samples) {
  if (!mixer || samples <= 0) return nullptr;
  mixer->incoming.assign(static_cast<size_t>(samples), 0);
  return mixer->incoming.data();
}

int mix_keep_sound() {
  if (!mixer || mixer->incoming.empty()) return -1;
  mixer->sounds.push_back(std::make_shared<const std::vector<int16_t>>(std::move(mixer->incoming)));
  // Left empty after the move, so a second keep without new room returns -1.
  mixer->incoming.clear();
  return static_cast<int>(mixer->sounds.size()) - 1;
}

void mix_start(int number) {
  if (!mixer || number < 0 || static_cast<size_t>(number) >= mixer->sounds.size()) return;
  mixer->mix.Start(mixer->sounds[static_cast<size_t>(number)]);
}

int16_t* mix_block(int frames) {
  if (!mixer || frames <= 0) return nullptr;
  // Samples are interleaved: 512 stereo frames need 1024 samples.
  mixer->block.assign(static_cast<size_t>(frames) * static_cast<size_t>(mixer->channels), 0);
  return mixer->block.data();
}

int mix_run() {
  if (!mixer) return 0;
  // Zeroed before each mix so the block holds only this run's output.
  std::fill(mixer->block.begin(), mixer->block.end(), int16_t{0});
  mixer->mix.MixInto(mixer->block);
  return static_cast<int>(mixer->mix.Playing());
}
