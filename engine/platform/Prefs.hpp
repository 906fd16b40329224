#pragma once
// The key-value preference store: typed integers, floats and texts with defaults, kept in
// SQLite in the data folder (prefs.db). Every set is committed at once, so a value that was
// set survives the process being killed right after. A read of a key stored with another
// type gives the default. A damaged database file is moved aside (prefs.db.damaged-<time>)
// and replaced by an empty store, with a log line; the game keeps running.

#include <filesystem>
#include <string>

namespace engine {

class Prefs {
 public:
  // Opens (or creates) the store at `file`; closes the one open before. Without a call the
  // store opens <data folder>/prefs.db on first use.
  static void open(const std::filesystem::path& file);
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
  // Every set is already committed; save makes sure it is on disk (a checkpoint).
  static void save();
};

}  // namespace engine
