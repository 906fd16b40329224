#include "engine/platform/SqlitePrefsStorage.hpp"

#include <sqlite3.h>

#include <chrono>
#include <vector>

namespace fs = std::filesystem;

namespace engine {
namespace {

// The kinds as stored in the file's "kind" column.
enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };

// Depends on the order of PrefValue's alternatives: index 0 must be the int and index 1 the float.
// Reordering them would store values under the wrong kind, and loadRows would then read them back
// wrongly.
Kind kindOf(const PrefValue& v) { return v.index() == 0 ? KindInt : v.index() == 1 ? KindFloat : KindString; }

// SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Comparing the whole number would miss such variants.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a pragma that answers "ok" when all is well. Returns SQLITE_OK, SQLITE_CORRUPT for any
// other answer, or the error SQLite gave.
int checkPragma(sqlite3* db, const char* sql, std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      rc = text && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
      if (rc != SQLITE_OK) why = std::string("integrity check: ") + (text ? text : "no answer");
    }
  }
  // The message is fetched before the finalize, while it still describes this failure. A text
  // already set by the check itself is kept.
  if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc;
}

// The columns of the store's table; empty when there is no table yet.
std::vector<std::string> tableColumns(sqlite3* db, int& rc) {
  std::vector<std::string> columns;
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
  if (rc != SQLITE_OK) return columns;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // Column 0 of table_info is the column's position; its name is in column 1. A missing table is
    // no error, it just gives no rows.
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    columns.emplace_back(name ? name : "");
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(st);
  return columns;
}

