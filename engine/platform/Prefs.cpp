#include "engine/platform/Prefs.hpp"

#include <memory>
#include <optional>
#include <variant>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PrefsStorage.hpp"
#if COATWORK_HAVE_SQLITE
#include "engine/platform/SqlitePrefsStorage.hpp"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

// How long a lock that another process holds on the store is waited for: at start-up, before
// the first frame, long enough for a program that reads or copies the store to finish; during
// play a few milliseconds on the main thread, and none while the store is failing (the write
// is tried again later, see writeWaiting); at the end, for the last changes.
struct LockWaits {
  int start = 5000;
  int play = 10;
  int end = 5000;
};

struct Store {
  std::unique_ptr<PrefsStorage> storage;  // nullptr: values live in memory only
  bool opened = false;                    // open() ran (or the lazy first use did)
  // The current values: what was read from the storage, then every set since.
  PrefValues values;
  // Keys set or deleted since the last successful commit (a missing value is a delete).
  PrefChanges pending;
  bool clearPending = false;  // deleteAll waits to be written
  int batchDepth = 0;
  bool failing = false;  // the last write failed (said once until a write succeeds again)
  std::string failure;   // why it failed
  // Nothing is ever written: openInMemory, openReadOnly, or a store whose values could not be
  // read at start-up (writing to it would put this run's values over the player's).
  bool memoryOnly = false;
  LockWaits waits;
  // The last changes of an earlier run wait in this file (beside the store) until a commit
  // takes them.
  fs::path unwritten;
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
// it cannot be used now (the values stay in memory). At start-up a store that cannot be opened
// is read without writing: play goes on from its values and the writes wait until it can be
// opened; when even its values cannot be read, nothing is written to it in this run.
bool ensureConnected(Store& s, bool atStart) {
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
  if (result == PrefsStorage::Opened::Ok) {
    take(s, stored);
    return true;
  }
  s.failure = why;
  if (!atStart) return false;
  PrefValues readable;
  std::string readWhy;
  // The open waited for a lock already; the read does not wait again.
  s.storage->setLockWait(s.waits.play);
  if (s.storage->readWithoutWriting(readable, readWhy)) {
    take(s, readable);
    Log::error("prefs", "cannot use the store " + where(s) + " (" + why +
                            "); the file is left as it is, playing on with its values in memory, "
                            "and writing them when it can");
    return false;
  }
  Log::error("prefs", "cannot read the store " + where(s) + " (" + why + (readWhy.empty() ? "" : "; " + readWhy) +
                          "); the file is left as it is and the game plays from an empty store in memory: "
                          "progress will not be kept when the game ends");
  s.memoryOnly = true;
  return false;
}

// Where the changes a store did not take before the game ended wait for the next start
// ("prefs.db.unwritten"); empty for a storage without a file.
fs::path unwrittenFile(const Store& s) {
  if (!s.storage || s.storage->file().empty()) return {};
  return s.storage->file().string() + ".unwritten";
}

// Writes what is pending as JSON: {"clearAll": false, "changes": {"level": {"int": 6}, "x": null}}.
bool writeUnwritten(const Store& s, const fs::path& file, std::string& why) {
  Json changes = Json::object();
  for (const auto& [key, value] : s.pending) {
    if (!value)
      changes[key] = nullptr;
    else if (const int* i = std::get_if<int>(&*value))
      changes[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&*value))
      changes[key] = {{"float", *f}};
    else
      changes[key] = {{"text", std::get<std::string>(*value)}};
  }
  const Json doc = {{"clearAll", s.clearPending}, {"changes", changes}};
  return Files::writeAtomic(file, doc.dump() + "\n", &why);
}

