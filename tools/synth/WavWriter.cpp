/*
 * Builds a complete WAV image in memory, then puts it on disk. The put helpers append to one
 * shared byte vector, so the order of calls in encode is the file layout itself. The write method
 * streams those bytes to a temporary file and renames it over the target only once the stream
 * reports no error.
 */
#include "WavWriter.hpp"

#include <fstream>
#include <system_error>

namespace synth {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
  }
}

// The array type admits only four-character literals: the fifth char is the terminator, which is
// not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const std::vector<std::int16_t>& pcm, int sampleRate) {
  constexpr std::uint16_t channels = 1;
  constexpr std::uint16_t bitsPerSample = 16;
  constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * blockAlign);
  const auto rate = static_cast<std::uint32_t>(sampleRate);

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts what follows this field: the 44-byte header less its first 8, plus the samples. 100
  // samples give 200 data bytes and a value of 236.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * blockAlign);
  put16(out, blockAlign);
  put16(out, bitsPerSample);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : pcm) {
    put16(out, static_cast<std::uint16_t>(s));
  }
  return out;
}

std::string WavWriter::write(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
  const std::vector<std::uint8_t> bytes = encode(pcm, sampleRate);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
      return "cannot create " + temporary.string();
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed buffered write to light in the check below.
    file.flush();
    if (!file) {
      file.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "cannot write " + temporary.string();
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot replace " + path.string() + ": " + error.message();
  }
  return {};
}

}  // namespace synth