// Reads every row into `stored`.
int loadRows(sqlite3* db, PrefValues& stored, std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The length comes from SQLite, so a key with a zero byte inside is read whole. It is asked
      // for after the text, so that it counts the bytes of that same text form. A NULL key gives a
      // null pointer and length 0, thus an empty string.
      const std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      switch (sqlite3_column_int(st, 1)) {
        case KindInt: stored[key] = sqlite3_column_int(st, 2); break;
        case KindFloat: stored[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
        case KindString: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
          stored[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
          break;
        }
        default: break;  // a kind this store never writes: as good as absent
      }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc;
}

// An empty optional deletes the row, and deleting a key that has no row still ends in SQLITE_DONE,
// so it counts as success. A present value replaces any row with the same key.
int writeRow(sqlite3* db, const std::string& key, const std::optional<PrefValue>& value) {
  sqlite3_stmt* st = nullptr;
  const char* sql =
      value ? "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)" : "DELETE FROM prefs WHERE key = ?1";
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) {
    sqlite3_bind_int(st, 2, kindOf(*value));
    if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int(st, 3, *i);
    if (const float* f = std::get_if<float>(&*value)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
    if (const auto* t = std::get_if<std::string>(&*value))
      sqlite3_bind_text(st, 3, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
  }
  rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// An error in making the folder is dropped here; open() then fails and reports it. A bare file
// name has no parent path, so nothing is made for it.
SqlitePrefsStorage::SqlitePrefsStorage(fs::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
}

SqlitePrefsStorage::~SqlitePrefsStorage() { close(); }

// Can be called repeatedly, as db_ is reset. The helpers above finalize their statements before
// they return, which matters because sqlite3_close refuses a connection that still has some.
void SqlitePrefsStorage::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Opens the file, checks it, reads its values and makes it ready for writes.
PrefsStorage::Opened SqlitePrefsStorage::open(PrefValues& stored, std::string& why) {
  why.clear();
  close();
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  const auto fail = [&](int code) {
    if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    close();
    return isDamage(code) ? Opened::Damaged : Opened::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, lockWaitMs_);
  rc = checkPragma(db_, "PRAGMA quick_check", why);
  if ((rc & 0xff) == SQLITE_CORRUPT) {
    // The quick check only suspects; the full integrity check decides.
    why.clear();
    rc = checkPragma(db_, "PRAGMA integrity_check", why);
  }
  if (rc != SQLITE_OK) return fail(rc);
  const std::vector<std::string> columns = tableColumns(db_, rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (!columns.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
    why = "its table has other columns than key, kind and value";
    close();
    return Opened::Damaged;
  }
  if (!columns.empty() && (rc = loadRows(db_, stored, why)) != SQLITE_OK) return fail(rc);
  char* err = nullptr;
  rc = sqlite3_exec(db_,
                    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                    nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return fail(rc);
  }
  return Opened::Ok;
}

void SqlitePrefsStorage::setLockWait(int milliseconds) {
  lockWaitMs_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

namespace {

std::string fileUri(const fs::path& file, const char* query) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789abcdef";
      uri += '%';
      uri += hex[(c >> 4) & 0xf];
      uri += hex[c & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

// Reads the rows through a read-only connection opened with `query`; SQLITE_OK with every row,
// or the error.
int readOnlyRows(const fs::path& file, const char* query, int lockWaitMs, PrefValues& stored, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, lockWaitMs);
    const std::vector<std::string> columns = tableColumns(db, rc);
    if (rc == SQLITE_OK && columns == std::vector<std::string>{"key", "kind", "value"}) {
      PrefValues rows;
      rc = loadRows(db, rows, why);
      if (rc == SQLITE_OK) stored = std::move(rows);
    } else if (rc == SQLITE_OK && !columns.empty()) {
      rc = SQLITE_CORRUPT;
      why = "its table has other columns than key, kind and value";
    }
    if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db);
  } else {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
  if (db) sqlite3_close(db);
  return rc;
}

// A file beside the store that is there and not empty: a write-ahead log or a rollback journal
// still holding what belongs in the store.
bool nonEmpty(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return !ec && size > 0;
}

}  // namespace

// When the file cannot be opened for writing (another program holds it locked, the folder or
// the disk takes no writes), its values can often still be read as they are, so play goes on
// from them. A plain read-only connection honours the write-ahead log (what a killed run
// committed is only there) and the locks. Where even that cannot open (a read-only folder has
// no room for SQLite's shared-memory file), the file alone is read as it stands, but only when
// no log or journal beside it holds anything that belongs in it.
bool SqlitePrefsStorage::readWithoutWriting(PrefValues& stored, std::string& why) {
  why.clear();
  std::error_code ec;
  if (!fs::exists(file_, ec)) return !ec;
  int rc = readOnlyRows(file_, "?mode=ro", lockWaitMs_, stored, why);
  if (rc == SQLITE_OK) return true;
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return false;  // another program writes it now
  if (nonEmpty(file_.string() + "-wal") || nonEmpty(file_.string() + "-journal")) {
    why += "; what a run that ended early left in " + file_.filename().string() +
           "-wal or -journal cannot be read without writing";
    return false;
  }
  std::string immutableWhy;
  rc = readOnlyRows(file_, "?mode=ro&immutable=1", lockWaitMs_, stored, immutableWhy);
  if (rc == SQLITE_OK) {
    why.clear();
    return true;
  }
  why = immutableWhy;
  return false;
}

std::string SqlitePrefsStorage::moveAside() {
  // The connection must be gone before its file is renamed.
  close();
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const fs::path aside = file_.string() + ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  fs::remove(file_.string() + "-wal", ec);
  fs::remove(file_.string() + "-shm", ec);
  return aside.string();
}

bool SqlitePrefsStorage::commit(bool clearAll, const PrefChanges& changes,
                                const std::function<void(const std::string& key)>& rowWritten, std::string& why) {
  if (!db_) {
    why = "the file is not open";
    return false;
  }
  // Takes the write lock at once, so waiting for another process happens here rather than in the
  // middle of the batch.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && clearAll) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    rc = writeRow(db_, it->first, it->second);
    // Called before COMMIT: if a later row or the commit fails, the rows reported so far are
    // rolled back, and only the return value tells that they were kept.
    if (rc == SQLITE_OK && rowWritten) rowWritten(it->first);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  // Read before ROLLBACK, which would replace the message. The rollback is needed after a failed
  // COMMIT too, because the transaction can still be open then.
  why = sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (isDamage(rc)) close();  // the next change opens it again, and judges it then
  return false;
}

// Moves logged changes into the main file. It does nothing while closed, and its outcome is not
// reported; committed values do not depend on it.
void SqlitePrefsStorage::checkpoint() {
  if (db_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr);
}

}  // namespace engine
