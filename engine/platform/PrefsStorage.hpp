#pragma once
// Where the preference store keeps its values between runs. Prefs owns the values in memory,
// the batches, the retries and the log lines; a storage only opens, reads and commits. The
// desktop's is an SQLite file (SqlitePrefsStorage); the browser build's is the page's local
// storage (engine/platform/web). What a storage must give Prefs:
// - open() reads every stored value, or says the store is damaged (Prefs then moves it aside
//   and opens an empty one) or unavailable for now (Prefs plays on from memory and tries again
//   at the next change);
// - commit() writes a set of changes all together or not at all.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue>;
// Keys set or deleted (nullopt) since the last commit.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

class PrefsStorage {
 public:
  enum class Opened { Ok, Damaged, Unavailable };

  virtual ~PrefsStorage() = default;

  // Where the values are kept, as log lines name it ("/home/ann/.local/share/coatwork/prefs.db").
  virtual std::string where() const = 0;
  // The file behind the storage, or an empty path when there is none.
  virtual std::filesystem::path file() const { return {}; }

  // Whether open() succeeded and nothing closed the storage since.
  virtual bool isOpen() const = 0;
  // Opens for reading and writing and reads the stored values into `stored`. On Damaged or
  // Unavailable it stays closed, `why` says why, and `stored` is not to be used.
  virtual Opened open(PrefValues& stored, std::string& why) = 0;
  virtual void close() = 0;
  // Moves a damaged store aside, where a person can still look at it, and returns where it went;
  // the next open() starts an empty one.
  virtual std::string moveAside() = 0;
  // After open() found the store unavailable, or for a store that must not be written: reads
  // the stored values without writing anything. True when `stored` holds every value the store
  // holds (no file at all counts: nothing is stored); false when they cannot be known now (the
  // file is locked, or what a crash left to fold in cannot be read), and then `why` says why.
  virtual bool readWithoutWriting(PrefValues& stored, std::string& why) {
    (void)stored;
    why = "it cannot be read without opening it";
    return false;
  }
  // How long open(), readWithoutWriting() and commit() wait for a lock that another process
  // holds before they give up; storages without locks ignore it.
  virtual void setLockWait(int milliseconds) { (void)milliseconds; }
  // Writes every change, after removing every stored value first with `clearAll`, in one
  // transaction. `rowWritten` is called after each change is written and before the
  // transaction ends. False when nothing was written, with `why`; a storage that finds itself
  // damaged on the way closes, to be judged again by the next open().
  virtual bool commit(bool clearAll, const PrefChanges& changes,
                      const std::function<void(const std::string& key)>& rowWritten, std::string& why) = 0;
  // Makes what is committed as durable as the storage can (SQLite folds its log into the file).
  virtual void checkpoint() {}

 protected:
  PrefsStorage() = default;
  PrefsStorage(const PrefsStorage&) = default;
  PrefsStorage& operator=(const PrefsStorage&) = default;
};

}  // namespace engine
