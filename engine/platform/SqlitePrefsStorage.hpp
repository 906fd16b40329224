#pragma once
// The desktop's preference storage: one SQLite file (prefs.db in the data folder) with a table
// prefs(key, kind, value), in write-ahead-log mode with full syncs, so a committed value
// survives the process being killed right after. Another process holding a lock is waited for
// as long as setLockWait says (Prefs: long at start-up, a few milliseconds for a write during
// play). Values read without writing honour the write-ahead log, so what a killed run
// committed there is read too. The file counts as damaged only when SQLite reports it as not a database, or as
// corrupt with a failing integrity check, or when its table has other columns than the store's;
// a damaged file is renamed prefs.db.damaged-<time>.

#include <filesystem>
#include <string>

#include "engine/platform/PrefsStorage.hpp"

struct sqlite3;

namespace engine {

class SqlitePrefsStorage final : public PrefsStorage {
 public:
  // The folder is made when it is missing; the file is opened by open().
  explicit SqlitePrefsStorage(std::filesystem::path file);
  ~SqlitePrefsStorage() override;
  SqlitePrefsStorage(const SqlitePrefsStorage&) = delete;
  SqlitePrefsStorage& operator=(const SqlitePrefsStorage&) = delete;

  std::string where() const override { return file_.string(); }
  std::filesystem::path file() const override { return file_; }
  bool isOpen() const override { return db_ != nullptr; }
  Opened open(PrefValues& stored, std::string& why) override;
  void close() override;
  std::string moveAside() override;
  bool readWithoutWriting(PrefValues& stored, std::string& why) override;
  void setLockWait(int milliseconds) override;
  bool commit(bool clearAll, const PrefChanges& changes, const std::function<void(const std::string& key)>& rowWritten,
              std::string& why) override;
  void checkpoint() override;

 private:
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  int lockWaitMs_ = 2000;
};

}  // namespace engine
