#pragma once
// Which wall folders the game can ask for, and which of their templates the fixed first
// levels play. Both come from the game's own level catalogue: the widths are the ones its
// getWallWidth draws for each height, the fixed names the walls of its levels 1 to 11, each
// aimed at the minimal moves the difficulty curve gives it.

#include <string>
#include <vector>

#include "WallGenerator.hpp"

namespace walls {

class WallFolders {
 public:
  static constexpr int minHeight = 4;
  static constexpr int maxHeight = 12;
  // Levels 1 to 3 are the easy ones: each of their walls takes a handful of moves.
  static constexpr int easyLevels = 3;

  // Every size folder and its filled variant, plain before filled, by height then width.
  static std::vector<FolderPlan> all();
  // The widths getWallWidth draws for a height (the catalogue's width table), smallest first.
  static std::vector<int> widthsFor(int height);
  // "Walls/4x5/filled/2" -> folder label "4x5/filled" and name "2"; false for other paths.
  static bool splitPath(const std::string& path, std::string& label, std::string& name);
};

}  // namespace walls
