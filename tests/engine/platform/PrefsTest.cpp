#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Prefs.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::close(); }
  testsupport::TempDir dir;
  std::filesystem::path file() const { return dir.path() / "prefs.db"; }
};

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirTypes) {
  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
  EXPECT_FALSE(Prefs::hasKey("level"));
  Prefs::setInt("level", 12);
  Prefs::setFloat("Coin", 5.25f);
  Prefs::setString("wall_1", "Walls/4x5/7");
  Prefs::setString("empty", "");
  Prefs::close();

  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 12);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Coin", 0), 5.25f);
  EXPECT_EQ(Prefs::getString("wall_1"), "Walls/4x5/7");
  EXPECT_TRUE(Prefs::hasKey("empty"));
  EXPECT_EQ(Prefs::getString("empty", "x"), "");
  Prefs::deleteKey("level");
  Prefs::deleteKey("never-there");
  EXPECT_FALSE(Prefs::hasKey("level"));
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefault) {
  Prefs::open(file());
  Prefs::setString("level", "7");
  Prefs::setInt("Coin", 3);
  Prefs::setFloat("name", 1.5f);
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Coin", 5.0f), 5.0f);
  EXPECT_EQ(Prefs::getString("name", "none"), "none");
  // Setting another type replaces the value.
  Prefs::setInt("level", 4);
  EXPECT_EQ(Prefs::getInt("level", 1), 4);
}

TEST_F(PrefsTest, ValueSetJustBeforeSigkillIsKept) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs::open(file());
    Prefs::setInt("level", 42);
    Prefs::setString("wall_2", "Walls/7x5/3");
    ::kill(::getpid(), SIGKILL);
    _exit(0);  // never reached
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 42);
  EXPECT_EQ(Prefs::getString("wall_2"), "Walls/7x5/3");
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAnEmptyStoreTakesOver) {
  {
    std::ofstream out(file(), std::ios::binary);
    out << "this is not a database, just some bytes that happen to be here" << std::string(5000, 'x');
  }
  LogCapture log;
  Prefs::open(file());
  EXPECT_TRUE(log.contains("is damaged"));
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
  Prefs::setInt("level", 3);
  EXPECT_EQ(Prefs::getInt("level", 1), 3);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find("prefs.db.damaged-") == 0) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  testsupport::TempDir dir;
  const auto f = dir.path() / "pluvo.json";
  ASSERT_TRUE(Files::writeAtomic(f, "{\"a\":1}"));
  ASSERT_TRUE(Files::writeAtomic(f, "{}"));
  EXPECT_EQ(Files::readText(f), "{}");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(Files, DataFileRefusesPaths) {
  LogCapture log;
  EXPECT_FALSE(Files::dataFile("../x"));
  EXPECT_FALSE(Files::dataFile("a/b"));
  EXPECT_TRUE(Files::dataFile("pluvo.json"));
}

}  // namespace
