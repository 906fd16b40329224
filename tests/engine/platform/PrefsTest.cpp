#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/PrefsSystem.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::close(); }
  testsupport::TempDir dir;
  std::filesystem::path file() const { return dir.path() / "prefs.db"; }

  // A run killed in the middle of play: a child process opens the store, makes `changes` and
  // is killed (SIGKILL) before it can close it.
  void killedRun(const std::function<void()>& changes) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs::open(file());
      changes();
      ::kill(::getpid(), SIGKILL);
      _exit(0);  // never reached
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
};

TEST_F(PrefsTest, AStoreInMemoryKeepsItsValuesAndWritesNothing) {
  LogCapture log;
  Prefs::openInMemory();
  EXPECT_TRUE(Prefs::inMemory());
  Prefs::setInt("level", 7);
  Prefs::batch([] { Prefs::setString("wall_1", "Walls/4x5/7"); });
  EXPECT_EQ(Prefs::getInt("level", 1), 7);
  EXPECT_EQ(Prefs::getString("wall_1"), "Walls/4x5/7");
  EXPECT_FALSE(Prefs::hasUnwrittenChanges()) << "nothing waits for a file that never comes";
  Prefs::save();
  EXPECT_TRUE(Prefs::path().empty());
  EXPECT_TRUE(log.lines().empty()) << "the caller says it once";
  // A real store afterwards starts from its own file.
  Prefs::open(file());
  EXPECT_FALSE(Prefs::inMemory());
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
}

TEST(DataFolderCheck, SaysWhyAFolderCannotHoldTheGamesFiles) {
  testsupport::TempDir dir;
  const auto before = Files::dataDir();
  Files::setDataDir(dir.path() / "made");
  EXPECT_FALSE(Files::unusableDataDir().has_value()) << "a missing folder is made";
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "made"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "made")) << "the probe is removed";
  std::ofstream(dir.path() / "file") << "x";
  Files::setDataDir(dir.path() / "file");
  EXPECT_EQ(Files::unusableDataDir(), "a file is in its place, not a folder");
  Files::setDataDir(dir.path() / "file" / "below");
  const auto below = Files::unusableDataDir();
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(below->rfind("it cannot be made: ", 0), 0u) << *below;
  Files::setDataDir(before);
}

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
  ASSERT_NO_FATAL_FAILURE(killedRun([] {
    Prefs::setInt("level", 42);
    Prefs::setString("wall_2", "Walls/7x5/3");
  }));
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

std::string joined(const LogCapture& log) {
  std::string all;
  for (const auto& line : log.lines()) all += line + "\n";
  return all;
}

int countAside(const std::filesystem::path& folder) {
  int aside = 0;
  if (!std::filesystem::is_directory(folder)) return 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().find("prefs.db.damaged-") == 0) ++aside;
  return aside;
}

// A store written by an earlier run: level 4 and a wall.
void writeHealthyStore(const std::filesystem::path& file) {
  Prefs::open(file);
  Prefs::setInt("level", 4);
  Prefs::setString("wall_1", "Walls/4x5/7");
  Prefs::close();
}

// Raw SQLite on the store's file, as another program (or a damaged disk) would leave it.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct OpenCase {
  const char* what;
  std::function<void(const std::filesystem::path& file)> prepare;
  bool damaged;  // moved aside and replaced by an empty store
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

class PrefsOpen : public PrefsTest, public ::testing::WithParamInterface<OpenCase> {};

