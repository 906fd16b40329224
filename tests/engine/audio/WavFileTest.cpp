// WAV files are read by our own parser on every platform: the clip's length, and the samples
// the browser's back end hands to Web Audio.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/WavFile.hpp"

using namespace engine;

namespace {

// Little-endian bytes of a RIFF file put together by hand.
struct Riff {
  // The length 12 is given because the text holds NUL bytes, at which a plain C string would end.
  // The size field stays zero however much is added, so the cases below also show that the parser
  // does not depend on it.
  std::string bytes = std::string("RIFF\0\0\0\0WAVE", 12);
  Riff& u16(std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xff));
    bytes.push_back(static_cast<char>(v >> 8));
    return *this;
  }
  Riff& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return *this;
  }
  Riff& raw(std::string s) {
    bytes += s;
    return *this;
  }
  // A plain format chunk.
  Riff& fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // The derived fields follow from the arguments: 16-bit stereo at 44100 Hz has 44100 * 2 * 16 /
    // 8 = 176400 bytes per second and 2 * 16 / 8 = 4 bytes per frame.
    raw("fmt ").u32(16).u16(tag).u16(channels).u32(rate).u32(rate * channels * bits / 8);
    return u16(static_cast<std::uint16_t>(channels * bits / 8)).u16(bits);
  }
  // Writes no pad byte after an odd number of bytes. The 8-bit case has three, which is fine there
  // because its data ends the file.
  Riff& data(const std::string& samples) {
    return raw("data").u32(static_cast<std::uint32_t>(samples.size())).raw(samples);
  }
};

