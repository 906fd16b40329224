// The game's command line, run as a player runs it: every bad value ends the start with a
// message that says what is wrong and exit code 2, before anything else happens.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/GameProcess.hpp"
#include "support/LocalServer.hpp"
#include "support/TestRuntime.hpp"

namespace {

using testsupport::ProgramRun;
using testsupport::runGame;

// One refused command line. The rows are independent: each becomes a test of its own with a fresh
// run of the game.
struct BadValue {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // Pasted into the command as text, quotes included. That is how '' passes an argument that is
  // present but empty, while a bare --frames passes no value at all and gets a different message.
  const char* arguments;
  // A piece of the expected output, not all of it. Some rows stop early, as at "expected WxH",
  // because another row already checks the rest of that wording.
  const char* message;
};

class CommandLine : public ::testing::TestWithParam<BadValue> {};

// --headless goes in front of every row, so a machine without a display cannot end the run for a
// reason other than the bad value.
TEST_P(CommandLine, ABadValueSaysWhatIsWrongAndExitsWithTwo) {
  const ProgramRun run = runGame(std::string("--headless ") + GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << "got: " << run.output;
  // A game that starts prints this line, as the test of the good limits below confirms with its
  // own seed. Its absence here shows that the refusal came first.
  EXPECT_EQ(run.output.find("random: seed"), std::string::npos) << "the game started anyway: " << run.output;
}

// Several rows sit right at a limit: 63 is one below the smallest window side, 17 one above the
// most samples. 4294967360 is 2^32 + 64, so a parser that cut it to 32 bits would see 64, an
// allowed side, and let it through. The long runs of nines exceed 2^64 - 1 (18446744073709551615),
// which catches a parser that wraps or clamps instead of refusing.
INSTANTIATE_TEST_SUITE_P(
    Values, CommandLine,
    ::testing::Values(
        BadValue{"NegativeFrames", "--frames -1", "--frames \"-1\": must be 0 or more"},
        BadValue{"FramesBeyondRange", "--frames 99999999999999999999",
                 "--frames \"99999999999999999999\": must be a whole number from 0 to 1000000000"},
        BadValue{"FramesWithJunk", "--frames 12abc", "--frames \"12abc\": must be a whole number"},
        BadValue{"NegativeAutoplay", "--autoplay -3", "--autoplay \"-3\": must be 0 or more"},
        BadValue{"NegativeSeed", "--seed -1", "--seed \"-1\": must be a whole number from 0 to 18446744073709551615"},
        BadValue{"SeedBeyondRange", "--seed 99999999999999999999999",
                 "--seed \"99999999999999999999999\": must be a whole number from 0 to 18446744073709551615"},
        BadValue{"WindowSideBeyondAnInt", "--window 4294967360x960",
                 "--window \"4294967360x960\": expected WxH with each side from 64 to 8192"},
        BadValue{"WindowWithJunk", "--window 540x960junk", "--window \"540x960junk\": expected WxH"},
        BadValue{"WindowTooSmall", "--window 63x960", "--window \"63x960\": expected WxH"},
        BadValue{"WindowWithoutHeight", "--window 540x", "--window \"540x\": expected WxH"},
        BadValue{"EmptyDataDir", "--data-dir ''", "--data-dir \"\": must name a folder"},
        BadValue{"EmptyScreenshot", "--screenshot ''", "--screenshot \"\": must name a PNG file"},
        BadValue{"UnknownPlatform", "--platform bogus", "--platform: bogus not in {desktop,android,ios}"},
        BadValue{"UnknownAdFill", "--ads sometimes", "--ads: sometimes not in {always,never,flaky}"},
        BadValue{"SamplesBeyondRange", "--samples 17", "--samples \"17\": must be a whole number from 0 to 16"},
        BadValue{"NegativeSamples", "--samples -4", "--samples \"-4\": must be 0 or more"},
        BadValue{"ValueMissing", "--frames", "--frames: 1 required"},
        BadValue{"UnknownOption", "--bogus", "The following argument was not expected: --bogus"},
        BadValue{"UnknownScene", "--scene Nope",
                 "--scene \"Nope\": no such scene (scenes: LoadingScene, GameplayScene, mainmenu"},
        BadValue{"WallsWithoutComposer", "--walls Walls/4x5",
                 "--walls \"Walls/4x5\": only --scene Composer shows a wall folder"},
        BadValue{"WallsFolderMissing", "--scene Composer --walls Walls/99x99",
                 "--walls \"Walls/99x99\": no such folder"}),
    [](const auto& test) { return std::string(test.param.name); });

// The counterpart of the table above: values exactly on the limits must pass. 8192x64 tests the
// largest and the smallest window side in one run.
TEST(CommandLineGood, TheLimitsThemselvesAreTakenAndHelpNamesTheControls) {
  testsupport::TempDir dir;
  const ProgramRun ok = runGame("--headless --frames 2 --seed 18446744073709551615 --window 8192x64 --data-dir '" +
                                dir.path().string() + "'");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  // The seed must come back digit for digit. Had it passed through a signed 64-bit number on the
  // way, 2^64 - 1 would be printed as -1.
  EXPECT_NE(ok.output.find("random: seed 18446744073709551615"), std::string::npos) << ok.output;
  // The table refuses this same wall folder when --scene Composer is not given; with it, the run
  // must succeed.
  const ProgramRun composer =
      runGame("--headless --frames 2 --scene Composer --walls Walls/4x5 --data-dir '" + dir.path().string() + "'");
  EXPECT_EQ(composer.exitCode, 0) << composer.output;
  const ProgramRun help = runGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* control : {"Space or Enter", "arrow keys", "drag", "F11", "Ctrl+Q"})
    EXPECT_NE(help.output.find(control), std::string::npos) << "--help does not name " << control;
}

TEST(CommandLineGood, WithoutADisplayTheGameSaysSoAndExitsNonZero) {
  testsupport::TempDir dir;
  // Here -u takes the variable out of the game's environment, where other tests set it. Otherwise
  // a value inherited from the test runner, such as offscreen, would give the game a display after
  // all.
  const ProgramRun run = runGame("--frames 2 --data-dir '" + dir.path().string() + "'", "-u SDL_VIDEODRIVER");
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("no display was found"), std::string::npos) << run.output;
  // The message must name both ways to run without a display: --headless, and the offscreen video
  // driver checked next.
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << run.output;
}

}  // namespace

