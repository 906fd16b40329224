#pragma once
// The minimal-move report of the shipped walls, by size folder, as Markdown.

#include <string>
#include <vector>

#include "WallInspector.hpp"

namespace walls {

class WallReport {
 public:
  static std::string markdown(const std::vector<WallFacts>& walls);
};

}  // namespace walls
