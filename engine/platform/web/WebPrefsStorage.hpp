#pragma once
// The browser build's preference storage: every value in one JSON document under one key of
// the page's local storage ("coatwork.prefs" by default), rewritten whole at each commit, so a
// batch lands all together or not at all; the browser keeps it across reloads and restarts.
// The document is {"<key>": {"i": 3}, "<key>": {"f": 0.5}, "<key>": {"s": "text"}}. Text
// that is not such a document is damaged: it is moved to "<key>.damaged-<time>" and the store
// starts empty. Local storage that the browser refuses (storage turned off, over its quota)
// is unavailable: the values stay in memory and the next change tries again.

#include <string>

#include "engine/platform/PrefsStorage.hpp"

namespace engine {

class WebPrefsStorage final : public PrefsStorage {
 public:
  static constexpr const char* defaultKey = "coatwork.prefs";
  explicit WebPrefsStorage(std::string key = defaultKey);

  std::string where() const override { return "local storage \"" + key_ + "\""; }
  bool isOpen() const override { return open_; }
  Opened open(PrefValues& stored, std::string& why) override;
  void close() override { open_ = false; }
  std::string moveAside() override;
  bool commit(bool clearAll, const PrefChanges& changes, const std::function<void(const std::string& key)>& rowWritten,
              std::string& why) override;

  // The document for a set of values, and back (nullopt and `why` for text that is not one).
  static std::string toDocument(const PrefValues& values);
  static std::optional<PrefValues> fromDocument(const std::string& text, std::string& why);

 private:
  std::string key_;
  bool open_ = false;
  PrefValues stored_;  // what the document holds now
};

}  // namespace engine
