#pragma once

#include <cstdint>
#include <vector>

namespace ds::clipgen {

// Samples a second in every generated clip: mono at 22.05 kHz is plenty for
// a phone's speaker and keeps the clips small.
inline constexpr int kSampleRate = 22050;

enum class Wave { kSine, kSquare, kTriangle, kSaw };

// A small additive synthesiser that mixes tones and noise bursts into one
// buffer. Its noise comes from a fixed-seed generator of its own, so a clip's
// samples are the same on every build.
class Synth {
 public:
  Synth(double seconds, std::uint32_t seed);

  // A tone from `start` for `length` seconds, its frequency gliding from
  // `fromHz` to `toHz`, fading out exponentially at `decay` per second (0
  // holds it), with a short attack and release so it never clicks.
  void Tone(double start, double length, double fromHz, double toHz, double amplitude,
            double decay = 0.0, Wave wave = Wave::kSine);
  // White noise through a one-pole low-pass filter (`brightness` 0..1).
  void Noise(double start, double length, double amplitude, double decay, double brightness);

  // Scales the mix so that its loudest sample sits at `peak` of full scale.
  void Normalize(double peak);
  std::vector<std::int16_t> Pcm() const;
  const std::vector<double>& samples() const { return samples_; }

 private:
  double NextNoise();
  int SampleAt(double seconds) const;

  std::vector<double> samples_;
  std::uint32_t state_;
};

}  // namespace ds::clipgen
