// The game's progress under the faults a player's data folder meets: the store locked by
// another program (after a run that was killed, or clean), a folder that takes no writes, a
// file where the folder should be, a full disk, a file-size limit. Each case plays one level
// of the same game from the same stored values, as a player runs it, and then checks what the
// store holds at its next start: the values of a run without the fault (the game's progress
// kept) or the values before (nothing kept, and said so), and that the level played was the
// stored one.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/Prefs.hpp"
#include "support/GameProcess.hpp"
#include "support/TestRuntime.hpp"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

// Everything the store holds, as another program reads it (SQLite folds in what a killed run
// left in its write-ahead log).
Values readStore(const fs::path& folder) {
  Values values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        values[key ? key : ""] = value ? value : "";
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return values;
}

std::string shown(const Values& values) {
  std::string text;
  for (const auto& [key, value] : values) text += key + "=" + value + " ";
  return text;
}

// The player's store before the run: level 5 with 12.34 coins. `killed`: as a run killed mid-play
// leaves it, everything still in the write-ahead log (the store's file alone holds nothing).
void storeBefore(const fs::path& folder, bool killed) {
  fs::create_directories(folder);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::open(folder / "prefs.db");
    engine::Prefs::batch([] {
      engine::Prefs::setInt("level", 5);
      engine::Prefs::setFloat("Coin", 12.34f);
      engine::Prefs::setInt("Adcount", 2);
      engine::Prefs::setInt("abTestSounds", 1);
      engine::Prefs::setInt("sound_enabled", 0);
    });
    if (killed) ::kill(::getpid(), SIGKILL);
    engine::Prefs::close();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code ec;
  if (killed) {
    ASSERT_GT(fs::file_size(folder / "prefs.db-wal", ec), 0u) << "the killed run left no log";
  }
}

// The store's next start with the fault gone, as the game's would open it (it takes what the
// run left waiting beside the store).
void nextStart(const fs::path& folder) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log::setQuiet(true);
    engine::Prefs::open(folder / "prefs.db");
    engine::Prefs::close();
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

// One level of the same game (a fixed seed), played by the autoplay.
std::string oneLevel(const fs::path& dataDir) {
  return "--headless --scene GameplayScene --seed 3 --autoplay 1 --frames 100000 --data-dir '" + dataDir.string() + "'";
}

// Another program holding the store locked, by SQLite's own locks and without touching the
// journal mode (a write-ahead log stays as it is): a write lock (readers go on) or an
// exclusive one (nobody else reads or writes). It lets go after `hold`, or when released.
class OtherProgramsLock {
 public:
  OtherProgramsLock(const fs::path& file, bool exclusive, std::chrono::milliseconds hold) {
    sqlite3_open(file.c_str(), &db_);
    const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    locked_ = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    releaser_ = std::thread([this, hold] {
      std::unique_lock<std::mutex> lock(mutex_);
      released_.wait_for(lock, hold, [this] { return letGo_; });
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
    });
  }
  ~OtherProgramsLock() {
    release();
    releaser_.join();
  }
  bool locked() const { return locked_; }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    letGo_ = true;
    released_.notify_all();
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
  std::mutex mutex_;
  std::condition_variable released_;
  bool letGo_ = false;
  std::thread releaser_;
};

enum class After {
  Kept,       // the game's progress, as a run without the fault leaves it
  Untouched,  // the values before
};

