// The underwater explosion: a sharp crack, a heavy low boom whose brightness
// falls fast, two bubble pulses as the gas bubble collapses and rebounds, and
// a long dark rumble. Everything is filtered noise and a falling sine.
#include <algorithm>
#include <cmath>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kRate = 11025;
constexpr int kSamples = 35001;
constexpr double kPi = 3.14159265358979323846;

// Two cascaded one-pole low-pass filters with a cutoff that may move.
class LowPass {
 public:
  double Step(double in, double cutoffHz) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
    first_ += a * (in - first_);
    second_ += a * (first_ - second_);
    return second_;
  }

 private:
  double first_ = 0, second_ = 0;
};

// A burst of filtered noise starting at `start` seconds.
struct Boom {
  double start, attack, decay, gain, brightHz, darkHz, sweep;
  LowPass filter;

  double Step(double t, double noise) {
    double local = t - start;
    if (local < 0) return 0;
    double envelope = std::min(1.0, local / attack) * std::exp(-local / decay);
    double cutoff = darkHz + (brightHz - darkHz) * std::exp(-local / sweep);
    return gain * envelope * filter.Step(noise, cutoff) * std::sqrt(brightHz / cutoff);
  }
};

}  // namespace

std::vector<int16_t> SynthesizeExplosionSound() {
  NoiseSource noise(0x5EA5B00Bu);
  // start, attack, decay, gain, bright cutoff, dark cutoff, how fast it darkens
  Boom main{0.0, 0.003, 0.5, 1.0, 3000, 220, 0.15, {}};
  Boom pulse1{0.38, 0.02, 0.25, 0.5, 1200, 160, 0.10, {}};
  Boom pulse2{0.78, 0.03, 0.28, 0.28, 800, 140, 0.10, {}};
  Boom rumble{0.0, 0.05, 1.2, 0.7, 400, 130, 0.8, {}};
  LowPass crackFilter;
  double phase = 0, dcIn = 0, dcOut = 0;
  std::vector<double> wave(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    double t = double(i) / kRate;
    double n = noise.Signed();
    double crack = std::exp(-t / 0.015) * crackFilter.Step(n, 4000) * 1.2;
    double hz = 45 + 65 * std::exp(-t / 0.1);  // the thump drops in pitch
    phase += 2 * kPi * hz / kRate;
    double thump = 0.6 * std::sin(phase) * std::min(1.0, t / 0.004) * std::exp(-t / 0.25);
    double v =
        crack + thump + main.Step(t, n) + pulse1.Step(t, n) + pulse2.Step(t, n) + rumble.Step(t, n);
    double fadeOut = std::min(1.0, (double(kSamples - 1 - i) / kRate) / 0.25);
    // Remove any slow offset the thump leaves.
    dcOut = v - dcIn + 0.995 * dcOut;
    dcIn = v;
    wave[i] = dcOut * fadeOut;
  }
  double peak = 1e-9;
  for (double v : wave) peak = std::max(peak, std::abs(v));
  // A gentle soft limiter rounds off the loudest peaks instead of clipping.
  constexpr double kDrive = 1.6;
  // Peaks at 0.45 of full scale: explosions overlap, and the player's mix
  // needs room for a few of them, and for the overshoot of resampling to
  // the device's rate, before its own limiter has to step in.
  constexpr double kLevel = 0.45;
  std::vector<int16_t> samples(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    double limited = std::tanh(kDrive * wave[i] / peak) / std::tanh(kDrive);
    samples[i] = int16_t(std::lround(limited * kLevel * 32767));
  }
  return samples;
}

}  // namespace velkaro::assettool
