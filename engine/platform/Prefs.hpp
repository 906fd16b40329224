#pragma once
// The key-value preference store: typed integers, floats and texts with defaults, kept by a
// PrefsStorage: on the desktop an SQLite file in the data folder (prefs.db), in the browser
// the page's local storage.
//
// What callers can rely on:
// - A value that was set is the current value from then on, whether or not it reached the
//   disk: reads answer from memory. Every set is committed at once, so a value that was set
//   survives the process being killed right after, when the disk takes it.
// - Keys set inside one `batch` are committed together: after a crash either all of them or
//   none of them are in the file.
// - A read of a key stored with another type gives the default.
// - When the file cannot be opened or written for a passing reason (disk full, an I/O error,
//   another process holding a lock), the file is left as it is, the game plays on with the
//   values in memory, one log line says so, and the store tries again at the next write and
//   whenever writeWaiting is called (every few frames, see PrefsSystem); what was set
//   meanwhile is written then. A write during play waits at most a few milliseconds for
//   another process's lock, so it never holds up a frame; opening at start-up waits up to 5 s,
//   and close() gives the last changes 5 s more; what still cannot be written then waits in
//   <store>.unwritten (JSON) and is taken, as the newest values, when the store opens next.
// - A store that cannot be opened at start-up is read without writing (with what a killed run
//   left in SQLite's write-ahead log). When not even that can be done (another program holds
//   it locked past the start-up wait), its values are unknown, not absent: nothing is written
//   to it in this run, so the player's values are not replaced by this run's, and one log
//   line says that progress will not be kept.
// - Only a store that its storage finds damaged (SqlitePrefsStorage: a file that SQLite reports
//   as not a database, or as corrupt with a failing integrity check, or whose table has other
//   columns than the store's) is moved aside (prefs.db.damaged-<time>) and an empty store takes
//   its place, with a log line.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PrefsStorage.hpp"

namespace engine {

class Prefs {
 public:
  // Opens (or creates) the store at `file`; closes the one open before. Without a call the
  // store opens <data folder>/prefs.db on first use.
  static void open(const std::filesystem::path& file);
  // A store with no file: values live in memory until the process ends and nothing is
  // written or reported (for a data folder that cannot be used, said once by the caller).
  static void openInMemory();
  // The store at `file` read as it stands, then kept in memory: nothing is ever written to it
  // (a data folder that takes no writes). A store that cannot be read gives an empty one, said
  // in one log line.
  static void openReadOnly(const std::filesystem::path& file);
  // True for a store that writes nothing: openInMemory, openReadOnly, or one whose values could
  // not be read at start-up.
  static bool inMemory();
  // Opens the store over another storage (the browser's); closes the one open before.
  static void open(std::unique_ptr<PrefsStorage> storage);
  static void close();
  static std::filesystem::path path();

  static int getInt(const std::string& key, int defaultValue = 0);
  static float getFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string getString(const std::string& key, const std::string& defaultValue = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Runs `sets` and commits every key it sets or deletes in one transaction at its end.
  // Batches may nest; the outermost one commits.
  static void batch(const std::function<void()>& sets);
  // Every set is already committed; save writes what is still waiting and checkpoints.
  static void save();
  // True while some set has not reached the file (the last write failed).
  static bool hasUnwrittenChanges();
  // Tries once more, without waiting for a lock, to write what a failed write left waiting;
  // true when nothing waits. Does nothing before the store is opened.
  static bool writeWaiting();

  // Tests only: called inside a commit after each row is written and before the commit ends,
  // so a test can kill the process there.
  static void setRowWrittenHookForTests(std::function<void(const std::string& key)> hook);
  // Tests only: how long a lock is waited for at start-up, for a write during play and for
  // the last changes at close (5000, 10 and 5000 ms unless set).
  static void setLockWaitsForTests(int startMs, int playMs, int endMs);
};

}  // namespace engine
