// Fonts come from assets/, or from the system's DejaVu Sans Bold when the asset is missing.

#include <gtest/gtest.h>

#include <filesystem>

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
      EXPECT_EQ(log.count("ui: font \"Fonts/DejaVuSans-Bold\" is not in assets; using"), 1u) << testing::PrintToString(log.lines());
    }
  }
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
  fonts.clear();
}

}  // namespace
