// The game's sound mix on the page's audio thread: velkaro-mix.wasm (the
// game's own SoundMix and limiter, so overlapping explosions never clip)
// fills every render quantum. The page sends each sound once, at the page's
// sample rate, as interleaved 16-bit stereo ({sound, samples}), and then
// starts it by number ({start}). Each message is answered once handled, so
// a caller can wait until it has arrived.
'use strict';
const CHANNELS = 2;
const FULL_SCALE = 32768;

class VelkaroMix extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.bytes);
    const stop = () => { throw new Error('the sound mix stopped'); };
    this.mix = new WebAssembly.Instance(module, {
      env: { emscripten_notify_memory_growth() {} },
      wasi_snapshot_preview1: { proc_exit: stop },
    }).exports;
    this.mix._initialize();
    this.mix.mix_open(CHANNELS, sampleRate);
    this.frames = 0;
    this.block = 0;
    this.port.onmessage = ({ data }) => this.handle(data);
  }

  handle(data) {
    if (data.samples) {
      const room = this.mix.mix_sound_room(data.samples.length);
      if (room) new Int16Array(this.mix.memory.buffer, room, data.samples.length).set(data.samples);
      this.port.postMessage({ kept: this.mix.mix_keep_sound() });
    } else {
      this.mix.mix_start(data.start);
      this.port.postMessage({ started: data.start });
    }
  }

  process(inputs, outputs) {
    const channels = outputs[0];
    const frames = channels[0].length;
    if (frames !== this.frames) {
      this.block = this.mix.mix_block(frames);
      this.frames = frames;
    }
    this.mix.mix_run();
    // The memory may have grown since the last block: a fresh view each time.
    const pcm = new Int16Array(this.mix.memory.buffer, this.block, frames * CHANNELS);
    channels.forEach((out, c) => {
      const from = Math.min(c, CHANNELS - 1);
      for (let i = 0; i < frames; i++) out[i] = pcm[i * CHANNELS + from] / FULL_SCALE;
    });
    return true;
  }
}

registerProcessor('velkaro-mix', VelkaroMix);
