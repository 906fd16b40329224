#include "DifficultyCurve.hpp"

#include <algorithm>
#include <cstdio>

#include "WallFolders.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/state/PluvoConfigAccess.hpp"

namespace walls {

namespace {

std::string fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// "Walls/7x5/filled/2" -> 35; 0 for a path that names no size.
int cellsOf(const std::string& path) {
  std::string label, name;
  int h = 0, w = 0;
  char x = 0;
  if (!WallFolders::splitPath(path, label, name) || std::sscanf(label.c_str(), "%d%c%d", &h, &x, &w) != 3) return 0;
  return h * w;
}

}  // namespace

const std::array<int, DifficultyCurve::levels>& DifficultyCurve::targets() {
  // Levels 1 to 3 are four walls of a handful of moves; from there each level asks for a
  // little less than the one before asked on top of its own predecessor, so the step
  // shrinks from about 1.45 to about 1.07 by level 9. Level 10's small walls rest the
  // player; level 11 leads into the generated houses.
  static const std::array<int, levels> t = {17, 19, 20, 28, 37, 46, 53, 59, 63, 46, 68};
  return t;
}

std::map<std::string, double> DifficultyCurve::wallTargets() {
  std::map<std::string, double> out;
  const auto& table = game::WallCatalogue::fixedTable();
  for (std::size_t level = 0; level < table.size() && level < static_cast<std::size_t>(levels); ++level) {
    double left = targets()[level];
    int cells = 0;
    std::vector<std::string> open;
    for (const char* path : table[level]) {
      const auto known = out.find(path);
      if (known != out.end()) {
        left -= known->second;
      } else if (std::find(open.begin(), open.end(), path) == open.end()) {
        open.push_back(path);
        cells += cellsOf(path);
      }
    }
    for (const auto& path : open) out[path] = cells > 0 ? left * cellsOf(path) / cells : 0.0;
  }
  return out;
}

std::vector<std::string> DifficultyCurve::problems(const std::array<int, levels>& totals,
                                                   std::optional<double> level12) {
  std::vector<std::string> out;
  auto level = [&](int i) { return "level " + std::to_string(i + 1) + " (" + std::to_string(totals[i]) + " moves)"; };
  for (int i = 1; i < 9; ++i) {
    if (totals[i] < totals[i - 1]) out.push_back(level(i) + " is easier than " + level(i - 1));
    if (totals[i] > maxStep * totals[i - 1])
      out.push_back(level(i) + " is more than " + fixed1(maxStep) + " times as hard as " + level(i - 1));
  }
  if (totals[9] >= totals[8]) out.push_back(level(9) + " is no breather after " + level(8));
  if (totals[10] < totals[8]) out.push_back(level(10) + " is easier than " + level(8));
  if (level12) {
    const double lo = (1.0 - level12Tolerance) * *level12, hi = (1.0 + level12Tolerance) * *level12;
    if (totals[10] < lo || totals[10] > hi)
      out.push_back(level(10) + " is far from the " + fixed1(*level12) + " moves of a generated house of level 12");
  }
  return out;
}

DifficultyCurve::Draw DifficultyCurve::drawFor(int level) {
  Draw d;
  d.minHeight = 4;
  d.maxHeight = game::PluvoConfigAccess::GetMaxLevelHeight();
  d.chanceThird = game::PluvoConfigAccess::GetChanceForThirdWall();
  d.chanceFourth = game::PluvoConfigAccess::GetChanceForFourthWall();
  if (level < game::PluvoConfigAccess::GetBeginnerLevelThreshold()) {
    d.maxHeight = game::PluvoConfigAccess::GetMaxLevelHeightForBeginners();
    d.chanceFourth = 0;
  }
  return d;
}

}  // namespace walls
