#pragma once
// Which wall folders the game can ask for, and which of their templates the first levels
// play. Both come from the game's own level catalogue: the widths are the ones its
// getWallWidth draws for each height, the easy names the walls of its fixed levels 1 to 3.

#include <string>
#include <vector>

#include "WallGenerator.hpp"

namespace walls {

class WallFolders {
 public:
  static constexpr int minHeight = 4;
  static constexpr int maxHeight = 12;
  static constexpr int easyLevels = 3;

  // Every size folder and its filled variant, plain before filled, by height then width.
  static std::vector<FolderPlan> all();
  // "Walls/4x5/filled/2" -> folder label "4x5/filled" and name "2"; false for other paths.
  static bool splitPath(const std::string& path, std::string& label, std::string& name);
};

}  // namespace walls
