#include "WallReport.hpp"

#include <cstdio>
#include <map>

#include "WallFolders.hpp"
#include "game/level/WallCatalogue.hpp"

namespace walls {

namespace {

struct Folder {
  std::vector<std::pair<std::string, int>> moves;  // template name, minimal moves (-1: none)
  double mean() const {
    double sum = 0;
    int n = 0;
    for (const auto& [name, m] : moves)
      if (m >= 0) sum += m, ++n;
    return n ? sum / n : 0.0;
  }
  std::string list() const {
    std::string s;
    for (const auto& [name, m] : moves) s += (s.empty() ? "" : " ") + (m >= 0 ? std::to_string(m) : std::string("?"));
    return s;
  }
};

std::string fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

std::string WallReport::markdown(const std::vector<WallFacts>& walls) {
  // Keyed by (height, width) so the table reads in size order.
  std::map<std::pair<int, int>, std::pair<Folder, Folder>> sizes;
  std::map<std::string, int> byPath;
  for (const auto& w : walls) {
    std::string label, name;
    if (!WallFolders::splitPath(w.path, label, name)) continue;
    int h = 0, wd = 0;
    char x = 0;
    if (std::sscanf(label.c_str(), "%d%c%d", &h, &x, &wd) != 3) continue;
    const bool filled = label.find("/filled") != std::string::npos;
    auto& pair = sizes[{h, wd}];
    (filled ? pair.second : pair.first).moves.push_back({name, w.minimalMoves.value_or(-1)});
    byPath[w.path] = w.minimalMoves.value_or(-1);
  }

  std::string out =
      "# Wall report\n\n"
      "Written by `walls check assets/Walls --report docs/wall-report.md`. Each number is the solver's\n"
      "minimal number of moves for one template, from its start marker (the start cell is painted as\n"
      "soon as the painter shows), listed for templates \"1\" to \"12\" in order. Every template listed\n"
      "here loads, has exactly one start marker on its board, every free cell paintable and no dead\n"
      "end. Generated houses pick only from templates \"1\" to \"7\" of a folder.\n\n"
      "| Size (H x W) | Plain, templates 1-12 | Mean | Filled, templates 1-12 | Mean |\n"
      "|---|---|---|---|---|\n";
  for (const auto& [size, pair] : sizes) {
    out += "| " + std::to_string(size.first) + "x" + std::to_string(size.second) + " | " + pair.first.list() + " | " +
           fixed1(pair.first.mean()) + " | " + pair.second.list() + " | " + fixed1(pair.second.mean()) + " |\n";
  }

  out += "\n## Fixed levels 1 to 11\n\nMinimal moves of each wall in brackets.\n\n"
         "| Level | First | Second | Third | Fourth | Total |\n|---|---|---|---|---|---|\n";
  const auto& table = game::WallCatalogue::fixedTable();
  for (std::size_t level = 0; level < table.size(); ++level) {
    out += "| " + std::to_string(level + 1);
    int total = 0;
    for (const char* path : table[level]) {
      const auto it = byPath.find(path);
      const int m = it == byPath.end() ? -1 : it->second;
      total += m > 0 ? m : 0;
      out += " | " + std::string(path).substr(6) + " (" + (m >= 0 ? std::to_string(m) : std::string("missing")) + ")";
    }
    out += " | " + std::to_string(total) + " |\n";
  }
  return out;
}

}  // namespace walls
