#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// One sound effect while it is being mixed: mono samples in floating point,
// full scale = 1.0. Voices add into it; finish() turns the mix into something
// safe to ship.
class Clip {
 public:
  Clip(std::string name, double seconds);

  const std::string& name() const { return clipName; }
  std::size_t size() const { return samples.size(); }
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }

  double sample(std::size_t index) const { return samples[index]; }
  // Adding past the end is ignored, so a voice may ring on without bounds checks.
  void add(std::size_t index, double value);

  // Edge fades, DC removal and peak normalisation, in that order (see Clip.cpp).
  void finish(double peakDbfs);

  // 16-bit PCM, rounded and clamped to the symmetric range [-32767, 32767].
  std::vector<std::int16_t> toPcm16() const;

 private:
  std::string clipName;
  std::vector<double> samples;
};

}  // namespace synth