// Takes ints so that bytes above 0x7F, such as 0xC0, can be listed without a cast for each one.
std::string le(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(WavFile, ReadsEachSampleFormatToTheSameScale) {
  // One file with the header values and samples it must give. The list of samples may be shorter
  // than the file; the 8-bit case names two of its three.
  struct Case {
    const char* name;
    std::string file;
    bool isFloat;
    int channels, rate, bits;
    std::size_t frames;
    std::vector<float> firstSamples;  // frame 0's channels, then frame 1's
  };
  // As signed 16-bit numbers, lowest byte first, these are 0x4000 = 16384 and 0x8000 = -32768;
  // divided by 32768 they give 0.5 and -1.
  const std::string half16 = le({0x00, 0x40}), minus16 = le({0x00, 0x80});
  // The scale for each width: 8-bit 0xC0 is 192, and (192 - 128) / 128 = 0.5; 24-bit 0x400000 is
  // half of 0x800000; the float bytes 00 00 40 3F are 0.75 as they stand. The extensible chunk has
  // tag 0xFFFE, and its real format is the 1 that opens the 16-byte sub-format at its end. The
  // last file promises 400 bytes of data but holds 6, which is one stereo frame of 4 bytes and a
  // remainder that is dropped.
  const Case cases[] = {
      {"8-bit is unsigned",
       Riff().fmt(1, 1, 8000, 8).data(le({0xC0, 0x40, 0x80})).bytes,
       false,
       1,
       8000,
       8,
       3,
       {0.5f, -0.5f}},
      {"16-bit stereo",
       Riff().fmt(1, 2, 44100, 16).data(half16 + minus16 + half16 + half16).bytes,
       false,
       2,
       44100,
       16,
       2,
       {0.5f, -1.0f, 0.5f, 0.5f}},
      {"24-bit",
       Riff().fmt(1, 1, 48000, 24).data(le({0, 0, 0x40, 0, 0, 0xC0})).bytes,
       false,
       1,
       48000,
       24,
       2,
       {0.5f, -0.5f}},
      {"32-bit integer", Riff().fmt(1, 1, 22050, 32).data(le({0, 0, 0, 0x40})).bytes, false, 1, 22050, 32, 1, {0.5f}},
      {"32-bit float",
       Riff().fmt(3, 1, 8000, 32).data(le({0, 0, 0x40, 0x3F, 0, 0, 0x80, 0xBE})).bytes,
       true,
       1,
       8000,
       32,
       2,
       {0.75f, -0.25f}},
      {"extensible, naming PCM",
       Riff()
           .raw("fmt ")
           .u32(40)
           .u16(0xFFFE)
           .u16(1)
           .u32(8000)
           .u32(16000)
           .u16(2)
           .u16(16)
           .u16(22)
           .u16(16)
           .u32(4)
           .u16(1)
           .raw(std::string(14, '\0'))
           .data(half16)
           .bytes,
       false,
       1,
       8000,
       16,
       1,
       {0.5f}},
      {"an odd-sized chunk before the data is padded",
       Riff().fmt(1, 1, 8000, 16).raw("LIST").u32(3).raw("abc").raw(std::string(1, '\0')).data(half16 + minus16).bytes,
       false,
       1,
       8000,
       16,
       2,
       {0.5f, -1.0f}},
      {"data cut short keeps its whole frames",
       Riff().fmt(1, 2, 8000, 16).raw("data").u32(400).raw(half16 + half16 + half16).bytes,
       false,
       2,
       8000,
       16,
       1,
       {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    // Puts the case's name into any failure message below, since all cases share the same lines.
    SCOPED_TRACE(c.name);
    std::string error;
    const auto wav = WavFile::parse(c.file, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->isFloat, c.isFloat);
    EXPECT_EQ(wav->channels, c.channels);
    EXPECT_EQ(wav->frequency, c.rate);
    EXPECT_EQ(wav->bitsPerSample, c.bits);
    EXPECT_EQ(wav->frames(), c.frames);
    // The stored bytes are whole frames too: for the data cut short, 1 * 4 of the 6 bytes present.
    EXPECT_EQ(wav->data.size(), c.frames * static_cast<std::size_t>(c.channels * c.bits / 8));
    for (std::size_t i = 0; i < c.firstSamples.size(); ++i) {
      // The expected values lie frame by frame, so index 3 of a stereo file is frame 3 / 2 = 1,
      // channel 3 % 2 = 1.
      EXPECT_FLOAT_EQ(wav->sample(i / static_cast<std::size_t>(c.channels), static_cast<int>(i) % c.channels),
                      c.firstSamples[i])
          << "sample " << i;
    }
  }
}

TEST(WavFile, FilesItCannotPlaySayWhy) {
  // The text is a part of the error, not the whole, so the wording around it is free to change.
  struct Case {
    std::string file;
    const char* why;
  };
  // Each file is faulty in one respect and otherwise complete enough to reach that check: the
  // fourth has a format chunk of 8 bytes where 16 are needed, and the last two have a zero in an
  // otherwise good header.
  const Case cases[] = {
      {"RIFF not really", "not a RIFF WAVE file"},
      {Riff().data("abcd").bytes, "no format chunk"},
      {Riff().fmt(1, 1, 8000, 16).bytes, "no data chunk"},
      {Riff().raw("fmt ").u32(8).u32(0).u32(0).data("ab").bytes, "format chunk is too short"},
      {Riff().fmt(2, 1, 8000, 4).data("abcd").bytes,
       "neither 8, 16, 24 or 32-bit PCM nor 32-bit float (format 2, 4 bits)"},
      {Riff().fmt(3, 1, 8000, 64).data("abcdefgh").bytes, "(format 3, 64 bits)"},
      {Riff().fmt(1, 0, 8000, 16).data("abcd").bytes, "no sample rate or no channels"},
      {Riff().fmt(1, 1, 0, 16).data("abcd").bytes, "no sample rate or no channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string error;
    EXPECT_FALSE(WavFile::parse(c.file, error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST(WavFile, AClipKnowsItsLengthFromTheFile) {
  // 8000 frames of 16-bit stereo at 16 kHz: half a second.
  std::string error;
  // 32000 bytes at 4 bytes per stereo frame are 8000 frames; over 16000 per second that makes 0.5
  // s.
  const auto clip =
      AudioClip::fromWav("Sounds/half", Riff().fmt(1, 2, 16000, 16).data(std::string(32000, '\0')).bytes, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->frequency(), 16000);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->name(), "half");
  // AudioClip puts its own words before the parser's reason, and the text looked for below spans
  // the place where the two meet.
  EXPECT_FALSE(AudioClip::fromWav("Sounds/bad", Riff().fmt(2, 1, 8000, 4).data("ab").bytes, error));
  EXPECT_NE(error.find("not a readable WAV file: its samples"), std::string::npos) << error;
}

}  // namespace
