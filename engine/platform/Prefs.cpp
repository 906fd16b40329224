#include "engine/platform/Prefs.hpp"

#include <memory>
#include <optional>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PrefsStorage.hpp"
#if COATWORK_HAVE_SQLITE
#include "engine/platform/SqlitePrefsStorage.hpp"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

struct Store {
  std::unique_ptr<PrefsStorage> storage;  // nullptr: values live in memory only
  bool opened = false;                    // open() ran (or the lazy first use did)
  // The current values: what was read from the storage, then every set since.
  PrefValues values;
  // Keys set or deleted since the last successful commit (a missing value is a delete).
  PrefChanges pending;
  bool clearPending = false;  // deleteAll waits to be written
  int batchDepth = 0;
  bool failing = false;     // the last write failed (said once until a write succeeds again)
  bool memoryOnly = false;  // openInMemory: nothing is ever written
  std::function<void(const std::string&)> rowHook;
};

Store& store() {
  static Store s;
  return s;
}

std::string where(const Store& s) { return s.storage ? s.storage->where() : std::string("(none)"); }

// Takes what the storage read; a key set since (pending), or everything while a deleteAll
// waits, keeps its newer value.
void take(Store& s, PrefValues& stored) {
  if (s.clearPending) return;
  for (auto& [key, value] : stored)
    if (!s.pending.count(key)) s.values[key] = std::move(value);
}

// Opens the storage when it is not open; a damaged one is moved aside and replaced. False when
// it cannot be used now (the values stay in memory).
bool ensureConnected(Store& s, bool reportUnavailable) {
  if (!s.storage) return false;
  if (s.storage->isOpen()) return true;
  std::string why;
  PrefValues stored;
  PrefsStorage::Opened result = s.storage->open(stored, why);
  if (result == PrefsStorage::Opened::Damaged) {
    Log::error("prefs", "the store " + where(s) + " is damaged (" + why + ")");
    const std::string aside = s.storage->moveAside();
    Log::error("prefs", "moved the damaged store " + where(s) + " to " + aside + " and started an empty one");
    stored.clear();
    result = s.storage->open(stored, why);
  }
  if (result != PrefsStorage::Opened::Damaged) take(s, stored);
  if (result == PrefsStorage::Opened::Ok) return true;
  if (s.values.empty() && s.pending.empty()) {
    PrefValues readable;
    s.storage->readWithoutWriting(readable);
    take(s, readable);
  }
  if (reportUnavailable) {
    Log::error("prefs", "cannot use the store " + where(s) + " (" + why +
                            "); the file is left as it is, playing on with the values in memory, "
                            "and trying again at the next change");
  }
  return false;
}

// The storage for a file: SQLite where the build has it; the browser build opens its own
// storage through Prefs::open(storage), and a file given there keeps its values in memory only.
std::unique_ptr<PrefsStorage> storageFor(const fs::path& file) {
#if COATWORK_HAVE_SQLITE
  return std::make_unique<SqlitePrefsStorage>(file);
#else
  Log::error("prefs", "this build has no store for files; " + file.string() +
                          " is not used and the values last until the game closes");
  return nullptr;
#endif
}

void openWith(std::unique_ptr<PrefsStorage> storage) {
  auto& s = store();
  if (s.storage) s.storage->close();
  s.storage = std::move(storage);
  s.values.clear();
  s.pending.clear();
  s.clearPending = false;
  s.failing = false;
  s.memoryOnly = false;
  s.opened = true;
  s.failing = !ensureConnected(s, true);
}

Store& opened() {
  auto& s = store();
  if (!s.opened) {
    Files::ensureDataDir();
    openWith(storageFor(Files::dataDir() / "prefs.db"));
  }
  return s;
}

// Writes everything pending in one transaction. On failure nothing of it is kept, the values
// stay in memory and pending, and the next change tries again.
void commit(Store& s) {
  if (s.batchDepth > 0 || (s.pending.empty() && !s.clearPending)) return;
  if (!s.storage) {  // nowhere to write: memory is all there is
    if (s.memoryOnly) {
      s.pending.clear();
      s.clearPending = false;
    }
    return;
  }
  std::string why;
  bool ok = false;
  if (!ensureConnected(s, false)) {
    why = "the file cannot be opened";
  } else {
    ok = s.storage->commit(s.clearPending, s.pending, s.rowHook, why);
  }
  if (ok) {
    s.pending.clear();
    s.clearPending = false;
    if (s.failing) Log::info("prefs", "the store " + where(s) + " takes writes again; nothing was lost");
    s.failing = false;
    return;
  }
  if (!s.failing) {
    Log::error("prefs", "cannot write the store " + where(s) + " (" + why +
                            "); keeping the values in memory and writing them when it can");
  }
  s.failing = true;
}

void change(const std::string& key, std::optional<PrefValue> value) {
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

void Prefs::open(const fs::path& file) { openWith(storageFor(file)); }

void Prefs::open(std::unique_ptr<PrefsStorage> storage) { openWith(std::move(storage)); }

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
  s.storage.reset();
  s.values.clear();
  s.pending.clear();
  s.clearPending = false;
  s.failing = false;
  s.memoryOnly = false;
  s.opened = false;
}

fs::path Prefs::path() {
  auto& s = opened();
  return s.storage ? s.storage->file() : fs::path();
}

int Prefs::getInt(const std::string& key, int defaultValue) { return read<int>(key, defaultValue); }
float Prefs::getFloat(const std::string& key, float defaultValue) { return read<float>(key, defaultValue); }
std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
  return read<std::string>(key, defaultValue);
}

void Prefs::setInt(const std::string& key, int value) { change(key, PrefValue(value)); }
void Prefs::setFloat(const std::string& key, float value) { change(key, PrefValue(value)); }
void Prefs::setString(const std::string& key, const std::string& value) { change(key, PrefValue(value)); }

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
  if (s.storage && s.storage->isOpen() && !s.failing) s.storage->checkpoint();
}

bool Prefs::hasUnwrittenChanges() {
  auto& s = opened();
  return !s.pending.empty() || s.clearPending;
}

void Prefs::setRowWrittenHookForTests(std::function<void(const std::string& key)> hook) {
  store().rowHook = std::move(hook);
}

}  // namespace engine
