#pragma once
// The level catalogue and the banned-wall list as read from the tuning values, and the
// holder of the most recently parsed pair.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct Level {
  std::int32_t level = 0;
  std::vector<std::string> walls;
  template <class V>
  static void describe(V& v) {
    v("level", &Level::level);
    v("walls", &Level::walls);
  }
};

struct HousesData {
  std::vector<Level> houses;
  template <class V>
  static void describe(V& v) {
    v("houses", &HousesData::houses);
  }
};

struct BannedWalls {
  std::vector<std::string> banned_walls;
  template <class V>
  static void describe(V& v) {
    v("banned_walls", &BannedWalls::banned_walls);
  }
};

// Replaced by every house choice; none when the text was empty.
struct LevelsFromLauncher {
  static inline std::optional<HousesData> housesData;
  static inline std::optional<BannedWalls> bannedWalls;
};

}  // namespace game
