#include "engine/platform/Prefs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The kinds as stored in the file's "kind" column.
enum Kind { KindInt = 1, KindFloat = 2, KindString = 3 };
using Value = std::variant<int, float, std::string>;

Kind kindOf(const Value& v) { return v.index() == 0 ? KindInt : v.index() == 1 ? KindFloat : KindString; }

// What opening the file found.
enum class Opened { Ok, Damaged, Unavailable };

struct Store {
  sqlite3* db = nullptr;
  fs::path file;
  bool opened = false;  // open() ran (or the lazy first use did)
  // The current values: what was read from the file, then every set since.
  std::map<std::string, Value> values;
  // Keys set or deleted since the last successful commit (a missing value is a delete).
  std::map<std::string, std::optional<Value>> pending;
  bool clearPending = false;  // deleteAll waits to be written
  int batchDepth = 0;
  bool failing = false;     // the last write failed (said once until a write succeeds again)
  bool memoryOnly = false;  // openInMemory: nothing is ever written
  std::function<void(const std::string&)> rowHook;

  void closeDb() {
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~Store() { closeDb(); }
};

Store& store() {
  static Store s;
  return s;
}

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
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    columns.emplace_back(name ? name : "");
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(st);
  return columns;
}

// Reads every row into the current values; a key set since (pending) keeps its newer value.
int loadRows(Store& s, std::string& why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      if (s.pending.count(key) || s.clearPending) continue;
      switch (sqlite3_column_int(st, 1)) {
        case KindInt: s.values[key] = sqlite3_column_int(st, 2); break;
        case KindFloat: s.values[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
        case KindString: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
          s.values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
          break;
        }
        default: break;  // a kind this store never writes: as good as absent
      }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) why = sqlite3_errmsg(s.db);
  sqlite3_finalize(st);
  return rc;
}

