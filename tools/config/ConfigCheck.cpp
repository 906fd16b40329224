/*
 * Checks a configuration text in stages that all append to one list of findings. The kit's reader
 * decides first whether the document counts at all; if not, that is the only finding. A walker
 * then compares the raw JSON with the record descriptions, and the game's getters show which
 * values they would change. Last, the two settings that carry JSON as text are parsed and walked
 * the same way, and their wall names are looked up. The range stage swaps the kit's current
 * document for a while, so nothing else should read it meanwhile.
 */
#include "ConfigCheck.hpp"

#include <cmath>
#include <set>
#include <sstream>
#include <type_traits>

#include "engine/core/Json.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/kit/RemoteConfigManager.hpp"
#include "game/level/LevelsFromLauncher.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/state/PluvoConfigAccess.hpp"

namespace configtool {
namespace {

using engine::Json;

// Escapes a key for use in a JSON pointer. Working character by character keeps the "~" of a new
// "~1" from being escaped again: "a/b~c" becomes "a~1b~0c".
std::string escapeKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// The bool case has to come first, because bool is an integral type too and would otherwise read
// "a whole number from 0 to 1". What matches no case is taken for an array.
template <class T>
std::string kindName() {
  if constexpr (std::is_same_v<T, bool>)
    return "true or false";
  else if constexpr (std::is_integral_v<T>)
    return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  else if constexpr (std::is_floating_point_v<T>)
    return "a number";
  else if constexpr (std::is_same_v<T, std::string>)
    return "a text";
  else if constexpr (engine::IsRecord<T>::value)
    return "an object";
  else
    return "an array";
}

// Formats a default as JSON through the engine's own writer, for use in a message.
template <class T>
std::string shown(const T& v) {
  return engine::detail::writeValue(v).dump();
}

// Walks a record's description over a JSON object, as the record reader reads it.
class Walker {
 public:
  // Keeps a reference to the list, which has to outlive the walker.
  explicit Walker(std::vector<Finding>& out) : out_(out) {}

  template <class R>
  void record(const Json& j, const std::string& path) {
    // Filled while describe() runs, so the search for unknown keys can only come after it.
    std::set<std::string> known;
    Fields<R> fields{*this, j, path, known};
    R::describe(fields);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!known.count(it.key())) add(path + "/" + escapeKey(it.key()), "unknown key; the kit ignores it");
  }

  void add(std::string path, std::string message) { out_.push_back({std::move(path), std::move(message)}); }

 private:
  // The visitor handed to a record's describe(), which calls it with a key and a member pointer
  // per field. The member's type F selects the check. It holds references into the running
  // record() call and must not be kept beyond it.
  template <class R>
  struct Fields {
    Walker& walker;
    const Json& j;
    const std::string& path;
    std::set<std::string>& known;
    template <class F>
    void operator()(const char* key, F R::*member) {
      known.insert(key);
      const auto it = j.find(key);
      // An absent key is no finding; the field just has its default.
      if (it == j.end()) return;
      // A fresh record supplies the default that the message quotes. The pointer to it is good
      // only for this call.
      const R defaults{};
      walker.value<F>(*it, path + "/" + escapeKey(key), &(defaults.*member));
    }
  };

  // `fallback` is the field's default; none for list elements (they are skipped instead).
  template <class F>
  void value(const Json& j, const std::string& path, const F* fallback) {
    // Records and lists are walked further down, while other values are tried with the engine's
    // reader. A record or list of the wrong type gives one finding and is not entered.
    if constexpr (engine::IsRecord<F>::value) {
      if (!j.is_object()) {
        wrong<F>(path, fallback);
        return;
      }
      record<F>(j, path);
    } else if constexpr (engine::detail::IsVector<F>::value) {
      if (!j.is_array()) {
        wrong<F>(path, fallback);
        return;
      }
      // Elements are named by their index, so the second one of "/list" is "/list/1". They have no
      // default, hence the null.
      for (std::size_t i = 0; i < j.size(); ++i)
        value<typename F::value_type>(j[i], path + "/" + std::to_string(i), nullptr);
    } else {
      // The value read is thrown away; only whether the reader accepts it matters.
      F probe{};
      if (!engine::detail::readValue(j, probe)) wrong<F>(path, fallback);
    }
  }

  template <class F>
  void wrong(const std::string& path, const F* fallback) {
    if (fallback)
      add(path, "expected " + kindName<F>() + "; the kit keeps the default " + shown(*fallback));
    else
      add(path, "expected " + kindName<F>() + "; the kit skips this element");
  }

