/*
 * Walks the chunks of a RIFF WAVE byte string once, takes the format from one and a view of the
 * samples from another, then rejects encodings that sample() could not decode. No sample data is
 * copied, so the bytes handed to parse must outlive the returned object. Decoding happens later,
 * one value per sample() call, and relies on the widths parse has accepted.
 */
#include "engine/audio/WavFile.hpp"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t u32At(std::string_view b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16At(std::string_view b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

}  // namespace

// The caller keeps frame below frames() and channel below channels, as nothing is checked here.
// Samples are interleaved: in 16-bit stereo, frame 3, channel 1 starts at byte 3 * 4 + 2 = 14.
float WavFile::sample(std::size_t frame, int channel) const {
  const int width = bitsPerSample / 8;
  const std::size_t at = frame * static_cast<std::size_t>(bytesPerFrame()) + static_cast<std::size_t>(channel * width);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
  if (isFloat) {
    float f = 0.0f;
    std::memcpy(&f, p, sizeof f);  // little-endian, as every target of ours is
    return f;
  }
  switch (width) {
    // Unsigned 8-bit has its silence at 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    case 1: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 2: return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 3: {
      // The three bytes fill the top of the word so that the shift back down extends the sign: FF
      // FF FF becomes 0xFFFFFF00, then -1.
      const std::int32_t v =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                    static_cast<std::uint32_t>(p[2]) << 24) >>
          8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(u32At(data, at))) / 2147483648.0f;
  }
}

std::optional<WavFile> WavFile::parse(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  WavFile wav;
  bool haveFormat = false, haveData = false;
  std::uint16_t tag = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = u32At(bytes, at + 4);
    const std::size_t body = at + 8;
    // Cannot wrap below zero, since the loop condition guarantees the eight header bytes. The
    // declared size may still exceed it in a truncated file, hence the two tests below.
    const std::size_t available = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || available < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
      }
      tag = u16At(bytes, body);
      wav.channels = u16At(bytes, body + 2);
      wav.frequency = static_cast<int>(u32At(bytes, body + 4));
      wav.bitsPerSample = u16At(bytes, body + 14);
      // The extensible form names the real format in the first two bytes of its sub-format.
      if (tag == formatExtensible) tag = size >= 40 && available >= 26 ? u16At(bytes, body + 24) : 0;
      haveFormat = true;
    } else if (id == "data") {
      wav.data = bytes.substr(body, size);  // a chunk cut short ends with the file
      haveData = true;
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
    // Either chunk may come first; whatever follows the pair is not read.
    if (haveFormat && haveData) break;
  }
  if (!haveFormat) {
    error = "it has no format chunk";
    return std::nullopt;
  }
  if (!haveData) {
    error = "it has no data chunk";
    return std::nullopt;
  }
  wav.isFloat = tag == formatFloat;
  const bool pcmWidth =
      wav.bitsPerSample == 8 || wav.bitsPerSample == 16 || wav.bitsPerSample == 24 || wav.bitsPerSample == 32;
  if (!(tag == formatPcm && pcmWidth) && !(wav.isFloat && wav.bitsPerSample == 32)) {
    error = "its samples are neither 8, 16, 24 or 32-bit PCM nor 32-bit float (format " + std::to_string(tag) + ", " +
            std::to_string(wav.bitsPerSample) + " bits)";
    return std::nullopt;
  }
  // A rate above 2147483647 turns negative in the int and is refused here too.
  if (wav.channels <= 0 || wav.frequency <= 0) {
    error = "it has no sample rate or no channels";
    return std::nullopt;
  }
  // Drops a trailing partial frame: 10 bytes of 16-bit stereo keep 8. The checks above ensure a
  // non-zero frame size.
  wav.data = wav.data.substr(0, wav.frames() * static_cast<std::size_t>(wav.bytesPerFrame()));
  return wav;
}

}  // namespace engine