struct Fault {
  const char* name;
  bool killedBefore;  // the store is as a killed run left it
  // Puts the fault in place around the run: given the data folder, returns the wrapper the
  // game runs under and leaves in `lock` another program's lock that lives until the run ends.
  std::function<std::string(const fs::path& folder, std::shared_ptr<OtherProgramsLock>& lock)> apply;
  // The lock goes once the game has written this (nullptr: when its time is up).
  const char* releaseAfter;
  After after;
  int levelPlayed;
  std::vector<const char*> saidOnce;  // lines that must appear exactly once
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// Without the privilege to override file permissions: for a test run as root, where a folder's
// mode would not stop a write.
std::string withoutOverride() {
  return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner" : "";
}

class StoreFaults : public ::testing::TestWithParam<Fault> {
 protected:
  static void SetUpTestSuite() {
    base_ = new testsupport::TempDir;
    storeBefore(base_->path() / "clean", false);
    storeBefore(base_->path() / "killed", true);
    before_ = readStore(base_->path() / "clean");
    fs::copy(base_->path() / "clean", base_->path() / "reference", fs::copy_options::recursive);
    const auto run = testsupport::BackgroundGame(oneLevel(base_->path() / "reference")).finish();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    reference_ = readStore(base_->path() / "reference");
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  static inline testsupport::TempDir* base_ = nullptr;
  static inline Values before_, reference_;
};

TEST_P(StoreFaults, TheStoreHoldsTheValuesBeforeOrThoseTheGameLeft) {
  const Fault& fault = GetParam();
  ASSERT_EQ(before_.at("level"), "5") << shown(before_);
  ASSERT_EQ(reference_.at("level"), "6") << "the level was not played: " << shown(reference_);
  testsupport::TempDir dir;
  const fs::path folder = dir.path() / "data";
  fs::copy(base_->path() / (fault.killedBefore ? "killed" : "clean"), folder, fs::copy_options::recursive);
  testsupport::ProgramRun run;
  {
    std::shared_ptr<OtherProgramsLock> lock;
    const std::string wrapper = fault.apply(folder, lock);
    testsupport::BackgroundGame game(oneLevel(folder), 60, wrapper);
    if (lock && fault.releaseAfter) {
      EXPECT_TRUE(game.waitFor(fault.releaseAfter)) << game.output();
      lock->release();
    }
    run = game.finish();
  }
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: level " + std::to_string(fault.levelPlayed) + " done"), std::string::npos)
      << run.output;
  for (const char* line : fault.saidOnce) {
    std::size_t count = 0;
    for (std::size_t at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << "\"" << line << "\" in:\n" << run.output;
  }
  if (!fs::is_directory(folder)) {
    // The file in the folder's place is what there was before.
    std::ifstream in(folder);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "not a folder");
    return;
  }
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  nextStart(folder);
  const Values after = readStore(folder);
  switch (fault.after) {
    case After::Kept: EXPECT_EQ(after, reference_) << shown(after) << "\n" << run.output; break;
    case After::Untouched: EXPECT_EQ(after, before_) << shown(after) << "\n" << run.output; break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFaults,
    ::testing::Values(
        // Locked past the wait an earlier version gave it, with the values only in the log.
        Fault{"LockedAfterAKilledRun",
              true,
              [](const fs::path& folder, std::shared_ptr<OtherProgramsLock>& lock) {
                auto held = std::make_shared<OtherProgramsLock>(folder / "prefs.db", true, std::chrono::seconds(3));
                EXPECT_TRUE(held->locked());
                lock = held;
                return std::string();
              },
              nullptr,
              After::Kept,
              5,
              {}},
        // Locked for writing all through the level: the writes land when the lock goes, as the
        // game ends.
        Fault{"LockedClean",
              false,
              [](const fs::path& folder, std::shared_ptr<OtherProgramsLock>& lock) {
                auto held = std::make_shared<OtherProgramsLock>(folder / "prefs.db", false, std::chrono::seconds(60));
                EXPECT_TRUE(held->locked());
                lock = held;
                return std::string();
              },
              "autoplay: level 5 done",
              After::Kept,
              5,
              {"cannot write the store", "takes writes again; nothing was lost"}},
        // What a killed run left in the log is read too, though the folder takes no writes.
        Fault{"ReadOnlyFolderAfterAKilledRun",
              true,
              [](const fs::path& folder, std::shared_ptr<OtherProgramsLock>&) {
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                return withoutOverride();
              },
              nullptr,
              After::Untouched,
              5,
              {"takes no writes", "progress will not be kept"}},
        Fault{"AFileWhereTheFolderShouldBe",
              false,
              [](const fs::path& folder, std::shared_ptr<OtherProgramsLock>&) {
                fs::remove_all(folder);
                std::ofstream(folder) << "not a folder";
                return std::string();
              },
              nullptr,
              After::Untouched,
              1,
              {"a file is in its place", "progress will not be kept"}},
        // No file may grow at all, as on a disk with no room left.
        Fault{"FullDisk",
              false,
              [](const fs::path&, std::shared_ptr<OtherProgramsLock>&) { return std::string("prlimit --fsize=0"); },
              nullptr,
              After::Untouched,
              5,
              {"cannot use the store", "did not take the last changes", "lost: "}},
        // Room for the small files (the kit's store, the changes left for the next start), not
        // for SQLite's shared memory (32 KiB).
        Fault{"FileSizeLimit",
              false,
              [](const fs::path&, std::shared_ptr<OtherProgramsLock>&) { return std::string("prlimit --fsize=16384"); },
              nullptr,
              After::Kept,
              5,
              {"cannot use the store", "for the next start: "}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// Two copies of the game on one data folder would each write over what the other stored: the
// second says that the game already runs with this folder and ends with its own exit code,
// before it starts anything. The first, holding the folder, has removed what a run killed
// while writing left there.
TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndEnds) {
  testsupport::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const fs::path leftover = data / "pluvo.json.tmp4242";
  std::ofstream(leftover) << "{\"idfv\":";
  std::ofstream(data / "notes.tmp") << "not ours";
  fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));

  testsupport::BackgroundGame first("--headless --frames 0 --data-dir '" + data.string() + "'");
  ASSERT_TRUE(first.waitFor("random: seed")) << first.output();
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(data / "notes.tmp"));
  // Started as from the desktop (a window, no terminal), where no display can show a box.
  const testsupport::ProgramRun second =
      testsupport::runGame("--frames 2 --data-dir '" + data.string() + "'", "-u SDL_VIDEODRIVER");
  EXPECT_EQ(second.exitCode, 4) << second.output;
  EXPECT_NE(second.output.find("The game is already running with this data folder (" + data.string() + ")"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("random: seed"), std::string::npos) << "the second copy started: " << second.output;
  // The folder is free again once the first copy has ended.
  first.stop();
  const testsupport::ProgramRun third =
      testsupport::runGame("--headless --frames 2 --data-dir '" + data.string() + "'");
  EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace
