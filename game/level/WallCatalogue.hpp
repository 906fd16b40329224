#pragma once
// Which four wall templates make up the house of a level: the remote catalogue first, then
// the fixed first levels, then a generated house remembered until its level is completed.
// A generated house never repeats a wall of the previous one in the same place and uses no
// banned wall. The level controller's getHouseWalls / generateHouseWalls / getWallWidth
// are these functions.

#include <array>
#include <string>
#include <vector>

namespace game {

class WallCatalogue {
 public:
  using Walls = std::vector<std::string>;

  // The four wall paths of `level` (may read and write the remembered house).
  static Walls getHouseWalls(int level);
  // One random candidate house for `level`; draws random numbers and lists folders only.
  static Walls generateHouseWalls(int level);
  // A random width for a wall of this height, from the width table.
  static int getWallWidth(int height);
  // The width table: the widths a wall of this height is drawn with, both ends included,
  // each equally likely (7 alone for a height outside 4 to 12).
  struct WidthRange {
    int lo = 7;
    int hi = 7;
  };
  static WidthRange wallWidths(int height);

  // The stored house of the generated level in progress, first wall first.
  static constexpr std::array<const char*, 4> houseKeys = {"wall_1", "wall_2", "wall_3", "wall_4"};
  // Forgets it (its level is done), so that the next generated level draws a new one.
  static void forgetHouse();

  // The fixed houses of levels 1 to 11.
  static const std::array<std::array<const char*, 4>, 11>& fixedTable();
  // A path that is safe and names a shipped template.
  static bool namesTemplate(const std::string& path);
  // A path that names a wall template whose layout is playable (one start marker on the board,
  // fixtures that fit it); otherwise false, with the reason in `why`.
  static bool namesWall(const std::string& path, std::string* why = nullptr);

  // How many candidates are drawn before a rule is relaxed.
  static constexpr int drawsPerRule = 2000;
};

}  // namespace game
