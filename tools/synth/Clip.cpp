#include "Clip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Short enough not to dull the attack of a click, long enough that the
// speaker cone never jumps: 1.5 ms in, 8 ms out.
constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.008;

}  // namespace

Clip::Clip(std::string name, double seconds)
    : clipName(std::move(name)), samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Clip::add(std::size_t index, double value) {
  if (index < samples.size()) {
    samples[index] += value;
  }
}

void Clip::finish(double peakDbfs) {
  const std::size_t n = samples.size();
  if (n < 2) {
    return;
  }

  // The edge window: a raised-cosine ramp at each end, 1 in between, and
  // exactly 0 on the first and last sample.
  const auto fadeIn = std::max<std::size_t>(2, static_cast<std::size_t>(kFadeInSeconds * kSampleRate));
  const auto fadeOut = std::max<std::size_t>(2, static_cast<std::size_t>(kFadeOutSeconds * kSampleRate));
  std::vector<double> window(n, 1.0);
  for (std::size_t i = 0; i < std::min(fadeIn, n); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(fadeIn);
    window[i] = std::min(window[i], 0.5 - 0.5 * std::cos(std::numbers::pi * u));
  }
  for (std::size_t i = 0; i < std::min(fadeOut, n); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(fadeOut);
    window[n - 1 - i] = std::min(window[n - 1 - i], 0.5 - 0.5 * std::cos(std::numbers::pi * u));
  }

  // Removing the mean as a plain constant would lift the edges off zero
  // again; removing it in the shape of the window keeps both: the mean
  // becomes 0 and the ends stay at 0.
  double sum = 0.0;
  double windowSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    samples[i] *= window[i];
    sum += samples[i];
    windowSum += window[i];
  }
  const double offset = sum / windowSum;
  double peak = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    samples[i] -= offset * window[i];
    peak = std::max(peak, std::abs(samples[i]));
  }

  if (peak > 0.0) {
    const double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (double& s : samples) {
      s *= gain;
    }
  }
}

std::vector<std::int16_t> Clip::toPcm16() const {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (double s : samples) {
    const double scaled = std::clamp(std::round(s * 32767.0), -32767.0, 32767.0);
    pcm.push_back(static_cast<std::int16_t>(scaled));
  }
  return pcm;
}

}  // namespace synth