// Opens the file, checks it, reads its values and makes it ready for writes. On anything but
// Ok the connection is closed and `why` says what happened.
Opened connect(Store& s, std::string& why) {
  why.clear();
  int rc = sqlite3_open_v2(s.file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  const auto fail = [&](int code) {
    if (why.empty()) why = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(code);
    s.closeDb();
    return isDamage(code) ? Opened::Damaged : Opened::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(s.db, 2000);
  rc = checkPragma(s.db, "PRAGMA quick_check", why);
  if ((rc & 0xff) == SQLITE_CORRUPT) {
    // The quick check only suspects; the full integrity check decides.
    why.clear();
    rc = checkPragma(s.db, "PRAGMA integrity_check", why);
  }
  if (rc != SQLITE_OK) return fail(rc);
  const std::vector<std::string> columns = tableColumns(s.db, rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (!columns.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
    why = "its table has other columns than key, kind and value";
    s.closeDb();
    return Opened::Damaged;
  }
  if (!columns.empty() && (rc = loadRows(s, why)) != SQLITE_OK) return fail(rc);
  char* err = nullptr;
  rc = sqlite3_exec(s.db,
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

// When the file cannot be opened for writing (a full disk cannot even hold SQLite's lock
// files), its values can still be read as they are, so play goes on from them.
void readWithoutWriting(Store& s) {
  std::error_code ec;
  if (!fs::exists(s.file, ec)) return;
  std::string uri = "file:";
  for (const char c : s.file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789abcdef";
      uri += '%';
      uri += hex[(c >> 4) & 0xf];
      uri += hex[c & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &s.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    std::string why;
    int rc = SQLITE_OK;
    const std::vector<std::string> columns = tableColumns(s.db, rc);
    if (rc == SQLITE_OK && columns == std::vector<std::string>{"key", "kind", "value"}) loadRows(s, why);
  }
  s.closeDb();
}

void moveAside(const fs::path& file) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const fs::path aside = file.string() + ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file, aside, ec);
  fs::remove(file.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  Log::error("prefs",
             "moved the damaged store " + file.string() + " to " + aside.string() + " and started an empty one");
}

// Connects when not connected; a damaged file is moved aside and replaced. False when the
// file cannot be used now (the values stay in memory).
bool ensureConnected(Store& s, bool reportUnavailable) {
  if (s.db) return true;
  if (s.file.empty()) return false;
  std::string why;
  Opened result = connect(s, why);
  if (result == Opened::Damaged) {
    Log::error("prefs", "the store " + s.file.string() + " is damaged (" + why + ")");
    moveAside(s.file);
    result = connect(s, why);
  }
  if (result == Opened::Ok) return true;
  if (s.values.empty() && s.pending.empty()) readWithoutWriting(s);
  if (reportUnavailable) {
    Log::error("prefs", "cannot use the store " + s.file.string() + " (" + why +
                            "); the file is left as it is, playing on with the values in memory, "
                            "and trying again at the next change");
  }
  return false;
}

void openAt(const fs::path& file) {
  auto& s = store();
  s.closeDb();
  s.values.clear();
  s.pending.clear();
  s.clearPending = false;
  s.failing = false;
  s.memoryOnly = false;
  s.opened = true;
  s.file = file;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  s.failing = !ensureConnected(s, true);
}

Store& opened() {
  auto& s = store();
  if (!s.opened) {
    Files::ensureDataDir();
    openAt(Files::dataDir() / "prefs.db");
  }
  return s;
}

int writeRow(sqlite3* db, const std::string& key, const std::optional<Value>& value) {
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

// Writes everything pending in one transaction. On failure nothing of it is in the file, the
// values stay in memory and pending, and the next change tries again.
void commit(Store& s) {
  if (s.batchDepth > 0 || (s.pending.empty() && !s.clearPending)) return;
  if (s.memoryOnly) {
    s.pending.clear();
    s.clearPending = false;
    return;
  }
  std::string why;
  int rc = SQLITE_OK;
  if (!ensureConnected(s, false)) {
    why = "the file cannot be opened";
    rc = SQLITE_CANTOPEN;
  } else {
    rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && s.clearPending) rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (auto it = s.pending.begin(); rc == SQLITE_OK && it != s.pending.end(); ++it) {
      rc = writeRow(s.db, it->first, it->second);
      if (rc == SQLITE_OK && s.rowHook) s.rowHook(it->first);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      why = sqlite3_errmsg(s.db);
      sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
      if (isDamage(rc)) s.closeDb();  // the next change opens it again, and judges it then
    }
  }
  if (rc == SQLITE_OK) {
    s.pending.clear();
    s.clearPending = false;
    if (s.failing) Log::info("prefs", "the store " + s.file.string() + " takes writes again; nothing was lost");
    s.failing = false;
    return;
  }
  if (!s.failing) {
    Log::error("prefs", "cannot write the store " + s.file.string() + " (" + why +
                            "); keeping the values in memory and writing them when it can");
  }
  s.failing = true;
}

void change(const std::string& key, std::optional<Value> value) {
  auto& s = opened();
  if (value)
    s.values[key] = *value;
  else
    s.values.erase(key);
  s.pending[key] = std::move(value);
  commit(s);
}

template <class T>
T read(const std::string& key, T fallback) {
  auto& s = opened();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : fallback;
}

}  // namespace

void Prefs::open(const fs::path& file) { openAt(file); }

void Prefs::openInMemory() {
  close();
  auto& s = store();
  s.opened = true;
  s.memoryOnly = true;
}

bool Prefs::inMemory() { return store().memoryOnly; }

void Prefs::close() {
  auto& s = store();
  if (s.opened) commit(s);
  s.closeDb();
  s.file.clear();
  s.values.clear();
  s.pending.clear();
  s.clearPending = false;
  s.failing = false;
  s.memoryOnly = false;
  s.opened = false;
}

fs::path Prefs::path() { return opened().file; }

int Prefs::getInt(const std::string& key, int defaultValue) { return read<int>(key, defaultValue); }
float Prefs::getFloat(const std::string& key, float defaultValue) { return read<float>(key, defaultValue); }
std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
  return read<std::string>(key, defaultValue);
}

void Prefs::setInt(const std::string& key, int value) { change(key, Value(value)); }
void Prefs::setFloat(const std::string& key, float value) { change(key, Value(value)); }
void Prefs::setString(const std::string& key, const std::string& value) { change(key, Value(value)); }

bool Prefs::hasKey(const std::string& key) { return opened().values.count(key) > 0; }

void Prefs::deleteKey(const std::string& key) { change(key, std::nullopt); }

void Prefs::deleteAll() {
  auto& s = opened();
  s.values.clear();
  s.pending.clear();
  s.clearPending = true;
  commit(s);
}

void Prefs::batch(const std::function<void()>& sets) {
  auto& s = opened();
  ++s.batchDepth;
  // The commit happens however the sets end.
  struct End {
    Store& s;
    ~End() {
      --s.batchDepth;
      commit(s);
    }
  } end{s};
  sets();
}

void Prefs::save() {
  auto& s = opened();
  commit(s);
  if (s.db && !s.failing) sqlite3_exec(s.db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr);
}

bool Prefs::hasUnwrittenChanges() {
  auto& s = opened();
  return !s.pending.empty() || s.clearPending;
}

void Prefs::setRowWrittenHookForTests(std::function<void(const std::string& key)> hook) {
  store().rowHook = std::move(hook);
}

}  // namespace engine
