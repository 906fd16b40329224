#include "WallFolders.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Random.hpp"
#include "game/level/WallCatalogue.hpp"

namespace walls {

std::vector<FolderPlan> WallFolders::all() {
  // The catalogue keeps its width table to itself; asking it a few hundred times per height
  // finds every width it can draw (missing one of at most six is a 1e-15 chance).
  engine::Random::setSeed(20240601);
  std::vector<FolderPlan> out;
  for (int h = minHeight; h <= maxHeight; ++h) {
    std::set<int> widths;
    for (int i = 0; i < 400; ++i) widths.insert(game::WallCatalogue::getWallWidth(h));
    for (int w : widths) {
      for (bool filled : {false, true}) {
        FolderPlan plan;
        plan.height = h;
        plan.width = w;
        plan.filled = filled;
        out.push_back(plan);
      }
    }
  }
  const auto& table = game::WallCatalogue::fixedTable();
  for (int level = 0; level < easyLevels; ++level) {
    for (const char* path : table[static_cast<std::size_t>(level)]) {
      std::string label, name;
      if (!splitPath(path, label, name)) continue;
      for (auto& plan : out) {
        if (plan.label() == label && std::find(plan.easyNames.begin(), plan.easyNames.end(), name) == plan.easyNames.end())
          plan.easyNames.push_back(name);
      }
    }
  }
  return out;
}

bool WallFolders::splitPath(const std::string& path, std::string& label, std::string& name) {
  const std::string prefix = "Walls/";
  if (path.rfind(prefix, 0) != 0) return false;
  const auto slash = path.rfind('/');
  if (slash <= prefix.size()) return false;
  label = path.substr(prefix.size(), slash - prefix.size());
  name = path.substr(slash + 1);
  return !name.empty();
}

}  // namespace walls