namespace {

TEST(DataFolder, OneThatCannotBeUsedIsSaidPlainlyAndTheGamePlaysOnInMemory) {
  testsupport::TempDir dir;
  const std::string file = (dir.path() / "not-a-folder").string();
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    // Stop if the file could not be made: without it the path would be free, and the run would not
    // meet the obstacle this test is about.
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  // The first path is itself a regular file; the second lies below one, so no folder can be
  // created there. Neither depends on permission bits, so the test also holds when run as root.
  for (const std::string& folder : {file, file + "/below"}) {
    const ProgramRun run = runGame("--headless --frames 2 --data-dir '" + folder + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The match ends at the opening bracket because the reason that follows may differ between the
    // two paths.
    EXPECT_NE(run.output.find("the data folder " + folder + " cannot be used ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("progress will not be kept"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("damaged"), std::string::npos) << "nothing is damaged: " << run.output;
    EXPECT_EQ(run.output.find("prefs:"), std::string::npos) << "the store says nothing more: " << run.output;
  }
}

}  // namespace

namespace {

// An autoplay quits the run once it is done: the screenshot is of the frame it quit in, and
// the run ends as asked, with a frame count it stays under (the run left no picture and exited
// 1 without a word) or with none (the picture was of the first frame).
class Screenshot : public ::testing::TestWithParam<const char*> {};

// There is no --headless here, since a picture needs a renderer; the offscreen driver supplies one
// without a window. The extra argument comes from the suite's parameter and is the one thing that
// differs between its runs.
TEST_P(Screenshot, AnAutoplayThatQuitsLeavesTheFrameItQuitIn) {
  testsupport::TempDir dir;
  const std::string shot = (dir.path() / "done.png").string();
  const ProgramRun run = runGame(std::string("--scene GameplayScene --seed 3 --autoplay 1 ") + GetParam() +
                                     " --screenshot '" + shot + "' --data-dir '" + (dir.path() / "data").string() + "'",
                                 "SDL_VIDEODRIVER=offscreen", 120);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: level 1 done"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the game quit at frame "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("screenshot written to " + shot), std::string::npos) << run.output;
  std::error_code missing;
  EXPECT_GT(std::filesystem::file_size(shot, missing), 0u) << missing.message();
}

INSTANTIATE_TEST_SUITE_P(Frames, Screenshot, ::testing::Values("--frames 100000", ""), [](const auto& param) {
  return std::string(*param.param ? "FramesToSpare" : "NoFrameCount");
});

}  // namespace

namespace {

// Multisampling costs a software renderer CPU time for every sample: by default the game asks
// for none there, and --samples still gets it.
TEST(Multisampling, NoneOnASoftwareRendererUnlessTheCommandLineAsksForIt) {
  testsupport::TempDir dir;
  // Both runs share this string, so --samples is the only difference between them.
  const std::string data = " --scene GameplayScene --frames 2 --data-dir '" + (dir.path() / "data").string() + "'";
  const ProgramRun byDefault = runGame(data, "SDL_VIDEODRIVER=offscreen", 60);
  ASSERT_EQ(byDefault.exitCode, 0) << byDefault.output;
  // The rule under test concerns the software renderer alone. On any other renderer the default
  // run proves nothing about it, so the test is skipped, not failed.
  if (byDefault.output.find("llvmpipe") == std::string::npos)
    GTEST_SKIP() << "not on Mesa's software renderer: " << byDefault.output;
  EXPECT_NE(byDefault.output.find("no multisampling on the software renderer llvmpipe"), std::string::npos)
      << byDefault.output;
  // This is the tail of the text that the second run must print as ", 4 samples)". Leaving the
  // number out rules out every sample count.
  EXPECT_EQ(byDefault.output.find(" samples)"), std::string::npos) << byDefault.output;

  const ProgramRun asked = runGame(data + " --samples 4", "SDL_VIDEODRIVER=offscreen", 60);
  ASSERT_EQ(asked.exitCode, 0) << asked.output;
  EXPECT_NE(asked.output.find(", 4 samples)"), std::string::npos) << asked.output;
  EXPECT_EQ(asked.output.find("no multisampling"), std::string::npos) << asked.output;
}

}  // namespace

namespace {

// The HTTP library and the thirty-odd libraries it brings are loaded with the first request,
// not with the game: a run that sends none (headless, or with no configuration address) does
// without their memory. The dynamic loader's own account (LD_DEBUG=libs) says what was loaded.
TEST(HttpLibrary, IsLoadedOnlyByARunThatSendsARequest) {
  testsupport::TempDir dir;
  const std::string data = " --data-dir '" + (dir.path() / "data").string() + "'";
  // With LD_DEBUG=libs the glibc loader reports each library it searches for and initialises, and
  // that report lands in the captured output.
  const ProgramRun quiet = runGame("--headless --seed 3 --frames 300" + data, "LD_DEBUG=libs");
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  // Confirms that this run really had nowhere to send a request, which is the condition the test
  // relies on.
  EXPECT_NE(quiet.output.find("No configuration address is set"), std::string::npos) << quiet.output;
  // Guards the next check: if the loader had printed nothing, the missing libcurl would look like
  // success.
  EXPECT_NE(quiet.output.find("calling init:"), std::string::npos) << "the loader said nothing: LD_DEBUG unheard";
  EXPECT_EQ(quiet.output.find("libcurl"), std::string::npos) << "loaded by a run that sends nothing";

  testsupport::LocalServer server;
  // The answer is set before the game starts, so it is ready for the first request.
  server.answer(200, R"({"game_settings": {}})");
  const ProgramRun asking =
      runGame("--headless --seed 3 --frames 300 --config-url '" + server.configBase() + "'" + data, "LD_DEBUG=libs");
  EXPECT_EQ(asking.exitCode, 0) << asking.output;
  // Exactly one request ties the loaded library to real use: none would mean it was loaded for
  // nothing, and more would mean the configuration was fetched again.
  EXPECT_EQ(server.targets().size(), 1u) << asking.output;
  EXPECT_NE(asking.output.find("libcurl.so"), std::string::npos) << "a request was sent without it?";
}

}  // namespace

namespace {

// What stands at the --screenshot path, as far as a refusal must leave it: its kind, where a
// link points, and a file's content.
std::string standing(const std::filesystem::path& path) {
  // The overloads taking an error code do not throw for a filesystem error, so a missing path
  // turns into text that can be compared.
  std::error_code ec;
  // symlink_status describes the link itself; status would follow it, and a link to a file would
  // look like a plain file.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return "nothing";
  // The text covers the link and what it leads to: a link to a file holding "keep me" gives "link
  // to notes.txt (file: keep me)", and a dangling one "link to nowhere.png (nothing)". A relative
  // target counts from the link's own folder, hence parent_path; an absolute target replaces that
  // folder when joined.
  if (status.type() == std::filesystem::file_type::symlink)
    return "link to " + std::filesystem::read_symlink(path, ec).string() + " (" +
           standing(path.parent_path() / std::filesystem::read_symlink(path, ec)) + ")";
  if (status.type() == std::filesystem::file_type::directory) return "folder";
  // A pipe must be recognised before the read below: opening one for reading waits for a writer,
  // and none would come.
  if (status.type() == std::filesystem::file_type::fifo) return "pipe";
  std::ifstream in(path, std::ios::binary);
  return "file: " + std::string(std::istreambuf_iterator<char>(in), {});
}

// One kind of thing to find at the screenshot path, with the outcome expected for it.
struct ShotTarget {
  const char* name;
  // Makes what stands at the path, in the test's own folder (never a real device).
  std::function<void(const std::filesystem::path& path)> make;
  // The words that end the refusal message, matched after the path and the general rule.
  const char* refusal;  // nullptr: the picture is written there
};

class ScreenshotTarget : public ::testing::TestWithParam<ShotTarget> {};

// The screenshot replaces only a new or a regular file; anything else is refused before the
// run, with exit code 2, and stays as it was.
TEST_P(ScreenshotTarget, OnlyANewOrRegularFileIsWritten) {
  testsupport::TempDir dir;
  const std::filesystem::path path = dir.path() / "shot.png";
  GetParam().make(path);
  // Taken once the target is in place and before the game runs, so that any change in kind, link
  // or content shows in the comparison below.
  const std::string before = standing(path);
  const ProgramRun run =
      runGame("--frames 1 --screenshot '" + path.string() + "' --data-dir '" + (dir.path() / "data").string() + "'",
              "SDL_VIDEODRIVER=offscreen", 60);
  if (GetParam().refusal) {
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--screenshot \"" + path.string() +
                              "\": must name a new or regular file: " + GetParam().refusal),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("random: seed"), std::string::npos) << "the game started: " << run.output;
    // For a link this also compares the file behind it, so writing through the link would be
    // caught even if the link itself survived.
    EXPECT_EQ(standing(path), before);
  } else {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // "file: " is six characters and the start of the PNG signature four bytes, which makes ten.
    // The old text of the regular file would not match, so this also shows that it was replaced.
    EXPECT_EQ(standing(path).substr(0, 10), "file: \x89PNG") << "no picture at " << path;
  }
  std::size_t temporaries = 0;
  // The iterator does not descend, so only the target's own folder is searched and the data
  // folder's contents do not count. Both outcomes are checked: a refused run and a written picture
  // must each leave nothing behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) ++temporaries;
  EXPECT_EQ(temporaries, 0u) << "a temporary file was left beside the target";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ScreenshotTarget,
    ::testing::Values(
        ShotTarget{"NewFile", [](const std::filesystem::path&) {}, nullptr},
        ShotTarget{"RegularFile", [](const std::filesystem::path& p) { std::ofstream(p) << "an old picture"; },
                   nullptr},
        ShotTarget{"LinkToAFile",
                   [](const std::filesystem::path& p) {
                     std::ofstream(p.parent_path() / "notes.txt") << "keep me";
                     // The link's target is relative and resolves from the link's folder, where
                     // notes.txt was just written, and not from the directory the test runs in.
                     std::filesystem::create_symlink("notes.txt", p);
                   },
                   "it is a symbolic link"},
        ShotTarget{"LinkToNothing",
                   [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere.png", p); },
                   "it is a symbolic link"},
        ShotTarget{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                   "it is a folder"},
        ShotTarget{"Pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                   "it is a pipe"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
