// The wall check's watch over which templates generated houses draw: run as a level maker
// runs it (`walls check FOLDER --report FILE`), on a copy of the shipped assets that holds one
// size of walls. Houses draw all but the last five templates of a folder, so a template added
// to a folder moves that line, and the check must not let it pass unseen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.hpp"
#include "support/AssetsCopy.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestRuntime.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;

ProgramRun runWalls(const std::string& arguments) {
  return testsupport::runProgram("timeout 60 '" + std::string(COATWORK_WALLS_BINARY) + "' " + arguments + " 2>&1");
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(WallsCheck, ATemplateAddedToAFolderFailsTheCheckUntilItIsTaken) {
  // The shipped assets without the sounds and with the walls of one size, 4x4 and 4x4/filled.
  testsupport::TempDir assets;
  testsupport::copyShippedAssets(assets.path(), "4x4");
  const fs::path report = assets.path() / "report.md";
  const std::string args = "check '" + (assets.path() / "Walls").string() + "' --report '" + report.string() + "'";

  // The first report is made with templates 1 to 7 of both folders. (The other sizes are
  // missing, so the check fails anyway; the report is written all the same.)
  const ProgramRun first = runWalls(args);
  EXPECT_TRUE(has(first.output, "houses draw templates 1-7 of 4x4, 4x4/filled")) << first.output;
  const auto made = engine::Files::readText(report);
  ASSERT_TRUE(made.has_value()) << first.output;
  EXPECT_TRUE(has(*made, "## Templates houses draw")) << *made;
  EXPECT_TRUE(has(*made, "| 4x4 | 1-7 | 1-7 |")) << *made;
  EXPECT_FALSE(has(first.output, "the report was made with")) << first.output;

  // A thirteenth template: houses now draw the eighth, and never the new one.
  fs::copy_file(assets.path() / "Walls/4x4/12.json", assets.path() / "Walls/4x4/13.json");
  const ProgramRun added = runWalls(args);
  EXPECT_NE(added.exitCode, 0);
  EXPECT_TRUE(has(added.output, "houses draw templates 1-8 of 4x4")) << added.output;
  EXPECT_TRUE(has(added.output, "Walls/4x4: houses draw templates 1-8, the report was made with 1-7")) << added.output;
  EXPECT_FALSE(has(added.output, "Walls/4x4/filled: houses draw")) << "the filled folder is as it was";
  EXPECT_TRUE(engine::Files::readText(report) == made) << "the report keeps the templates it was made with";

  // Run again: still refused, the report being left as it was.
  EXPECT_TRUE(has(runWalls(args).output, "the report was made with 1-7"));

  // Taken on purpose: the report now holds the new line, and the next check agrees with it.
  const ProgramRun taken = runWalls(args + " --accept-draws");
  EXPECT_TRUE(has(taken.output, "the report was made with 1-7 (the last five of a listing are never drawn); taken"))
      << taken.output;
  const auto now = engine::Files::readText(report);
  ASSERT_TRUE(now.has_value());
  EXPECT_TRUE(has(*now, "| 4x4 | 1-8 | 1-7 |")) << *now;
  EXPECT_FALSE(has(runWalls(args).output, "the report was made with"));

  // Taken away again, the line moves back: refused until taken.
  fs::remove(assets.path() / "Walls/4x4/13.json");
  EXPECT_TRUE(has(runWalls(args).output, "Walls/4x4: houses draw templates 1-7, the report was made with 1-8"));
}

}  // namespace
