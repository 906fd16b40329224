#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// What a finished clip measures as it will ship, taken from the 16-bit
// samples rather than the floating-point mix, so rounding is included.
struct PcmStats {
  double seconds = 0.0;
  double peakDbfs = -200.0;
  double rmsDbfs = -200.0;
  double dcOffset = 0.0;  // mean sample, in full-scale units
  int firstSample = 0;
  int lastSample = 0;
  bool touchesFullScale = false;

  static PcmStats measure(const std::vector<std::int16_t>& pcm, int sampleRate);

  // Everything that would make the clip unfit for the game: too long or
  // short, clipping, not normalised, a click at either end, a DC offset,
  // or next to silence. Empty means the clip is good.
  std::vector<std::string> problems() const;
};

}  // namespace synth
