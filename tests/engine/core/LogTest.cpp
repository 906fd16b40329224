// Text from outside made fit for a log line: what a terminal would act on, and bytes that are
// not UTF-8, are written out as \xNN; readable text stays as it is.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"

namespace {

TEST(LogPrintable, EscapesWhatIsNotPrintableAndKeepsReadableText) {
  const struct {
    std::string raw;
    std::string shown;
  } cases[] = {
      {"last read: '{\"x\": 1'", "last read: '{\"x\": 1'"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"},  // é € and an emoji
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x1b[2J\r\n\t", "\\x1b[2J\\x0d\\x0a\\x09"},  // a terminal's escape, line breaks
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},                    // U+009B, the escape of 8-bit terminals
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xe2\x82", "\\xe2\\x82"},           // cut short
      {"a\\x41", "a\\\\x41"},               // a backslash of the text stays told apart
      {std::string("nul\0byte", 8), "nul\\x00byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::printable(c.raw), c.shown) << c.shown;
}

}  // namespace
