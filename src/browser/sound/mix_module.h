#pragma once
// The explosion's mix on the page's audio thread: the game's own SoundMix
// and its limiter, built alone into a small WebAssembly module that the
// sound worklet (page/sound-worklet.js) runs. The worklet writes each sound
// once, already at the page's sample rate, and then starts it by number;
// every render quantum it asks for one block of the sum. Every call before
// mix_open, or with a number or size out of range, does nothing.

#include <cstdint>

#ifdef __EMSCRIPTEN__
#define VELKARO_MIX_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define VELKARO_MIX_EXPORT(name) extern "C"
#endif

// Opens the mix for the page's channel count and sample rate, forgetting
// any earlier one and its sounds.
VELKARO_MIX_EXPORT(mix_open) void mix_open(int channels, int sampleRate);
// Room for a sound of `samples` interleaved 16-bit samples (null for none);
// fill it, then keep it.
VELKARO_MIX_EXPORT(mix_sound_room) int16_t* mix_sound_room(int samples);
// Keeps the sound just written and gives its number (-1 when there is none).
VELKARO_MIX_EXPORT(mix_keep_sound) int mix_keep_sound();
// Starts sound `number` with the next block, over whatever else plays.
VELKARO_MIX_EXPORT(mix_start) void mix_start(int number);
// Room for one block of `frames` frames, which mix_run fills (null for none).
VELKARO_MIX_EXPORT(mix_block) int16_t* mix_block(int frames);
// Mixes the next block (silence where nothing plays) and says how many
// sounds are still playing.
VELKARO_MIX_EXPORT(mix_run) int mix_run();
