#include "game/level/WallCatalogue.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/kit/FirstLevelHouse.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/level/LevelsFromLauncher.hpp"
#include "game/puzzle/HouseDraws.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"

namespace game {
namespace {

constexpr const auto& wallKeys = WallCatalogue::houseKeys;
constexpr const char* previousKeys[4] = {"previous_wall_1", "previous_wall_2", "previous_wall_3", "previous_wall_4"};

void logLine(const std::string& s) { engine::Log::info("catalogue", s); }

// Every path of a house must name a playable wall; one that does not is reported by name, with
// the reason.
bool allTemplates(const WallCatalogue::Walls& walls, const std::string& source) {
  for (const auto& w : walls) {
    std::string why;
    if (!WallCatalogue::namesWall(w, &why)) {
      logLine(source + ": \"" + w + "\" " + why + "; passed over");
      return false;
    }
  }
  return true;
}

// Why `path` is no playable wall, or "" when it is one.
std::string judgeWall(const std::string& path) {
  if (!WallCatalogue::namesTemplate(path)) return "names no wall template";
  // Read afresh rather than kept by the resource store: only the verdict is remembered.
  const std::unique_ptr<const engine::Prefab> prefab = engine::Resources::loadUncached(path);
  if (!prefab) return "is a template that does not load";
  std::string error;
  const std::optional<WallLayout> layout = WallLayout::fromTemplate(*prefab, error);
  if (!layout) return "is not a wall template (" + error + ")";
  if (const std::string fault = layout->fault(); !fault.empty()) return "is not a playable wall (" + fault + ")";
  return "";
}

}  // namespace

const std::array<std::array<const char*, 4>, 11>& WallCatalogue::fixedTable() {
  static const std::array<std::array<const char*, 4>, 11> table = {{
      firstLevelHouse,
      {"Walls/4x5/9", "Walls/4x5/8", "Walls/4x5/7", "Walls/4x5/filled/2"},
      {"Walls/4x5/11", "Walls/4x5/5", "Walls/4x5/10", "Walls/4x5/filled/2"},
      {"Walls/7x5/3", "Walls/7x5/4", "Walls/7x5/filled/1", "Walls/7x5/filled/2"},
      {"Walls/5x6/2", "Walls/5x8/1", "Walls/5x6/filled/3", "Walls/5x8/filled/2"},
      {"Walls/7x6/5", "Walls/7x6/3", "Walls/7x6/7", "Walls/7x6/filled/2"},
      {"Walls/5x8/7", "Walls/5x8/2", "Walls/5x8/filled/2", "Walls/5x8/filled/1"},
      {"Walls/8x8/6", "Walls/8x7/8", "Walls/8x8/1", "Walls/8x7/filled/2"},
      {"Walls/10x7/6", "Walls/10x7/2", "Walls/10x7/filled/3", "Walls/10x7/filled/2"},
      {"Walls/6x6/3", "Walls/6x6/1", "Walls/6x6/5", "Walls/6x6/filled/2"},
      {"Walls/12x7/6", "Walls/12x7/1", "Walls/12x7/filled/2", "Walls/12x7/filled/3"},
  }};
  return table;
}

bool WallCatalogue::namesTemplate(const std::string& path) {
  return engine::Resources::isSafePath(path) && engine::Resources::resolve(path, ".json").has_value();
}

bool WallCatalogue::namesWall(const std::string& path, std::string* why) {
  // The verdict on a path is kept (a few bytes each), the template itself is not: a house is
  // drawn from up to thousands of candidates, and the same paths come round again and again.
  // A verdict holds while the file keeps its time of change (the wall editor saves during a
  // run), and the key holds the assets folder, so tests that switch folders get their own.
  struct Verdict {
    std::filesystem::file_time_type changed;
    std::string whyNot;  // "" when the wall is playable
  };
  static std::map<std::string, Verdict> verdicts;
  std::filesystem::file_time_type changed{};
  if (engine::Resources::isSafePath(path))
    if (const auto file = engine::Resources::resolve(path, ".json")) {
      std::error_code ec;
      changed = std::filesystem::last_write_time(*file, ec);
    }
  const std::string key = engine::Resources::root().string() + '\n' + path;
  auto it = verdicts.find(key);
  if (it == verdicts.end() || it->second.changed != changed)
    it = verdicts.insert_or_assign(key, Verdict{changed, judgeWall(path)}).first;
  if (!it->second.whyNot.empty() && why) *why = it->second.whyNot;
  return it->second.whyNot.empty();
}

WallCatalogue::WidthRange WallCatalogue::wallWidths(int height) {
  switch (height) {
    case 4: return {4, 7};
    case 5: return {5, 10};
    case 6: return {6, 8};
    case 7: return {5, 8};
    case 8: return {6, 9};
    case 9: return {5, 7};
    case 10: return {7, 10};
    case 11: return {6, 8};
    case 12: return {7, 8};
    default: return {7, 7};
  }
}

int WallCatalogue::getWallWidth(int height) {
  const WidthRange r = wallWidths(height);
  // Any other height draws nothing: it is always 7.
  if (r.lo == r.hi) return r.lo;
  return engine::Random::range(r.lo, r.hi + 1);
}

void WallCatalogue::forgetHouse() {
  for (const char* key : houseKeys) engine::Prefs::setString(key, "");
}

WallCatalogue::Walls WallCatalogue::generateHouseWalls(int level) {
  int maxHeight = PluvoConfigAccess::GetMaxLevelHeight();
  const int chance3 = PluvoConfigAccess::GetChanceForThirdWall();
  int chance4 = PluvoConfigAccess::GetChanceForFourthWall();
  if (level < PluvoConfigAccess::GetBeginnerLevelThreshold()) {
    maxHeight = PluvoConfigAccess::GetMaxLevelHeightForBeginners();
    chance4 = 0;
  }
  const int height = engine::Random::range(4, maxHeight + 1);
  const int roll = engine::Random::range(1, 101);
  const int threshold3 = height > 6 ? chance3 : chance3 + 30;
  const int widthA = getWallWidth(height);
  const int widthB = getWallWidth(height);
  const std::string first = "Walls/" + std::to_string(height) + "x" + std::to_string(widthA) + "/";
  const std::string second = "Walls/" + std::to_string(height) + "x" + std::to_string(widthB) + "/";
  const std::string third = first + (roll > threshold3 ? "filled/" : "");
  const std::string fourth = second + (roll > chance4 ? "filled/" : "");

  Walls result;
  for (const std::string& folder : {first, second, third, fourth}) {
    const auto names = engine::Resources::list(folder);
    const int n = static_cast<int>(names.size());
    // The last five templates of a folder are never picked (HouseDraws).
    const int k = engine::Random::range(0, n - HouseDraws::neverDrawn);
    result.push_back(folder + (k < n ? names[static_cast<std::size_t>(k)] : std::string()));
  }
  return result;
}

WallCatalogue::Walls WallCatalogue::getHouseWalls(int level) {
  const PluvoGameConfig& config = Pluvo::gameConfig();
  LevelsFromLauncher::housesData = Var::ParseJson<HousesData>(config.levels_from_launchcer);
  LevelsFromLauncher::bannedWalls = Var::ParseJson<BannedWalls>(config.banned_walls);

  // The catalogue: the first usable entry of this level wins, also over the fixed table.
  if (LevelsFromLauncher::housesData) {
    for (const Level& entry : LevelsFromLauncher::housesData->houses) {
      if (entry.level != level) continue;
      if (entry.walls.size() != 4) {
        logLine("catalogue entry of level " + std::to_string(level) + " has " + std::to_string(entry.walls.size()) +
                " walls instead of 4; passed over");
        continue;
      }
      if (std::any_of(entry.walls.begin(), entry.walls.end(), [](const std::string& w) { return w.empty(); })) continue;
      if (!allTemplates(entry.walls, "catalogue entry of level " + std::to_string(level))) continue;
      return entry.walls;
    }
  }

  // The fixed first levels.
  if (level >= 1 && level <= 11) {
    const auto& row = fixedTable()[static_cast<std::size_t>(level - 1)];
    return Walls(row.begin(), row.end());
  }

  // The house generated for this level before the game was left.
  Walls resumed;
  for (const char* key : wallKeys) resumed.push_back(engine::Prefs::getString(key, ""));
  if (std::none_of(resumed.begin(), resumed.end(), [](const std::string& w) { return w.empty(); }) &&
      allTemplates(resumed, "remembered house")) {
    return resumed;
  }

  // A new house.
  Walls previous;
  for (const char* key : previousKeys) previous.push_back(engine::Prefs::getString(key, ""));
  const std::vector<std::string> noBans;
  const auto& banned = LevelsFromLauncher::bannedWalls ? LevelsFromLauncher::bannedWalls->banned_walls : noBans;

  // The rules in the order they are given up when no candidate passes them all.
  bool keepPlaces = true, keepDistinct = true, keepBans = true;
  auto acceptable = [&](const Walls& w) {
    for (int i = 0; i < 4; ++i) {
      const auto& path = w[static_cast<std::size_t>(i)];
      if (!namesWall(path)) return false;
      if (keepBans && std::find(banned.begin(), banned.end(), path) != banned.end()) return false;
      if (keepPlaces && path == previous[static_cast<std::size_t>(i)]) return false;
      if (keepDistinct)
        for (int j = 0; j < i; ++j)
          if (path == w[static_cast<std::size_t>(j)]) return false;
    }
    return true;
  };
  Walls chosen;
  for (int stage = 0; stage < 4 && chosen.empty(); ++stage) {
    if (stage == 1) {
      keepPlaces = false;
      logLine("no new house after " + std::to_string(drawsPerRule) +
              " draws; walls may now come back in their old place");
    } else if (stage == 2) {
      keepDistinct = false;
      logLine("still no house; a wall may now appear twice");
    } else if (stage == 3) {
      keepBans = false;
      logLine("still no house; banned walls are allowed again");
    }
    for (int draw = 0; draw < drawsPerRule; ++draw) {
      Walls candidate = generateHouseWalls(level);
      if (acceptable(candidate)) {
        chosen = std::move(candidate);
        break;
      }
    }
  }
  if (chosen.empty()) {
    // Nothing generated names a template (content missing): play a fixed house instead.
    const auto& row = fixedTable()[static_cast<std::size_t>((level - 1) % 11)];
    logLine("no wall templates to generate a house from; playing a fixed house");
    return Walls(row.begin(), row.end());
  }

  for (int i = 0; i < 4; ++i) logLine("WALL " + std::to_string(i + 1) + " " + chosen[static_cast<std::size_t>(i)]);
  // The eight keys land together: a house is never remembered half written.
  engine::Prefs::batch([&] {
    for (int i = 0; i < 4; ++i) {
      engine::Prefs::setString(wallKeys[i], chosen[static_cast<std::size_t>(i)]);
      engine::Prefs::setString(previousKeys[i], chosen[static_cast<std::size_t>(i)]);
    }
  });
  return chosen;
}

}  // namespace game
