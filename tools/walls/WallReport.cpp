/*
 * Turns the inspected facts of the walls into the Markdown report and into the figures the wall
 * check compares. Each public method that takes facts first groups them with sort, by size and
 * then into plain and filled, and works from that grouping. The grouping holds pointers into the
 * caller's vector and keeps its order, which matters because houses draw by position in a listing.
 * The report's last table is also input: readDrawnSets parses it back on a later run, so its title
 * and row format must stay in step with markdown.
 */
#include "WallReport.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "WallFolders.hpp"
#include "WallGenerator.hpp"
#include "game/editor/SwipeSimulation.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/HouseDraws.hpp"

namespace walls {

namespace {

// One folder's walls in listing order.
struct Folder {
  // Borrowed from the caller's facts, which must outlive the Folder and must not be moved
  // meanwhile.
  std::vector<const WallFacts*> walls;

  // A negative figure means the wall was not played, so it counts neither in the sum nor in the
  // divisor: 60, -1 and 40 give 100 / 2 = 50. With nothing to count the mean is 0, not a division
  // by zero.
  static double meanOf(const std::vector<const WallFacts*>& ws, int WallFacts::*field) {
    double sum = 0;
    int n = 0;
    for (const WallFacts* w : ws)
      if (w->*field >= 0) sum += w->*field, ++n;
    return n ? sum / n : 0.0;
  }
  // Walls without a known solution are left out of the mean, yet movesList still shows them as
  // "?".
  double meanMoves() const {
    double sum = 0;
    int n = 0;
    for (const WallFacts* w : walls)
      if (w->minimalMoves) sum += *w->minimalMoves, ++n;
    return n ? sum / n : 0.0;
  }
  // Each wall gets an entry, "?" where the solver gave no count, so the position in the list still
  // tells which template a number belongs to.
  std::string movesList() const {
    std::string s;
    for (const WallFacts* w : walls)
      s += (s.empty() ? "" : " ") + (w->minimalMoves ? std::to_string(*w->minimalMoves) : std::string("?"));
    return s;
  }
  // The templates' names, in listing order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const WallFacts* w : walls) out.push_back(w->path.substr(w->path.rfind('/') + 1));
    return out;
  }
  std::string list(int WallFacts::*field) const {
    std::string s;
    for (const WallFacts* w : walls)
      s += (s.empty() ? "" : " ") + (w->*field >= 0 ? std::to_string(w->*field) : std::string("?"));
    return s;
  }
};

std::string fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string fixed2(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A size as the folders name it: "7x5" for (height 7, width 5).
std::string sizeLabel(const std::pair<int, int>& size) {
  return std::to_string(size.first) + "x" + std::to_string(size.second);
}

// The rest of a swiper table's row: each wall's figure and their mean, plain then filled.
std::string figureColumns(const std::pair<Folder, Folder>& pair, int WallFacts::*field) {
  // Completes a row that the caller has begun with its own leading columns, and so ends it with
  // the closing bar and the line break.
  return " | " + pair.first.list(field) + " | " + fixed1(Folder::meanOf(pair.first.walls, field)) + " | " +
         pair.second.list(field) + " | " + fixed1(Folder::meanOf(pair.second.walls, field)) + " |\n";
}

// The map sorts by height and then width as numbers, so the tables list 4x5 before 10x4, which
// sorting by label would not.
struct Sizes {
  // (height, width) -> plain, filled
  std::map<std::pair<int, int>, std::pair<Folder, Folder>> folders;
  std::map<std::string, const WallFacts*> byLabelPath;  // "7x5/filled/2" -> facts
};

// Facts outside the prefix, or whose path does not parse as a folder and a name, are dropped
// without a message. The returned pointers lead into `walls`, so the result must not outlive it.
Sizes sort(const std::vector<WallFacts>& walls, const std::string& prefix) {
  Sizes out;
  for (const auto& w : walls) {
    // The slash is part of the test, so with the prefix "Walls" a path such as "Walls2/4x5/1" is
    // not taken in.
    if (w.path.rfind(prefix + "/", 0) != 0) continue;
    std::string label, name;
    // The walls folder may have another name, but the paths are split in the form the fixed table
    // uses. With the prefix "Other", "Other/7x5/filled/2" becomes "Walls/7x5/filled/2" and gives
    // the label "7x5/filled" and the name "2".
    if (!WallFolders::splitPath("Walls/" + w.path.substr(prefix.size() + 1), label, name)) continue;
    int h = 0, wd = 0;
    char x = 0;
    // Reading stops after the width, so "7x5/filled" gives 7, 'x' and 5 just as "7x5" does; the
    // variant is found separately below.
    if (std::sscanf(label.c_str(), "%d%c%d", &h, &x, &wd) != 3) continue;
    const bool filled = label.find("/filled") != std::string::npos;
    // Creates both folders of the size at the first wall of either, so one of the two can be
    // empty.
    auto& pair = out.folders[{h, wd}];
    (filled ? pair.second : pair.first).walls.push_back(&w);
    out.byLabelPath[label + "/" + name] = &w;
  }
  return out;
}

const WallFacts* fixedWall(const Sizes& sizes, const char* path) {
  std::string label, name;
  if (!WallFolders::splitPath(path, label, name)) return nullptr;
  const auto it = sizes.byLabelPath.find(label + "/" + name);
  return it == sizes.byLabelPath.end() ? nullptr : it->second;
}

// DifficultyCurve asks for folder means by label and this supplies them from the grouped walls. A
// folder that is absent, or too short to leave a template to draw, is answered with nullopt rather
// than 0, which would pass for a very easy wall.
std::optional<double> houseMoves(const Sizes& sizes, int level) {
  return DifficultyCurve::generatedHouseMoves(level, [&](const std::string& label) -> std::optional<double> {
    int h = 0, w = 0;
    char x = 0;
    if (std::sscanf(label.c_str(), "%d%c%d", &h, &x, &w) != 3) return std::nullopt;
    const auto it = sizes.folders.find({h, w});
    if (it == sizes.folders.end()) return std::nullopt;
    const Folder& f = label.find("/filled") != std::string::npos ? it->second.second : it->second.first;
    // The catalogue never picks the last five templates of a listing.
    if (f.walls.size() <= static_cast<std::size_t>(game::HouseDraws::neverDrawn)) return std::nullopt;
    Folder pickable;
    // Depends on listing order: of twelve walls with five never drawn, the first seven remain.
    pickable.walls.assign(f.walls.begin(), f.walls.end() - game::HouseDraws::neverDrawn);
    return pickable.meanMoves();
  });
}

}  // namespace

std::array<int, DifficultyCurve::levels> WallReport::fixedLevelMoves(const std::vector<WallFacts>& walls,
                                                                     const std::string& prefix) {
  const Sizes sizes = sort(walls, prefix);
  std::array<int, DifficultyCurve::levels> totals{};
  const auto& table = game::WallCatalogue::fixedTable();
  // Bounded by both the table and the array, so a table with more rows than the curve has levels
  // cannot write past the end of the totals.
  for (std::size_t level = 0; level < table.size() && level < totals.size(); ++level)
    for (const char* path : table[level])
      if (const WallFacts* w = fixedWall(sizes, path); w && w->minimalMoves) totals[level] += *w->minimalMoves;
  return totals;
}

std::optional<double> WallReport::generatedHouseMoves(const std::vector<WallFacts>& walls, const std::string& prefix,
                                                      int level) {
  // The temporary grouping lives until houseMoves has returned, and the result is a plain number,
  // so no pointer into it is left over.
  return houseMoves(sort(walls, prefix), level);
}

std::string WallReport::markdown(const std::vector<WallFacts>& walls, const std::string& prefix) {
  const Sizes sizes = sort(walls, prefix);
  const int runs = game::SwipeTrial{}.runs;
  // A set of the distinct descriptions over the folders. If one remains, the introduction can name
  // it; if folders differ, it falls back to a vague wording and leaves the details to the last
  // table.
  std::set<std::string> drawn;
  for (const auto& [label, names] : drawnSets(walls, prefix)) drawn.insert(names);
  const std::string drawnSummary =
      drawn.size() == 1 ? "\"" + *drawn.begin() + "\" of every folder" : "some of a folder's";

  std::string out =
      "# Wall report\n\n"
      "Written by `walls check assets/Walls --report docs/wall-report.md`. Every template listed here\n"
      "loads, has exactly one start marker on its board, every free cell paintable and no dead end,\n"
      "and no two walls of a size (plain and filled together) are the same puzzle, turned or\n"
      "mirrored. Templates are listed \"1\" to \"12\" in order. Generated houses pick only from\n" +
      drawnSummary +
      " (see \"Templates houses draw\"), and none of those is sweep-like (no slide\n"
      "paints a third of the wall).\n\n"
      "## Minimal moves\n\n"
      "The solver's minimal number of moves for each template, from its start marker (the start cell\n"
      "is painted as soon as the painter shows).\n\n"
      "| Size (H x W) | Plain, templates 1-12 | Mean | Filled, templates 1-12 | Mean |\n"
      "|---|---|---|---|---|\n";
  for (const auto& [size, pair] : sizes.folders) {
    out += "| " + sizeLabel(size) + " | " + pair.first.movesList() + " | " + fixed1(pair.first.meanMoves()) + " | " +
           pair.second.movesList() + " | " + fixed1(pair.second.meanMoves()) + " |\n";
  }

  out +=
      "\n## How the swipers fare\n\n"
      "Each wall is played " +
      std::to_string(runs) + " times by each of two swipers (seed " + std::to_string(game::SwipeTrial{}.seed) +
      ").\n"
      "The random swiper, a careless player, takes any slide that moves the painter and is given\n"
      "twice the wall's minimal moves; each number is the share of the free cells it has painted\n"
      "by then, in per cent, over its games (a finished game counts in full). Its budget follows\n"
      "each wall's own best, so the figure means the same on every size. The greedy swiper always\n"
      "takes the slide that paints the most new cells (a random one among equals), with a budget\n"
      "that depends only on the size (the square of its cells over twenty, rounded up); each number\n"
      "is how many of its games finished within it. For both, the lower, the harder the wall.\n"
      "Filled walls are harder than plain ones by both swipers in every size, as they are by\n"
      "minimal moves.\n";
  out +=
      "\n### Random swiper\n\n"
      "| Size (H x W) | Plain, templates 1-12 | Mean | Filled, templates 1-12 | Mean |\n"
      "|---|---|---|---|---|\n";
  for (const auto& [size, pair] : sizes.folders) {
    out += "| " + sizeLabel(size) + figureColumns(pair, &WallFacts::randomPainted);
  }
  out +=
      "\n### Greedy swiper\n\n"
      "| Size (H x W) | Budget | Plain, templates 1-12 | Mean | Filled, templates 1-12 | Mean |\n"
      "|---|---|---|---|---|---|\n";
  for (const auto& [size, pair] : sizes.folders) {
    // The key is (height, width) while the width is passed first here, hence the swapped order.
    out += "| " + sizeLabel(size) + " | " + std::to_string(game::SwipeSimulation::budgetFor(size.second, size.first)) +
           figureColumns(pair, &WallFacts::greedyFinished);
  }

  out +=
      "\n## Fixed levels 1 to 11\n\n"
      "Minimal moves of each wall in brackets; the step is the level's total over the level\n"
      "before; the swipers' columns are the means of its four walls' figures (the random swiper's\n"
      "share painted in per cent, the greedy swiper's finish count).\n\n"
      "| Level | First | Second | Third | Fourth | Total | Step | Random | Greedy |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  const auto& table = game::WallCatalogue::fixedTable();
  int previous = 0;
  for (std::size_t level = 0; level < table.size(); ++level) {
    out += "| " + std::to_string(level + 1);
    int total = 0;
    double random = 0, greedy = 0;
    for (const char* path : table[level]) {
      const WallFacts* w = fixedWall(sizes, path);
      // A wall that is absent and one without a solution both become -1, are shown as "missing"
      // and add nothing to the total.
      const int m = w && w->minimalMoves ? *w->minimalMoves : -1;
      total += m > 0 ? m : 0;
      // Each wall adds a quarter of its figure, which gives the mean because a level has four
      // walls: 60, 50, 40 and 30 make 45. A change in walls per level must change this divisor
      // too.
      random += w ? w->randomPainted / 4.0 : 0.0;
      greedy += w ? w->greedyFinished / 4.0 : 0.0;
      // Cuts the six characters of "Walls/" from the table's path, whatever the prefix of the
      // checked folder is.
      out += " | " + std::string(path).substr(6) + " (" + (m >= 0 ? std::to_string(m) : std::string("missing")) + ")";
    }
    // The step is a ratio: a total of 12 after one of 10 shows 1.20. It stays blank for the first
    // level and after a total of 0, where there is nothing to divide by.
    out += " | " + std::to_string(total) + " | " + (previous > 0 ? fixed2(static_cast<double>(total) / previous) : "") +
           " | " + fixed1(random) + " | " + fixed1(greedy) + " |\n";
    previous = total;
  }
  const auto level12 = houseMoves(sizes, 12);
  const auto later = houseMoves(sizes, 15);
  out += "\nA house generated for level 12 needs " + (level12 ? fixed1(*level12) : std::string("?")) +
         " minimal moves on average, one for level 15 and later " + (later ? fixed1(*later) : std::string("?")) +
         "\n(the game's built-in settings; every height, width, variant and pickable template as likely as\n"
         "the catalogue draws them).\n";

  out +=
      "\n## Fixture patterns\n\n"
      "Walls of a size that show the same fixtures in the same places, turned or mirrored, with\n"
      "their starts elsewhere (different puzzles, but the same picture):";
  int shared = 0;
  for (const auto& [size, pair] : sizes.folders) {
    // Starts afresh for each size, so patterns are compared across its plain and filled folders
    // but not between sizes.
    std::map<std::string, const WallFacts*> seen;
    for (const Folder* f : {&pair.first, &pair.second}) {
      for (const WallFacts* w : f->walls) {
        if (w->patternKey.empty()) continue;
        // emplace keeps the first wall with a pattern, so if three share one, the second and third
        // are both listed as like the first. Plain walls go in first, so a filled wall that
        // repeats one is listed against it.
        auto [known, fresh] = seen.emplace(w->patternKey, w);
        if (fresh) continue;
        out += std::string(shared++ ? "," : "") + " " + w->path.substr(prefix.size() + 1) + " like " +
               known->second->path.substr(prefix.size() + 1);
      }
    }
  }
  out += shared ? ".\n" : " none.\n";

  // readDrawnSets looks for this exact title and takes the first three columns of the rows below
  // it. Changing either here alone would make later checks lose or misread the recorded sets.
  out +=
      "\n## Templates houses draw\n\n"
      "Generated houses draw from every template of a folder but the last five of its listing, so\n"
      "a template added to a folder or taken away moves the line. `walls check` compares the\n"
      "folders with this table and fails when they differ (`--accept-draws` takes the folders as\n"
      "they are and writes the table again).\n\n"
      "| Size (H x W) | Plain | Filled |\n"
      "|---|---|---|\n";
  for (const auto& [size, pair] : sizes.folders)
    out += "| " + sizeLabel(size) + " | " + game::HouseDraws::describe(game::HouseDraws::drawn(pair.first.names())) +
           " | " + game::HouseDraws::describe(game::HouseDraws::drawn(pair.second.names())) + " |\n";
  return out;
}

// The keys have the same form as those readDrawnSets builds, so the two maps can be compared label
// by label.
WallReport::DrawnSets WallReport::drawnSets(const std::vector<WallFacts>& walls, const std::string& prefix) {
  DrawnSets out;
  for (const auto& [size, pair] : sort(walls, prefix).folders) {
    const std::string label = sizeLabel(size);
    out[label] = game::HouseDraws::describe(game::HouseDraws::drawn(pair.first.names()));
    out[label + "/filled"] = game::HouseDraws::describe(game::HouseDraws::drawn(pair.second.names()));
  }
  return out;
}

std::optional<WallReport::DrawnSets> WallReport::readDrawnSets(const std::string& markdown) {
  std::istringstream in(markdown);
  std::string line;
  bool inSection = false, found = false;
  DrawnSets out;
  // A cell of nothing but spaces becomes empty: the first erase removes all of it, and the second
  // then starts at position 0 of an empty string.
  const auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  while (std::getline(in, line)) {
    // The space after the two signs matters: a "### " line does not match, so a subheading neither
    // opens nor closes a section.
    if (line.rfind("## ", 0) == 0) {
      inSection = line == "## Templates houses draw";
      found = found || inSection;
      continue;
    }
    // The rule under the table's head starts with "|-", not "| ", and is passed over here.
    if (!inSection || line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the first bar avoids an empty leading cell: "| 4x5 | 1-7 | 1-7 |" splits into
    // "4x5", "1-7" and "1-7", and the closing bar adds no fourth.
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trim(cell));
    // The head's first cell, "Size (H x W)", also contains an x; its spaces are what tell it from
    // a size label.
    if (cells.size() < 3 || cells[0].find('x') == std::string::npos || cells[0].find(' ') != std::string::npos)
      continue;
    out[cells[0]] = cells[1];
    out[cells[0] + "/filled"] = cells[2];
  }
  // A report with the title but no rows returns an empty map, not nullopt, so a caller will see
  // every current folder as missing from it.
  if (!found) return std::nullopt;
  return out;
}

}  // namespace walls
