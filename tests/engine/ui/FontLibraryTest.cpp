// Fonts come from assets/, or from the system's DejaVu Sans Bold when the asset is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

TEST(FontLibrary, ShippedFontFirstThenTheSystemFallbackWithOneLogLine) {
  Runtime rt;
  auto& fonts = FontLibrary::get();
  fonts.clear();
  EXPECT_EQ(fonts.resolveFile("Fonts/DejaVuSans-Bold"),
            (std::filesystem::path(COATWORK_DEFAULT_ASSETS) / "Fonts/DejaVuSans-Bold.ttf").string());

  testsupport::TempDir empty;  // an assets folder without the font
  Resources::setRoot(empty.path());
  fonts.clear();
  {
    LogCapture log;
    if (!std::filesystem::exists(FontLibrary::systemFallback)) {
      EXPECT_FALSE(fonts.render("Fonts/DejaVuSans-Bold", 32, 0, "LEVEL 1", 0, TextAlignment::MiddleCenter));
      EXPECT_TRUE(log.contains("text is not drawn"));
    } else {
      const auto a = fonts.render("Fonts/DejaVuSans-Bold", 32, 0, "LEVEL 1", 0, TextAlignment::MiddleCenter);
      const auto b = fonts.render("Fonts/DejaVuSans-Bold", 32, 2, "LEVEL 1", 0, TextAlignment::MiddleCenter);
      ASSERT_TRUE(a && b);
      EXPECT_GT(a->width, 50);
      EXPECT_GT(b->width, a->width);  // the outline grows the glyphs
      EXPECT_EQ(log.count("ui: font \"Fonts/DejaVuSans-Bold\" is not in assets; using"), 1u)
          << testing::PrintToString(log.lines());
    }
  }
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
  fonts.clear();
}

// DejaVu Sans Bold: 2048 units to the em, ascent 1901, descent 483, no line gap (its hhea
// table). At 48 px a line is ceil(2384 * 48 / 2048) = 56 px; at 20 px, 24 px.
constexpr const char* font = "Fonts/DejaVuSans-Bold";

// Columns that hold ink, per band of rows (rows counted from the top, as the text reads).
struct Ink {
  int first = -1, last = -1;
};
Ink inkIn(const TextBitmap& bm, int topRow, int rows) {
  Ink ink;
  for (int y = topRow; y < topRow + rows && y < bm.height; ++y) {
    const int fromBottom = bm.height - 1 - y;
    for (int x = 0; x < bm.width; ++x) {
      if (bm.alphaAt(x, fromBottom) < 128) continue;
      if (ink.first < 0 || x < ink.first) ink.first = x;
      ink.last = std::max(ink.last, x);
    }
  }
  return ink;
}

class FontRaster : public testing::Test {
 protected:
  void SetUp() override { FontLibrary::get().clear(); }
  std::optional<TextBitmap> render(const std::string& text, int px, int outline = 0, int wrap = 0,
                                   TextAlignment a = TextAlignment::MiddleCenter) {
    return FontLibrary::get().render(font, px, outline, text, wrap, a);
  }
  Runtime rt;
};

TEST_F(FontRaster, LinesAreTheFontsLineHeightApartAndTheOutlineGrowsEverySide) {
  struct Case {
    const char* text;
    int px, outline, height;
  };
  for (const Case& c : {Case{"LEVEL 1", 48, 0, 56}, Case{"LEVEL 1", 20, 0, 24}, Case{"LEVEL\n1", 48, 0, 112},
                        Case{"A\n\nB", 20, 0, 72}, Case{"A\r\nB", 20, 0, 48}, Case{"LEVEL 1", 48, 3, 62}}) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.px));
    const auto bm = render(c.text, c.px, c.outline);
    ASSERT_TRUE(bm);
    EXPECT_EQ(bm->height, c.height);
  }
  const auto fill = render("LEVEL 1", 48);
  const auto outline = render("LEVEL 1", 48, 3);
  ASSERT_TRUE(fill && outline);
  EXPECT_EQ(outline->width, fill->width + 6);
  // Drawn 3 px down and left of the fill, the outline covers every inked pixel of it and
  // reaches 3 px past its ink on both sides.
  for (int y = 0; y < fill->height; ++y) {
    for (int x = 0; x < fill->width; ++x) {
      if (fill->alphaAt(x, y) > 200) {
        ASSERT_GT(outline->alphaAt(x + 3, y + 3), 200) << x << "," << y;
      }
    }
  }
  const Ink a = inkIn(*fill, 0, fill->height), b = inkIn(*outline, 0, outline->height);
  EXPECT_NEAR(b.first, a.first, 1);  // (a.first + 3) - 3
  EXPECT_NEAR(b.last, a.last + 6, 1);
}

