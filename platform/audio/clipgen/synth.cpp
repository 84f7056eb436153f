/*
 * Builds a clip as a buffer of doubles to which tones and noise bursts are added, so overlapping
 * calls mix. A caller adds its sounds first, may then scale the whole mix with Normalize, and
 * takes the 16-bit result from Pcm, which clips whatever still lies beyond full scale. The noise
 * state carries over from burst to burst, so the order of Noise calls changes the samples.
 */
#include "platform/audio/clipgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ds::clipgen {

namespace {

constexpr double kEdgeSeconds = 0.004;  // attack and release of every tone

double WaveAt(Wave wave, double phase) {
  // Phase counts whole turns, so only its fraction matters: 2.75 gives 0.75.
  const double turn = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return std::sin(2.0 * std::numbers::pi * turn);
    case Wave::kSquare:
      return turn < 0.5 ? 0.6 : -0.6;
    case Wave::kTriangle:
      return 4.0 * std::abs(turn - 0.5) - 1.0;
    case Wave::kSaw:
      return (2.0 * turn - 1.0) * 0.6;
  }
  return 0.0;
}

// Fades in and out over the first and last few milliseconds.
double Edge(double t, double length) {
  return std::clamp(std::min(t, length - t) / kEdgeSeconds, 0.0, 1.0);
}

}  // namespace

// Xorshift never leaves a state of zero, so a zero seed becomes 1.
Synth::Synth(double seconds, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0),
      state_(seed == 0 ? 1u : seed) {}

// Clamping to the buffer cuts off a sound that runs past the clip's end and makes one that starts
// beyond it an empty loop.
int Synth::SampleAt(double seconds) const {
  return std::clamp(static_cast<int>(std::lround(seconds * kSampleRate)), 0,
                    static_cast<int>(samples_.size()));
}

void Synth::Tone(double start, double length, double fromHz, double toHz, double amplitude,
                 double decay, Wave wave) {
  const int first = SampleAt(start);
  const int last = SampleAt(start + length);
  double phase = 0.0;
  for (int i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    const double hz = fromHz + (toHz - fromHz) * (t / length);
    // Summing the phase sample by sample keeps the wave continuous while its frequency glides.
    phase += hz / kSampleRate;
    samples_[static_cast<std::size_t>(i)] +=
        amplitude * std::exp(-decay * t) * Edge(t, length) * WaveAt(wave, phase);
  }
}

void Synth::Noise(double start, double length, double amplitude, double decay, double brightness) {
  const int first = SampleAt(start);
  const int last = SampleAt(start + length);
  double filtered = 0.0;
  for (int i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    // At brightness 1 the noise passes unchanged; near 0 it follows slowly and sounds duller.
    filtered += brightness * (NextNoise() - filtered);
    samples_[static_cast<std::size_t>(i)] +=
        amplitude * std::exp(-decay * t) * Edge(t, length) * filtered;
  }
}

void Synth::Normalize(double peak) {
  double loudest = 0.0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent mix stays as it is; scaling it would divide by zero.
  if (loudest <= 0.0) return;
  for (double& s : samples_) s *= peak / loudest;
}

std::vector<std::int16_t> Synth::Pcm() const {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples_.size());
  for (double s : samples_) {
    pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
  }
  return pcm;
}

// xorshift32: small, fast and the same everywhere.
double Synth::NextNoise() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

}  // namespace ds::clipgen
