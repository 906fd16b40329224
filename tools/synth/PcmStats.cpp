/*
 * Boils 16-bit samples down to level, length and edge figures, then judges those against fixed
 * limits. measure() fills the fields in one pass; problems() reads nothing but them, so it is
 * meant to follow a measurement. The limits are tested independently, so one clip can give several
 * messages.
 */
#include "PcmStats.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace synth {

namespace {

// log10(0) is minus infinity, so silence gets a finite floor of -200; a level of 0.5 gives about
// -6.02.
double toDbfs(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

}  // namespace

PcmStats PcmStats::measure(const std::vector<std::int16_t>& pcm, int sampleRate) {
  PcmStats stats;
  // Avoids dividing by zero below; the defaults left in place make problems() report length, peak
  // and RMS.
  if (pcm.empty() || sampleRate <= 0) {
    return stats;
  }
  double peak = 0.0;
  double sumSquares = 0.0;
  double sum = 0.0;
  for (std::int16_t s : pcm) {
    const double v = static_cast<double>(s) / 32768.0;
    peak = std::max(peak, std::abs(v));
    sumSquares += v * v;
    sum += v;
    if (s >= 32767 || s <= -32767) {
      stats.touchesFullScale = true;
    }
  }
  const double n = static_cast<double>(pcm.size());
  stats.seconds = n / sampleRate;
  stats.peakDbfs = toDbfs(peak);
  stats.rmsDbfs = toDbfs(std::sqrt(sumSquares / n));
  stats.dcOffset = sum / n;
  stats.firstSample = pcm.front();
  stats.lastSample = pcm.back();
  return stats;
}

std::vector<std::string> PcmStats::problems() const {
  std::vector<std::string> found;
  auto report = [&found](auto&&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    found.push_back(text.str());
  };
  if (seconds < 0.1 || seconds > 1.5) {
    report("length ", seconds, " s is outside 0.1 to 1.5 s");
  }
  if (touchesFullScale) {
    report("reaches full scale (clipping)");
  }
  if (peakDbfs > -2.5 || peakDbfs < -4.0) {
    report("peak ", peakDbfs, " dBFS is not normalised to about -3 dBFS");
  }
  // 16 steps of 32768 is about -66 dBFS: inaudible as a click.
  if (std::abs(firstSample) > 16 || std::abs(lastSample) > 16) {
    report("ends are not at rest (first ", firstSample, ", last ", lastSample, ")");
  }
  // 0.002 is about 65 steps of 32768.
  if (std::abs(dcOffset) > 0.002) {
    report("DC offset ", dcOffset);
  }
  if (rmsDbfs < -40.0) {
    report("RMS ", rmsDbfs, " dBFS is next to silence");
  }
  return found;
}

}  // namespace synth