TEST_F(FontRaster, GlyphsSitOnTheBaselineBelowTheAscent) {
  // "E" stands on the baseline, 45 px below the top at 48 px, and is about 0.73 em tall.
  const auto bm = render("E", 48, 0, 0, TextAlignment::UpperLeft);
  ASSERT_TRUE(bm);
  int top = -1, bottom = -1;
  for (int y = 0; y < bm->height; ++y) {
    if (inkIn(*bm, y, 1).first < 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  EXPECT_EQ(bottom, 44);
  EXPECT_NEAR(bottom + 1 - top, 35, 1);
  // "g" hangs below it.
  const auto g = render("g", 48);
  ASSERT_TRUE(g);
  EXPECT_GE(inkIn(*g, 46, 10).first, 0);
}

TEST_F(FontRaster, LinesAlignLeftCentreAndRight) {
  struct Case {
    TextAlignment alignment;
    int expectedShortLineMiddle;  // as a share of the bitmap width, in percent
  };
  for (const Case& c : {Case{TextAlignment::UpperLeft, 10}, Case{TextAlignment::MiddleLeft, 10},
                        Case{TextAlignment::LowerCenter, 50}, Case{TextAlignment::MiddleCenter, 50},
                        Case{TextAlignment::UpperRight, 90}, Case{TextAlignment::LowerRight, 90}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto bm = render("II\nIIIIIIIIIIIIIIII", 20, 0, 0, c.alignment);
    ASSERT_TRUE(bm);
    const Ink shortLine = inkIn(*bm, 0, 24), longLine = inkIn(*bm, 24, 24);
    ASSERT_GE(shortLine.first, 0);
    EXPECT_LE(longLine.first, 2);
    EXPECT_GE(longLine.last, bm->width - 3);
    const int middle = (shortLine.first + shortLine.last) * 50 / bm->width;
    EXPECT_NEAR(middle, c.expectedShortLineMiddle, 6);
  }
}

TEST_F(FontRaster, WrappingBreaksAtSpacesWithinTheWidthAndInsideAWordTooLong) {
  const auto one = render("TAP TO PLAY AND PAINT EVERY WALL", 20);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->height, 24);
  const auto wrapped = render("TAP TO PLAY AND PAINT EVERY WALL", 20, 0, 120);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->width, 120);
  const int lines = wrapped->height / 24;
  EXPECT_GE(lines, 3);
  EXPECT_EQ(wrapped->height, 24 * lines);
  for (int i = 0; i < lines; ++i) {
    const Ink ink = inkIn(*wrapped, 24 * i, 24);
    EXPECT_GE(ink.first, 0) << "line " << i << " is empty";
    EXPECT_LE(ink.last, 119);
  }
  // No space to break at: the word breaks where the width ends.
  const auto word = render("WWWWWWWWWWWWWWWWWWWW", 20, 0, 100);
  ASSERT_TRUE(word);
  EXPECT_EQ(word->width, 100);
  EXPECT_GE(word->height, 24 * 3);
  // A single short line set left keeps its own width.
  const auto shortLeft = render("TAP", 20, 0, 300, TextAlignment::MiddleLeft);
  ASSERT_TRUE(shortLeft);
  EXPECT_LT(shortLeft->width, 60);
}

TEST_F(FontRaster, BytesThatAreNotUtf8DrawAsReplacementCharacters) {
  // Each byte that does not begin a whole, shortest, non-surrogate sequence is one U+FFFD
  // ("\xef\xbf\xbd"), and decoding goes on with the next byte.
  struct Case {
    const char* bytes;
    const char* drawnAs;
  };
  for (const Case& c : {Case{"\xff LEVEL", "\xef\xbf\xbd LEVEL"},                  // never in UTF-8
                        Case{"\xc3 LEVEL", "\xef\xbf\xbd LEVEL"},                  // cut short
                        Case{"\xe2\x82 LEVEL", "\xef\xbf\xbd\xef\xbf\xbd LEVEL"},  // cut short, lone continuation
                        Case{"\xc0\xaf LEVEL", "\xef\xbf\xbd\xef\xbf\xbd LEVEL"},  // overlong "/"
                        Case{"\xed\xa0\x80 L", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd L"},              // a surrogate
                        Case{"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
                        Case{"LEVEL \xc3\x89T\xc3\x89", "LEVEL \xc3\x89T\xc3\x89"}}) {  // good two-byte letters stay
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const auto bm = render(c.bytes, 20), expected = render(c.drawnAs, 20);
    ASSERT_TRUE(bm && expected);
    EXPECT_EQ(bm->width, expected->width);
    EXPECT_TRUE(bm->rgba == expected->rgba);
  }
  // A two-byte letter is one glyph, narrower than two replacement characters.
  const auto e = render("\xc3\x89", 20), twice = render("\xef\xbf\xbd\xef\xbf\xbd", 20);
  ASSERT_TRUE(e && twice);
  EXPECT_LT(e->width * 3 / 2, twice->width);
  EXPECT_FALSE(render("", 20));
  EXPECT_FALSE(render("LEVEL", 0));
}

TEST_F(FontRaster, AFileThatIsNotAFontIsReportedOnceAndDrawsNothing) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "Fonts");
  std::ofstream(assets.path() / "Fonts/Broken.ttf") << "not a font at all";
  Resources::setRoot(assets.path());
  {
    LogCapture log;
    EXPECT_FALSE(FontLibrary::get().render("Fonts/Broken", 20, 0, "LEVEL", 0, TextAlignment::MiddleCenter));
    EXPECT_FALSE(FontLibrary::get().render("Fonts/Broken", 32, 2, "LEVEL", 0, TextAlignment::MiddleCenter));
    EXPECT_EQ(log.count("ui: cannot open font"), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("not a TrueType font"));
  }
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
  FontLibrary::get().clear();
}

}  // namespace
