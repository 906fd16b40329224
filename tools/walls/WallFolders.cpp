/*
 * Lists the wall folders to generate, then attaches the names the fixed levels play. The size
 * plans are built before the level table is walked, because each path finds its plan by comparing
 * labels.
 */
#include "WallFolders.hpp"

#include <algorithm>
#include <cmath>

#include "DifficultyCurve.hpp"
#include "game/level/WallCatalogue.hpp"

namespace walls {

std::vector<int> WallFolders::widthsFor(int height) {
  const game::WallCatalogue::WidthRange range = game::WallCatalogue::wallWidths(height);
  std::vector<int> widths;
  for (int w = range.lo; w <= range.hi; ++w) widths.push_back(w);
  return widths;
}

std::vector<FolderPlan> WallFolders::all() {
  std::vector<FolderPlan> out;
  for (int h = minHeight; h <= maxHeight; ++h) {
    for (int w : widthsFor(h)) {
      for (bool filled : {false, true}) {
        FolderPlan plan;
        plan.height = h;
        plan.width = w;
        plan.filled = filled;
        out.push_back(plan);
      }
    }
  }
  // The fixed levels' walls, in the order the levels first play them.
  const auto targets = DifficultyCurve::wallTargets();
  const auto& table = game::WallCatalogue::fixedTable();
  for (std::size_t level = 0; level < table.size(); ++level) {
    for (const char* path : table[level]) {
      std::string label, name;
      if (!splitPath(path, label, name)) continue;
      for (auto& plan : out) {
        if (plan.label() != label) continue;
        auto known = std::find_if(plan.fixedNames.begin(), plan.fixedNames.end(),
                                  [&](const FixedName& f) { return f.name == name; });
        // A wall played more than once keeps one entry at its first place; a path without a target
        // gets 0.
        if (known == plan.fixedNames.end()) {
          const auto t = targets.find(path);
          plan.fixedNames.push_back({name, t == targets.end() ? 0 : static_cast<int>(std::lround(t->second)), 0});
          known = plan.fixedNames.end() - 1;
        }
        // Levels count from 0 here, so indices 0 to 2 get the limit; for other names maxMoves
        // stays 0, which the generator takes as no limit.
        if (static_cast<int>(level) < easyLevels) known->maxMoves = WallGenerator::easyMoveLimit;
      }
    }
  }
  return out;
}

bool WallFolders::splitPath(const std::string& path, std::string& label, std::string& name) {
  const std::string prefix = "Walls/";
  if (path.rfind(prefix, 0) != 0) return false;
  const auto slash = path.rfind('/');
  // A folder must stand between prefix and name: in "Walls/2" the last slash is at 5, below the
  // prefix length 6, so it is refused.
  if (slash <= prefix.size()) return false;
  label = path.substr(prefix.size(), slash - prefix.size());
  name = path.substr(slash + 1);
  return !name.empty();
}

}  // namespace walls
