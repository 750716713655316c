// The underwater explosion, shaped like the fireball it goes with: a bang
// (a crack and a falling thump) that rises from silence in a few
// milliseconds, then the roar of the burning gas swelling while the ball
// grows to its largest at 400 to 600 ms, two bubble pulses as the gas
// bubble collapses and rebounds, and a long dark rumble while the ball
// cools. Everything is filtered noise and a falling sine.
#include <algorithm>
#include <cmath>

#include "procedural.h"

namespace velkaro::assettool {
namespace {

constexpr int kRate = 11025;
constexpr int kSamples = 35001;
constexpr double kPi = 3.14159265358979323846;
// From silence to full level: long enough that no device clicks at the
// start, short enough to be heard as one hard bang.
constexpr double kAttackSeconds = 0.004;
constexpr double kFadeOutSeconds = 0.25;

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

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// A burst of filtered noise starting at `start` seconds: it rises over
// `attack`, stays up for `hold` and then decays.
struct Boom {
  double start, attack, hold, decay, gain, brightHz, darkHz, sweep;
  LowPass filter;

  double Step(double t, double noise) {
    double local = t - start;
    if (local < 0) return 0;
    double envelope = SmoothStep(local / attack) * std::exp(-std::max(0.0, local - hold) / decay);
    double cutoff = darkHz + (brightHz - darkHz) * std::exp(-local / sweep);
    return gain * envelope * filter.Step(noise, cutoff) * std::sqrt(brightHz / cutoff);
  }
};

}  // namespace

std::vector<int16_t> SynthesizeExplosionSound() {
  NoiseSource noise(0x5EA5B00Bu);
  // start, attack, hold, decay, gain, bright cutoff, dark cutoff, how fast it darkens
  Boom blast{0.0, 0.002, 0.0, 0.09, 0.9, 3000, 300, 0.05, {}};
  // The roar follows the fireball: it swells while the ball grows, is
  // loudest at its largest and darkens as it cools.
  Boom roar{0.08, 0.38, 0.12, 0.45, 2.2, 900, 180, 0.6, {}};
  Boom pulse1{0.62, 0.02, 0.0, 0.22, 0.45, 1000, 160, 0.10, {}};
  Boom pulse2{0.98, 0.03, 0.0, 0.25, 0.28, 700, 140, 0.10, {}};
  Boom rumble{0.15, 0.50, 0.2, 1.0, 1.0, 320, 120, 0.9, {}};
  LowPass crackFilter;
  double phase = 0, dcIn = 0, dcOut = 0;
  std::vector<double> wave(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    double t = double(i) / kRate;
    double n = noise.Signed();
    double crack = std::exp(-t / 0.012) * crackFilter.Step(n, 4000) * 1.1;
    double hz = 45 + 65 * std::exp(-t / 0.1);  // the thump drops in pitch
    phase += 2 * kPi * hz / kRate;
    double thump = 0.6 * std::sin(phase) * std::exp(-t / 0.16);
    double v = crack + thump + blast.Step(t, n) + roar.Step(t, n) + pulse1.Step(t, n) +
               pulse2.Step(t, n) + rumble.Step(t, n);
    // Remove any slow offset the thump leaves.
    dcOut = v - dcIn + 0.995 * dcOut;
    dcIn = v;
    double fadeIn = SmoothStep(t / kAttackSeconds);
    double fadeOut = std::min(1.0, (double(kSamples - 1 - i) / kRate) / kFadeOutSeconds);
    wave[i] = dcOut * fadeIn * fadeOut;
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