// Takes the changes an earlier run left waiting as the newest values, pending. A file that
// does not read is moved aside, with a log line.
void takeUnwritten(Store& s) {
  const fs::path file = unwrittenFile(s);
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return;
  const auto text = Files::readText(file);
  std::string error;
  const auto doc = text ? parseJson(*text, &error) : std::nullopt;
  bool ok = doc && doc->is_object() && doc->contains("changes") && (*doc)["changes"].is_object();
  PrefChanges changes;
  if (ok) {
    for (const auto& [key, entry] : (*doc)["changes"].items()) {
      if (entry.is_null())
        changes[key] = std::nullopt;
      else if (entry.contains("int") && entry["int"].is_number_integer())
        changes[key] = PrefValue(entry["int"].get<int>());
      else if (entry.contains("float") && entry["float"].is_number())
        changes[key] = PrefValue(entry["float"].get<float>());
      else if (entry.contains("text") && entry["text"].is_string())
        changes[key] = PrefValue(entry["text"].get<std::string>());
      else
        ok = false;
    }
  }
  if (!ok) {
    const std::string aside = file.string() + ".damaged";
    fs::rename(file, aside, ec);
    Log::error("prefs", "the changes an earlier run left in " + file.string() + " do not read" +
                            (error.empty() ? "" : " (" + error + ")") + "; kept as " + aside);
    return;
  }
  if (doc->value("clearAll", false)) {
    s.values.clear();
    s.pending.clear();
    s.clearPending = true;
  }
  for (auto& [key, value] : changes) {
    if (value)
      s.values[key] = *value;
    else
      s.values.erase(key);
    s.pending[key] = std::move(value);
  }
  s.unwritten = file;
  Log::info("prefs", "took the " + std::to_string(changes.size()) + " changes an earlier run left in " + file.string() +
                         " when the store could not take them");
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

void reset(Store& s) {
  if (s.storage) s.storage->close();
  s.storage.reset();
  s.values.clear();
  s.pending.clear();
  s.clearPending = false;
  s.failing = false;
  s.failure.clear();
  s.memoryOnly = false;
  s.unwritten.clear();
  s.opened = false;
}

void commit(Store& s, std::optional<int> lockWaitMs = std::nullopt);

void openWith(std::unique_ptr<PrefsStorage> storage) {
  auto& s = store();
  reset(s);
  s.storage = std::move(storage);
  s.opened = true;
  if (s.storage) s.storage->setLockWait(s.waits.start);
  s.failing = !ensureConnected(s, true) && !s.memoryOnly && s.storage != nullptr;
  if (s.storage) s.storage->setLockWait(s.waits.play);
  // A store whose values could not be read is not written to: what waits stays for a run
  // that can.
  if (!s.memoryOnly) {
    takeUnwritten(s);
    commit(s);
  }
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
// stay in memory and pending, and the next change (or writeWaiting) tries again. `lockWaitMs`
// replaces the wait of a write during play (the last write at the end waits longer).
void commit(Store& s, std::optional<int> lockWaitMs) {
  if (s.batchDepth > 0 || (s.pending.empty() && !s.clearPending)) return;
  if (s.memoryOnly) {
    s.pending.clear();
    s.clearPending = false;
    return;
  }
  if (!s.storage) return;  // nowhere to write (a build without a store for files): memory is all there is
  // A write on the main thread never waits long for another process's lock, and not at all
  // while the store is failing anyway.
  s.storage->setLockWait(lockWaitMs ? *lockWaitMs : s.failing ? 0 : s.waits.play);
  std::string why;
  bool ok = false;
  if (!ensureConnected(s, false)) {
    why = s.failure.empty() ? "the file cannot be opened" : s.failure;
  } else {
    ok = s.storage->commit(s.clearPending, s.pending, s.rowHook, why);
  }
  if (ok) {
    s.pending.clear();
    s.clearPending = false;
    if (!s.unwritten.empty()) {
      std::error_code ec;
      fs::remove(s.unwritten, ec);
      s.unwritten.clear();
    }
    if (s.failing) Log::info("prefs", "the store " + where(s) + " takes writes again; nothing was lost");
    s.failing = false;
    s.failure.clear();
    return;
  }
  if (!s.failing && !lockWaitMs) {
    Log::error("prefs", "cannot write the store " + where(s) + " (" + why +
                            "); keeping the values in memory and writing them when it can");
  }
  s.failing = true;
  s.failure = why;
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

void Prefs::openReadOnly(const fs::path& file) {
  close();
  auto& s = store();
  s.opened = true;
  s.memoryOnly = true;
  s.storage = storageFor(file);
  if (!s.storage) return;
  s.storage->setLockWait(s.waits.start);
  PrefValues stored;
  std::string why;
  if (s.storage->readWithoutWriting(stored, why))
    s.values = std::move(stored);
  else
    Log::error("prefs", "cannot read the store " + where(s) + " (" + why + "); playing from an empty store");
  // The last changes of an earlier run count too, though nothing can be written now.
  takeUnwritten(s);
  s.pending.clear();
  s.clearPending = false;
  s.unwritten.clear();
}

bool Prefs::inMemory() { return store().memoryOnly; }

void Prefs::close() {
  auto& s = store();
  if (s.opened && !s.memoryOnly && s.storage && (!s.pending.empty() || s.clearPending)) {
    // The last changes get a longer wait for a lock than a write during play.
    commit(s, s.waits.end);
    if (!s.pending.empty() || s.clearPending) {
      std::string keys;
      for (const auto& [key, value] : s.pending) keys += (keys.empty() ? "" : ", ") + key;
      if (s.clearPending) keys += keys.empty() ? "the removal of every key" : " and the removal of the others";
      // They wait beside the store for the next start, where the disk has room for that.
      const fs::path side = unwrittenFile(s);
      std::string why;
      if (!side.empty() && writeUnwritten(s, side, why))
        Log::error("prefs", "the store " + where(s) + " did not take the last changes (" + s.failure +
                                "); they wait in " + side.string() + " for the next start: " + keys);
      else
        Log::error("prefs",
                   "the store " + where(s) + " did not take the last changes (" + s.failure + "); lost: " + keys);
    }
  }
  reset(s);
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

bool Prefs::writeWaiting() {
  auto& s = store();
  if (!s.opened) return true;
  commit(s);
  return s.pending.empty() && !s.clearPending;
}

void Prefs::setLockWaitsForTests(int startMs, int playMs, int endMs) { store().waits = {startMs, playMs, endMs}; }

void Prefs::setRowWrittenHookForTests(std::function<void(const std::string& key)> hook) {
  store().rowHook = std::move(hook);
}

}  // namespace engine
