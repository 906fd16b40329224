#include "engine/platform/Prefs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {

enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };

struct Store {
  sqlite3* db = nullptr;
  fs::path file;
  ~Store() {
    if (db) sqlite3_close(db);
  }
};

Store& store() {
  static Store s;
  return s;
}

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Log::error("prefs", std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// Opens the file and makes sure it is a usable store; nullptr when it is damaged.
sqlite3* tryOpen(const fs::path& file, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
  bool healthy = rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  if (!healthy) why = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  if (healthy) {
    char* err = nullptr;
    healthy = sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                           "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                           nullptr, nullptr, &err) == SQLITE_OK;
    if (!healthy) why = err ? err : "cannot create the table";
    sqlite3_free(err);
  }
  if (!healthy) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

void openAt(const fs::path& file) {
  auto& s = store();
  if (s.db) {
    sqlite3_close(s.db);
    s.db = nullptr;
  }
  s.file = file;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::string why;
  s.db = tryOpen(file, why);
  if (s.db) return;
  // Keep the damaged file for inspection and start over with an empty store.
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const fs::path aside = file.string() + ".damaged-" + std::to_string(stamp);
  fs::rename(file, aside, ec);
  fs::remove(file.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  Log::error("prefs", "the store " + file.string() + " is damaged (" + why + "); moved it to " + aside.string() +
                          " and started an empty one");
  s.db = tryOpen(file, why);
  if (!s.db) {
    Log::error("prefs", "cannot create " + file.string() + " (" + why + "); settings last only until the game quits");
    s.db = tryOpen(":memory:", why);
  }
}

sqlite3* db() {
  auto& s = store();
  if (!s.db) {
    Files::ensureDataDir();
    openAt(Files::dataDir() / "prefs.db");
  }
  return s.db;
}

void put(const std::string& key, Kind kind, auto bind) {
  sqlite3* d = db();
  if (!d) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr) !=
      SQLITE_OK) {
    Log::error("prefs", std::string("cannot store \"") + key + "\": " + sqlite3_errmsg(d));
    return;
  }
  sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, kind);
  bind(st);
  if (sqlite3_step(st) != SQLITE_DONE) Log::error("prefs", std::string("cannot store \"") + key + "\": " + sqlite3_errmsg(d));
  sqlite3_finalize(st);
}

// Runs `read` on the row of `key` when it holds `kind`.
template <class T, class F>
T get(const std::string& key, Kind kind, T fallback, F read) {
  sqlite3* d = db();
  if (!d) return fallback;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return fallback;
  sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  T result = fallback;
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == kind) result = read(st);
  sqlite3_finalize(st);
  return result;
}

}  // namespace

void Prefs::open(const fs::path& file) { openAt(file); }

void Prefs::close() {
  auto& s = store();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.file.clear();
}

fs::path Prefs::path() {
  db();
  return store().file;
}

int Prefs::getInt(const std::string& key, int defaultValue) {
  return get<int>(key, KindInt, defaultValue, [](sqlite3_stmt* st) { return sqlite3_column_int(st, 1); });
}

float Prefs::getFloat(const std::string& key, float defaultValue) {
  return get<float>(key, KindFloat, defaultValue,
                    [](sqlite3_stmt* st) { return static_cast<float>(sqlite3_column_double(st, 1)); });
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
  return get<std::string>(key, KindString, defaultValue, [](sqlite3_stmt* st) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
  });
}

void Prefs::setInt(const std::string& key, int value) {
  put(key, KindInt, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void Prefs::setFloat(const std::string& key, float value) {
  put(key, KindFloat, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, static_cast<double>(value)); });
}

void Prefs::setString(const std::string& key, const std::string& value) {
  put(key, KindString,
      [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT); });
}

bool Prefs::hasKey(const std::string& key) {
  sqlite3* d = db();
  if (!d) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d, "SELECT 1 FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return found;
}

void Prefs::deleteKey(const std::string& key) {
  sqlite3* d = db();
  if (!d) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(d, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return;
  sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(st);
  sqlite3_finalize(st);
}

void Prefs::deleteAll() {
  if (sqlite3* d = db()) exec(d, "DELETE FROM prefs");
}

void Prefs::save() {
  if (sqlite3* d = db()) exec(d, "PRAGMA wal_checkpoint(FULL)");
}

}  // namespace engine
