#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

// Writes 16-bit PCM mono RIFF/WAVE files, the plainest form every audio
// loader (SDL_mixer included) reads.
class WavWriter {
 public:
  // The canonical 44-byte header followed by the samples, little-endian
  // whatever the host. The file is written beside its target and renamed
  // over it, so a failed run never leaves a half-written clip behind.
  // Returns an empty text on success, else what went wrong.
  static std::string write(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm, int sampleRate);

  static std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& pcm, int sampleRate);
};

}  // namespace synth
