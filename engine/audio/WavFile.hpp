#pragma once
// A RIFF WAVE file read in place: its format and its sample frames, for the clip's length and
// for back ends that hand the samples to the device themselves (the browser's). Integer PCM
// of 8, 16, 24 or 32 bits and 32-bit float, any channel count, in a plain or an extensible
// "fmt " chunk. Chunks it does not know are skipped; a data chunk cut short by the end of the
// file keeps its whole frames.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WavFile {
  bool isFloat = false;
  int channels = 0;
  int frequency = 0;
  int bitsPerSample = 0;
  // The data chunk's whole frames; a view into the bytes given to parse.
  std::string_view data;

  int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
  std::size_t frames() const {
    return bytesPerFrame() > 0 ? data.size() / static_cast<std::size_t>(bytesPerFrame()) : 0;
  }
  double seconds() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
  // One sample in -1 ... 1 (8-bit PCM is unsigned, the rest signed little-endian).
  float sample(std::size_t frame, int channel) const;

  // The file's format and samples, or nullopt and `error` saying what is wrong.
  static std::optional<WavFile> parse(std::string_view bytes, std::string& error);
};

}  // namespace engine