  std::vector<Finding>& out_;
};

// Stream formatting drops trailing zeros, giving "0.5" where std::to_string gives "0.500000". It
// keeps six significant digits.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The getters read the kit's current document: make this one current while they answer.
void checkRanges(const game::RemoteConfig& doc, std::vector<Finding>& out) {
  // Held as a copy, since the next line replaces the current document.
  const game::RemoteConfig previous = game::Pluvo::remoteConfig();
  game::Pluvo::setRemoteConfig(doc);
  for (const auto& c : game::PluvoConfigAccess::clampedValues()) {
    const double raw = c.raw(doc.game_settings), used = c.get();
    // An exact comparison works because the getter is expected to hand back a value within its
    // range unchanged. A raw 500 answered with 100 is reported with both numbers.
    if (raw != used)
      out.push_back({std::string("/game_settings/") + c.key,
                     number(raw) + " is outside the game's range; the game uses " + number(used)});
  }
  // Has to be reached on every way out, or the checked document would stay current for the rest of
  // the program.
  game::Pluvo::setRemoteConfig(previous);
}

bool namesShippedWall(const std::string& path) {
  return path.rfind("Walls/", 0) == 0 && game::WallCatalogue::namesTemplate(path);
}

// One of the two texts that hold a JSON document of their own.
template <class R>
bool embedded(const Json& settings, const char* key, std::vector<Finding>& out, R& parsed, const char* what) {
  const auto it = settings.find(key);
  if (it == settings.end() || !it->is_string()) return false;  // absent: the default; wrong type: reported
  const std::string path = std::string("/game_settings/") + key;
  const std::string text = it->get<std::string>();
  // An empty text is treated like an absent one, without a finding.
  if (text.empty()) return false;
  std::string error;
  const auto j = engine::parseJson(text, &error);
  if (!j || !j->is_object()) {
    // Covers two cases: text that does not parse, where the parser's error is added in brackets,
    // and valid JSON of another kind, such as "[1]", which has no error to show.
    out.push_back({path, std::string("the ") + what + " text does not read as a JSON object" +
                             (j ? "" : " (" + error + ")") + "; the game takes nothing from it"});
    return false;
  }
  // The "#" marks the step from the document into the text, as in
  // "/game_settings/banned_walls#/banned_walls/2".
  Walker(out).record<R>(*j, path + "#");
  parsed = engine::readRecordFrom<R>(*j);
  return true;
}

}  // namespace

std::vector<Finding> ConfigCheck::check(std::string_view text) {
  std::vector<Finding> out;
  std::string why;
  const auto doc = game::PluvoInternal::RemoteConfigManager::read(text, &why);
  if (!doc) {
    out.push_back({"", "the kit ignores this document: " + why});
    return out;
  }
  // Dereferenced without a test, which relies on the kit's reader having just accepted the same
  // text.
  const Json j = *engine::parseJson(text);
  Walker(out).record<game::RemoteConfig>(j, "");
  checkRanges(*doc, out);

  const auto settings = j.find("game_settings");
  // Without settings there are no embedded texts to look into.
  if (settings == j.end()) return out;
  game::HousesData houses;
  // The key is matched letter for letter, so this spelling has to stay the same as in the
  // documents.
  if (embedded(*settings, "levels_from_launchcer", out, houses, "level catalogue")) {
    for (std::size_t h = 0; h < houses.houses.size(); ++h) {
      const game::Level& level = houses.houses[h];
      const std::string at = "/game_settings/levels_from_launchcer#/houses/" + std::to_string(h);
      if (level.walls.size() != 4)
        out.push_back({at + "/walls", "level " + std::to_string(level.level) + " has " +
                                          std::to_string(level.walls.size()) +
                                          " walls, not 4; the game passes this entry over"});
      // Runs whatever the number of walls, so an entry with three walls, one of them unknown,
      // gives two findings.
      for (std::size_t w = 0; w < level.walls.size(); ++w)
        if (!namesShippedWall(level.walls[w]))
          out.push_back({at + "/walls/" + std::to_string(w), "\"" + level.walls[w] + "\" names no shipped wall"});
    }
  }
  game::BannedWalls banned;
  if (embedded(*settings, "banned_walls", out, banned, "banned-wall")) {
    for (std::size_t b = 0; b < banned.banned_walls.size(); ++b)
      if (!namesShippedWall(banned.banned_walls[b]))
        out.push_back({"/game_settings/banned_walls#/banned_walls/" + std::to_string(b),
                       "\"" + banned.banned_walls[b] + "\" names no shipped wall"});
  }
  return out;
}

}  // namespace configtool
