/*
 * Keeps a set of preference values in the page's local storage as one JSON text. An open reads the
 * text, parses it and caches the result in stored_; a commit applies its changes to a copy of that
 * cache, writes the whole document and adopts the copy only when the browser accepts it. Commits
 * are refused until an open has succeeded. The small JavaScript functions turn browser exceptions
 * into return codes, and the strings they hand back are heap memory that taken() copies and frees.
 */
#include "engine/platform/web/WebPrefsStorage.hpp"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Each call answers 0 for done, 1 for absent (reads), or -1 with the browser's reason in *why
// (freed by the caller).
// clang-format off
EM_JS(int, coatworkStorageRead, (const char* key, char** text, char** why), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    // getItem gives null only for an absent key; a stored empty string goes on as text and is left
    // for the parser to judge.
    if (value === null) return 1;
    // The pointer is a byte address, so shifting it by 2 gives its index among the heap's 32-bit
    // words.
    HEAPU32[text >> 2] = allocateUTF8(value);
    return 0;
  } catch (e) {
    // Merely reaching for localStorage can throw when the page may not use it, which is why that
    // access sits inside the try.
    HEAPU32[why >> 2] = allocateUTF8(String(e));
    return -1;
  }
});

EM_JS(int, coatworkStorageWrite, (const char* key, const char* text, char** why), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    HEAPU32[why >> 2] = allocateUTF8(String(e));
    return -1;
  }
});

EM_JS(void, coatworkStorageRemove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// clang-format on

std::string taken(char* text) {
  // Null becomes an empty string, and free accepts null, so callers may pass a pointer that was
  // never filled in.
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

WebPrefsStorage::WebPrefsStorage(std::string key) : key_(std::move(key)) {}

std::string WebPrefsStorage::toDocument(const PrefValues& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // At most one of the three tests matches, and the one-letter name it writes records the type,
    // so an int 3 and a float 3 stay distinct when read back.
    if (const int* i = std::get_if<int>(&value)) doc[key] = {{"i", *i}};
    if (const float* f = std::get_if<float>(&value)) doc[key] = {{"f", *f}};
    if (const auto* s = std::get_if<std::string>(&value)) doc[key] = {{"s", *s}};
  }
  // Keys or texts that are not UTF-8 are written with replacement characters, never refused.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PrefValues> WebPrefsStorage::fromDocument(const std::string& text, std::string& why) {
  // With exceptions turned off, bad text gives a discarded value to test for instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    why = doc.is_discarded() ? "it is not JSON" : "it is not a JSON object";
    return std::nullopt;
  }
  PrefValues values;
  for (const auto& [key, entry] : doc.items()) {
    if (!entry.is_object() || entry.size() != 1) {
      why = "the entry \"" + key + "\" is not {\"i\"|\"f\"|\"s\": value}";
      return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string kind = only.key();
    const nlohmann::json& value = only.value();
    // The range is checked before the conversion: 3000000000 is a valid JSON integer but too big
    // for an int, so it ends in the error branch rather than being cut down.
    if (kind == "i" && value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
      values[key] = value.get<int>();
    } else if (kind == "f" && value.is_number()) {
      // Whole numbers pass too, so {"f": 2} reads as 2.0.
      values[key] = value.get<float>();
    } else if (kind == "s" && value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (kind != "i" && kind != "f" && kind != "s") {
      // The skipped entry never reaches stored_, so the next successful commit writes the document
      // without it.
      continue;  // a kind this store never writes: as good as absent
    } else {
      why = "the entry \"" + key + "\" holds a value of another kind than \"" + kind + "\"";
      return std::nullopt;
    }
  }
  return values;
}

PrefsStorage::Opened WebPrefsStorage::open(PrefValues& stored, std::string& why) {
  // Cleared first, so that every early return below leaves commits refused.
  open_ = false;
  char* text = nullptr;
  char* reason = nullptr;
  const int r = coatworkStorageRead(key_.c_str(), &text, &reason);
  if (r < 0) {
    why = "the browser refuses its local storage: " + taken(reason);
    return Opened::Unavailable;
  }
  stored_.clear();
  // An absent document (1) skips the parsing and opens as an empty store.
  if (r == 0) {
    auto values = fromDocument(taken(text), why);
    if (!values) return Opened::Damaged;
    stored_ = std::move(*values);
  }
  stored = stored_;
  open_ = true;
  return Opened::Ok;
}

std::string WebPrefsStorage::moveAside() {
  open_ = false;
  char* text = nullptr;
  char* reason = nullptr;
  const int r = coatworkStorageRead(key_.c_str(), &text, &reason);
  const std::string damaged = r == 0 ? taken(text) : "";
  taken(reason);
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string aside = key_ + ".damaged-" + std::to_string(stamp);
  char* failed = nullptr;
  // Kept for a person to look at when there is room; the store starts empty either way.
  if (r == 0 && coatworkStorageWrite(aside.c_str(), damaged.c_str(), &failed) != 0) taken(failed);
  coatworkStorageRemove(key_.c_str());
  return "local storage \"" + aside + "\"";
}

bool WebPrefsStorage::commit(bool clearAll, const PrefChanges& changes,
                             const std::function<void(const std::string& key)>& rowWritten, std::string& why) {
  if (!open_) {
    why = "the storage is not open";
    return false;
  }
  // Working on a copy leaves stored_ matching the browser's document if the write fails. With a=1
  // and b=2 stored, clearAll and a change c=3 give a document holding c alone.
  PrefValues next = clearAll ? PrefValues{} : stored_;
  for (const auto& [key, value] : changes) {
    // A change without a value means that the key is to be removed.
    if (value)
      next[key] = *value;
    else
      next.erase(key);
    if (rowWritten) rowWritten(key);
  }
  char* reason = nullptr;
  if (coatworkStorageWrite(key_.c_str(), toDocument(next).c_str(), &reason) != 0) {
    why = "the browser refuses the write: " + taken(reason);
    return false;
  }
  stored_ = std::move(next);
  return true;
}

}  // namespace engine