// Which open errors are damage (the file is moved aside) and which are passing (the file is
// kept as it is and the game plays on).
TEST_P(PrefsOpen, OnlyDamageMovesTheFileAside) {
  const auto folder = dir.path() / "data";
  const auto store = folder / "prefs.db";
  std::filesystem::create_directories(folder);
  GetParam().prepare(store);
  LogCapture log;
  Prefs::open(store);
  const std::string before = joined(log);
  EXPECT_EQ(countAside(folder), GetParam().damaged ? 1 : 0) << before;
  EXPECT_EQ(log.contains("is damaged"), GetParam().damaged) << before;
  // Whatever happened, what is set now is the current value.
  Prefs::setInt("level", 9);
  EXPECT_EQ(Prefs::getInt("level", 1), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PrefsOpen,
    ::testing::Values(OpenCase{"not_a_database",
                               [](const std::filesystem::path& f) {
                                 std::ofstream(f, std::ios::binary)
                                     << "this is not a database" << std::string(5000, 'x');
                               },
                               true},
                      OpenCase{"corrupt_pages",
                               [](const std::filesystem::path& f) {
                                 Prefs::open(f);
                                 Prefs::batch([] {
                                   for (int i = 0; i < 400; ++i)
                                     Prefs::setString("key" + std::to_string(i), std::string(100, 'v'));
                                 });
                                 Prefs::close();
                                 // Garbage over the pages after the first: the header still says "database".
                                 std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
                                 out.seekp(4096);
                                 out << std::string(4 * 4096, '\x5a');
                               },
                               true},
                      OpenCase{"wrong_columns",
                               [](const std::filesystem::path& f) {
                                 runSql(f, "CREATE TABLE prefs(name TEXT, number INTEGER)");
                               },
                               true},
                      OpenCase{"folder_is_a_file",
                               [](const std::filesystem::path& f) {
                                 // The store cannot even be created: its folder's place is taken by a file.
                                 std::filesystem::remove_all(f.parent_path());
                                 std::ofstream(f.parent_path()) << "a file";
                               },
                               false},
                      OpenCase{"healthy_store", [](const std::filesystem::path& f) { writeHealthyStore(f); }, false}));

// Another program holding the store locked, by SQLite's own locks and without touching the
// journal mode (a write-ahead log stays as a killed run left it): a write lock (readers go
// on) or an exclusive one (nobody else reads or writes).
class OtherProgramsLock {
 public:
  OtherProgramsLock(const std::filesystem::path& file, bool exclusive) {
    sqlite3_open(file.c_str(), &db_);
    const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    locked_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~OtherProgramsLock() { release(); }
  bool locked() const { return locked_; }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// The value of a key as another program reads it from the file ("" when it is not there).
std::string inFile(const std::filesystem::path& file, const std::string& key) {
  std::string value;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// While another program writes the store, a change does not wait for its lock (the frame it is
// made in goes on), stays the current value, and reaches the file by itself once the lock goes:
// the runtime's store system tries again every few frames.
TEST_F(PrefsTest, AWriteUnderAnotherProgramsLockReturnsAtOnceAndLandsWhenTheLockGoes) {
  writeHealthyStore(file());
  Prefs::open(file());
  OtherProgramsLock lock(file(), false);
  ASSERT_TRUE(lock.locked());
  LogCapture log;
  const auto started = std::chrono::steady_clock::now();
  Prefs::setInt("level", 5);
  Prefs::setString("wall_2", "Walls/5x5/1");
  // Each of these waited 2 s for the lock; a frame takes 16 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_EQ(Prefs::getInt("level", 1), 5);
  EXPECT_TRUE(Prefs::hasUnwrittenChanges());
  Runtime runtime{RuntimeOptions{}};
  runtime.addSystem(std::make_unique<PrefsSystem>());
  runtime.runFor(1.0);
  EXPECT_EQ(inFile(file(), "level"), "4") << "written through the lock";
  lock.release();
  runtime.runFor(PrefsSystem::longestRetrySeconds + 0.1);
  EXPECT_FALSE(Prefs::hasUnwrittenChanges());
  EXPECT_EQ(inFile(file(), "level"), "5");
  EXPECT_EQ(inFile(file(), "wall_2"), "Walls/5x5/1");
  EXPECT_EQ(inFile(file(), "wall_1"), "Walls/4x5/7");
  EXPECT_EQ(log.count("cannot write the store"), 1u) << joined(log);
  EXPECT_TRUE(log.contains("takes writes again; nothing was lost")) << joined(log);
}

// The last changes, when another program still holds the store as the game ends, wait beside
// it and are written at the next start, over what the store holds, deletions too.
TEST_F(PrefsTest, LastChangesTheStoreCouldNotTakeAreWrittenAtTheNextStart) {
  writeHealthyStore(file());
  const std::filesystem::path waiting = file().string() + ".unwritten";
  Prefs::setLockWaitsForTests(5000, 10, 100);
  Prefs::open(file());
  {
    OtherProgramsLock lock(file(), false);
    ASSERT_TRUE(lock.locked());
    LogCapture log;
    Prefs::setInt("level", 9);
    Prefs::setFloat("Coin", 5.28f);
    Prefs::setString("wall_2", "Walls/5x5/1");
    Prefs::deleteKey("wall_1");
    Prefs::close();
    EXPECT_TRUE(log.contains("for the next start: Coin, level, wall_1, wall_2")) << joined(log);
    EXPECT_EQ(inFile(file(), "level"), "4");
  }
  Prefs::setLockWaitsForTests(5000, 10, 5000);
  ASSERT_TRUE(std::filesystem::exists(waiting));
  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 9);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Coin", 0.0f), 5.28f);
  EXPECT_EQ(Prefs::getString("wall_2"), "Walls/5x5/1");
  EXPECT_FALSE(Prefs::hasKey("wall_1"));
  EXPECT_FALSE(std::filesystem::exists(waiting)) << "left after the store took it";
  EXPECT_EQ(inFile(file(), "level"), "9");
  EXPECT_EQ(inFile(file(), "wall_1"), "");
}

// Killed mid-play, a run leaves its last values in SQLite's write-ahead log only. Locked by
// another program past the start-up wait, they cannot be read: they are unknown, not absent.
// The run plays from an empty store in memory and writes nothing over them, even once the
// lock has gone, and says so once.
TEST_F(PrefsTest, AStoreThatCannotBeReadAtStartUpIsNeverWrittenOver) {
  ASSERT_NO_FATAL_FAILURE(killedRun([] {
    Prefs::setInt("level", 18);
    Prefs::setFloat("Coin", 5.28f);
  }));
  std::error_code ec;
  ASSERT_GT(std::filesystem::file_size(dir.path() / "prefs.db-wal", ec), 0u);
  Prefs::setLockWaitsForTests(100, 10, 100);
  {
    OtherProgramsLock lock(file(), true);
    ASSERT_TRUE(lock.locked());
    LogCapture log;
    Prefs::open(file());
    EXPECT_EQ(log.count("progress will not be kept"), 1u) << joined(log);
    EXPECT_TRUE(Prefs::inMemory());
    Prefs::setFloat("Coin", 5.0f);  // the starting gift of a game that found nothing
    Prefs::setInt("level", 1);
    EXPECT_EQ(Prefs::getInt("level", 0), 1);
  }
  Prefs::setInt("level", 2);
  EXPECT_TRUE(Prefs::writeWaiting());
  Prefs::close();
  Prefs::setLockWaitsForTests(5000, 10, 5000);
  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 18);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Coin", 0.0f), 5.28f);
}

// A full disk, in a child process whose files may not grow (RLIMIT_FSIZE): the values set go
// on being the current ones, the failure is logged once, the file keeps what it had, and when
// the disk has room again everything is written.
TEST_F(PrefsTest, FullDiskKeepsValuesInMemoryAndWritesThemLater) {
  writeHealthyStore(file());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    LogCapture log;
    Prefs::open(file());
    int fault = 0;
    if (Prefs::getInt("level", 1) != 4) fault |= 1;  // read as it was, though nothing can be written
    Prefs::setInt("level", 5);
    Prefs::setInt("level", 6);
    Prefs::setString("wall_1", "Walls/6x6/2");
    if (Prefs::getInt("level", 1) != 6 || Prefs::getString("wall_1") != "Walls/6x6/2") fault |= 2;
    if (!Prefs::hasUnwrittenChanges()) fault |= 4;
    if (log.count("cannot write the store") + log.count("cannot use the store") != 1) fault |= 8;
    if (countAside(file().parent_path()) != 0) fault |= 16;
    // Room again.
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    Prefs::setInt("sound_enabled", 0);
    if (Prefs::hasUnwrittenChanges()) fault |= 32;
    Prefs::close();
    _exit(fault);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault bits (see the child above)";
  Prefs::open(file());
  EXPECT_EQ(Prefs::getInt("level", 1), 6);
  EXPECT_EQ(Prefs::getString("wall_1"), "Walls/6x6/2");
  EXPECT_EQ(Prefs::getInt("sound_enabled", 1), 0);
}

// Keys set in one batch land together: a kill after the second of four rows leaves the four
// old values; a kill after the batch leaves the four new ones.
TEST_F(PrefsTest, KeysOfOneBatchLandTogetherAcrossAKill) {
  const char* keys[] = {"wall_1", "wall_2", "wall_3", "wall_4"};
  Prefs::open(file());
  for (const char* k : keys) Prefs::setString(k, "old");
  Prefs::close();
  for (const bool killInside : {true, false}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs::open(file());
      int rows = 0;
      if (killInside)
        Prefs::setRowWrittenHookForTests([&rows](const std::string&) {
          if (++rows == 2) ::kill(::getpid(), SIGKILL);
        });
      Prefs::batch([&] {
        for (const char* k : keys) Prefs::setString(k, "new");
      });
      ::kill(::getpid(), SIGKILL);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::open(file());
    for (const char* k : keys) EXPECT_EQ(Prefs::getString(k), killInside ? "old" : "new") << k;
    Prefs::close();
  }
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

// The browser keeps the data folder elsewhere than the disk and stores it after each write:
// the hook runs once per write that succeeded, after the file is in place, never for one
// that failed.
TEST(Files, TheWrittenHookRunsAfterEachWriteThatSucceeded) {
  testsupport::TempDir dir;
  const auto f = dir.path() / "pluvo.json";
  std::vector<std::string> seen;
  Files::setWrittenHook([&] { seen.push_back(Files::readText(f).value_or("(none)")); });
  EXPECT_TRUE(Files::writeAtomic(f, "one"));
  EXPECT_TRUE(Files::writeAtomic(f, "two"));
  LogCapture log;
  EXPECT_FALSE(Files::writeAtomic(dir.path() / "pluvo.json" / "below-a-file", "three"));
  Files::setWrittenHook(nullptr);
  EXPECT_TRUE(Files::writeAtomic(f, "four"));
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

TEST(Files, DataFileRefusesPaths) {
  LogCapture log;
  EXPECT_FALSE(Files::dataFile("../x"));
  EXPECT_FALSE(Files::dataFile("a/b"));
  EXPECT_TRUE(Files::dataFile("pluvo.json"));
}

}  // namespace
