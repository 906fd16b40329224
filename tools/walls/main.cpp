// walls: the wall layouts' generator, normaliser and validator.
//
//   walls generate --seed 7 --out assets/Walls          every size folder and its filled variant
//   walls generate --seed 7 --out assets/Walls --only 4x5   one size: 4x5 and 4x5/filled
//   walls normalize assets/Walls [--check]              rewrite every template in normal form
//   walls check assets/Walls --report docs/wall-report.md [--accept-draws]
//
// check fails on a wall that does not play (no single start marker, a cell that can never be
// painted, a dead end, not in normal form), on two walls of a size that are the same puzzle,
// on a sweep-like wall among those generated houses pick, on a filled folder that is not
// harder than its plain one (minimal moves and both swipers), on fixed levels off the
// difficulty curve, and on a folder whose templates houses draw (all but its last five)
// differ from those the report at --report was made with: a template added or taken away
// moves that line, and the report is then left as it was unless --accept-draws takes the
// folders as they are. A full generate run judges the curve before it writes anything.
//
// The assets folder is the parent of the walls folder unless --assets names it; fixtures,
// tiles and the painter are read from there. The output is deterministic for a seed.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DifficultyCurve.hpp"
#include "FixtureCatalog.hpp"
#include "LayoutNormalizer.hpp"
#include "ToolSession.hpp"
#include "WallFolders.hpp"
#include "WallGenerator.hpp"
#include "WallInspector.hpp"
#include "WallReport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Files.hpp"
#include "game/level/WallCatalogue.hpp"
#include "game/puzzle/HouseDraws.hpp"
#include "game/puzzle/WallLayout.hpp"

namespace fs = std::filesystem;

namespace {

void say(const std::string& line) { engine::Log::info("walls", line); }
void fault(const std::string& line) { engine::Log::error("walls", line); }

struct Place {
  fs::path assets;     // the resource root
  std::string prefix;  // the walls folder as a resource path ("Walls")
};

// Where a walls folder sits in the resource store; false when it is not inside `assets`.
bool locate(const fs::path& folder, fs::path assets, Place& place) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fault("no folder " + folder.string());
    return false;
  }
  const fs::path dir = fs::weakly_canonical(folder, ec);
  if (assets.empty()) assets = dir.parent_path();
  assets = fs::weakly_canonical(assets, ec);
  const fs::path rel = dir.lexically_relative(assets);
  if (rel.empty() || rel.native().rfind("..", 0) == 0) {
    fault(folder.string() + " is not inside the assets folder " + assets.string());
    return false;
  }
  place = {assets, rel.generic_string()};
  return true;
}

// Every template file under the folder, as resource paths in natural order.
std::vector<std::string> templatesUnder(const Place& place) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(place.assets / place.prefix, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path rel = it->path().lexically_relative(place.assets);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end(), engine::Resources::naturalLess);
  return out;
}

int generate(std::uint64_t seed, const fs::path& out, const fs::path& assetsOption,
             const std::vector<std::string>& only) {
  std::error_code ec;
  fs::create_directories(out, ec);
  Place place;
  if (!locate(out, assetsOption, place)) return 2;
  walls::ToolSession session(place.assets);
  std::vector<std::string> errors;
  const auto catalog = walls::FixtureCatalog::load("Fixtures", errors);
  for (const auto& e : errors) fault(e);
  if (!errors.empty() || catalog.kinds().empty()) {
    fault("the fixtures must load before walls can be made (run: art build)");
    return 1;
  }

  // A size's plain and filled folders are made together: no wall may repeat another of its
  // size, and the filled walls must be harder than the plain ones.
  const auto all = walls::WallFolders::all();
  std::vector<std::pair<walls::FolderPlan, walls::FolderPlan>> sizes;
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    const auto& p = all[i];
    const auto& f = all[i + 1];
    if (only.empty() || std::find(only.begin(), only.end(), p.label()) != only.end() ||
        std::find(only.begin(), only.end(), f.label()) != only.end())
      sizes.push_back({p, f});
  }
  bool unknown = false;
  for (const auto& o : only) {
    if (std::none_of(all.begin(), all.end(), [&](const walls::FolderPlan& s) { return s.label() == o; })) {
      fault("--only " + o + ": not a folder the game uses");
      unknown = true;
    }
  }
  if (unknown) return 2;

  // Everything is made and judged in memory first: a failed size writes nothing.
  const walls::WallGenerator generator(catalog, seed);
  std::map<std::string, std::vector<walls::GeneratedWall>> made;
  for (const auto& [plainPlan, filledPlan] : sizes) {
    std::string error;
    auto ws = generator.generate(plainPlan, filledPlan, error);
    if (!ws) {
      fault(error);
      return 1;
    }
    for (const auto* list : {&ws->plain, &ws->filled}) {
      std::string moves;
      for (const auto& w : *list) moves += " " + std::to_string(w.minimalMoves);
      say((list == &ws->plain ? plainPlan : filledPlan).label() + ": minimal moves" + moves);
    }
    made[plainPlan.label()] = std::move(ws->plain);
    made[filledPlan.label()] = std::move(ws->filled);
  }
  // With every folder made, the fixed levels must follow the curve.
  if (only.empty()) {
    std::array<int, walls::DifficultyCurve::levels> totals{};
    const auto& table = game::WallCatalogue::fixedTable();
    for (std::size_t level = 0; level < table.size(); ++level) {
      for (const char* path : table[level]) {
        std::string label, name;
        const auto it = walls::WallFolders::splitPath(path, label, name) ? made.find(label) : made.end();
        const int index = it == made.end() ? -1 : std::stoi(name) - 1;
        if (index < 0 || index >= static_cast<int>(it->second.size())) {
          fault(std::string(path) + ": named by the fixed levels but not made");
          return 1;
        }
        totals[level] += it->second[static_cast<std::size_t>(index)].minimalMoves;
      }
    }
    const auto level12 =
        walls::DifficultyCurve::generatedHouseMoves(12, [&](const std::string& label) -> std::optional<double> {
          const auto it = made.find(label);
          const auto drawn = static_cast<std::size_t>(game::HouseDraws::neverDrawn);
          if (it == made.end() || it->second.size() <= drawn) return std::nullopt;
          double sum = 0;
          const std::size_t n = it->second.size() - drawn;
          for (std::size_t i = 0; i < n; ++i) sum += it->second[i].minimalMoves;
          return sum / static_cast<double>(n);
        });
    std::string curve;
    for (int t : totals) curve += " " + std::to_string(t);
    say("fixed levels' minimal moves:" + curve + "; a generated house of level 12: " +
        (level12 ? std::to_string(static_cast<int>(std::lround(*level12))) : std::string("unknown")));
    const auto broken = walls::DifficultyCurve::problems(totals, level12);
    for (const auto& b : broken) fault(b);
    if (!broken.empty()) return 1;
  }

  int written = 0, problems = 0;
  for (const auto& [label, ws] : made) {
    const fs::path dir = out / label;
    fs::create_directories(dir, ec);
    std::set<std::string> names;
    for (const auto& w : ws) {
      const std::string path = place.prefix + "/" + label + "/" + w.name;
      std::vector<engine::Prefab::Fault> faults;
      auto prefab = engine::Prefab::fromJson(path, w.design.toPrefab(), faults);
      if (!prefab) {
        for (const auto& f : faults) fault(path + ".json: " + f.text());
        return 1;
      }
      if (!engine::Files::writeAtomic(dir / (w.name + ".json"), walls::LayoutNormalizer::normalizedText(*prefab))) {
        fault("cannot write " + (dir / (w.name + ".json")).string());
        return 1;
      }
      names.insert(w.name);
      ++written;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json" && !names.count(entry.path().stem().string()))
        fault(entry.path().string() + " was not written by this run; it is left in place but is part of the listing");
    }
    session.flush();
  }

  // Read back what was written, the way the game reads it.
  engine::Resources::clearCache();
  for (const auto& [label, ws] : made) {
    for (const auto& w : ws) {
      const std::string path = place.prefix + "/" + label + "/" + w.name;
      auto facts = walls::WallInspector::inspect(path);
      std::string error;
      const engine::Prefab* prefab = engine::Resources::load(path);
      const auto layout = prefab ? game::WallLayout::fromTemplate(*prefab, error) : std::nullopt;
      if (!layout || layout->grid() != w.design.layout() || layout->startCell() != w.design.start())
        facts.problems.push_back("the written file does not read back as the wall that was generated");
      for (const auto& p : facts.problems) fault(path + ": " + p);
      problems += static_cast<int>(facts.problems.size());
    }
    session.flush();
  }
  say(std::to_string(written) + " walls written with seed " + std::to_string(seed));
  return problems == 0 ? 0 : 1;
}

int normalize(const fs::path& folder, const fs::path& assetsOption, bool checkOnly) {
  Place place;
  if (!locate(folder, assetsOption, place)) return 2;
  walls::ToolSession session(place.assets);
  int changed = 0, failed = 0, total = 0;
  for (const auto& path : templatesUnder(place)) {
    ++total;
    const engine::Prefab* prefab = engine::Resources::load(path);
    if (!prefab) {
      fault(path + ".json: does not load; left as it is");
      ++failed;
      continue;
    }
    const std::string text = walls::LayoutNormalizer::normalizedText(*prefab);
    if (engine::Resources::loadBytes(path, ".json") == text) continue;
    ++changed;
    if (checkOnly) {
      fault(path + ".json: not in normal form");
    } else if (!engine::Files::writeAtomic(place.assets / (path + ".json"), text)) {
      fault("cannot write " + path + ".json");
      ++failed;
    } else {
      say("normalised " + path);
    }
    session.flush();
  }
  say(std::to_string(total) + " templates, " + std::to_string(changed) +
      (checkOnly ? " not normalised" : " rewritten") + ", " + std::to_string(failed) + " failed");
  return failed == 0 && (!checkOnly || changed == 0) ? 0 : 1;
}

// Which templates houses draw, folder by folder, against the report the walls were last
// checked with (read before it is written again): a template added or taken away moves the
// line of the last five, which the report's figures and the generator's ranking assume.
// Returns whether the sets may be written to the report.
bool checkDrawnSets(const std::vector<walls::WallFacts>& all, const std::string& prefix, const fs::path& report,
                    bool accept, const std::function<void(const std::string&)>& problem) {
  const auto now = walls::WallReport::drawnSets(all, prefix);
  std::map<std::string, std::vector<std::string>> byNames;  // "1-7" -> folders
  for (const auto& [label, names] : now) byNames[names].push_back(label);
  for (auto& [names, labels] : byNames) {
    std::sort(labels.begin(), labels.end(), engine::Resources::naturalLess);
    std::string folders;
    for (const auto& label : labels) folders += (folders.empty() ? "" : ", ") + label;
    say("houses draw templates " + names + " of " + folders);
  }
  std::optional<walls::WallReport::DrawnSets> before;
  std::error_code ec;
  if (!report.empty() && fs::exists(report, ec)) {
    const auto text = engine::Files::readText(report);
    before = text ? walls::WallReport::readDrawnSets(*text) : std::nullopt;
  }
  if (!before) {
    if (!report.empty()) say(report.string() + " lists no templates houses draw yet: nothing to compare with");
    return true;
  }
  bool same = true;
  for (const auto& [label, names] : now) {
    const auto it = before->find(label);
    const std::string was = it == before->end() ? std::string("no folder") : it->second;
    if (was == names) continue;
    same = false;
    const std::string line = prefix + "/" + label + ": houses draw templates " + names + ", the report was made with " +
                             was + " (the last five of a listing are never drawn)";
    if (accept)
      say(line + "; taken");
    else
      problem(line + "; run again with --accept-draws to take it");
  }
  for (const auto& [label, names] : *before)
    if (!now.count(label)) {
      same = false;
      const std::string line = prefix + "/" + label + ": the report lists it (houses draw " + names + "), it is gone";
      if (accept)
        say(line + "; taken");
      else
        problem(line + "; run again with --accept-draws to take it");
    }
  return same || accept;
}

int check(const fs::path& folder, const fs::path& assetsOption, const fs::path& report, bool acceptDraws) {
  Place place;
  if (!locate(folder, assetsOption, place)) return 2;
  walls::ToolSession session(place.assets);
  int problems = 0;
  auto problem = [&](const std::string& line) {
    fault(line);
    ++problems;
  };

  std::vector<walls::WallFacts> all;
  std::map<std::string, walls::WallFacts*> byPath;
  for (const auto& path : templatesUnder(place)) {
    all.push_back(walls::WallInspector::inspect(path));
    session.flush();
  }
  for (auto& facts : all) {
    byPath[facts.path] = &facts;
    for (const auto& p : facts.problems) problem(facts.path + ": " + p);
  }

  // Per folder, in listing order: the minimal moves and the swipers' figures.
  struct Figures {
    double moves = 0, random = 0, greedy = 0;
    int n = 0;
  };
  std::map<std::string, Figures> figures;
  std::map<std::pair<int, int>, std::map<std::string, std::string>> puzzles;  // (h, w) -> key -> path
  for (const auto& plan : walls::WallFolders::all()) {
    const std::string dir = place.prefix + "/" + plan.label();
    const auto names = engine::Resources::list(dir);
    if (names.size() < static_cast<std::size_t>(walls::WallGenerator::templatesPerFolder))
      problem(dir + ": " + std::to_string(names.size()) + " templates, at least " +
              std::to_string(walls::WallGenerator::templatesPerFolder) + " needed");
    Figures& fig = figures[plan.label()];
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto it = byPath.find(dir + "/" + names[i]);
      if (it == byPath.end()) continue;
      const walls::WallFacts& w = *it->second;
      if (w.minimalMoves && w.randomPainted >= 0) {
        fig.moves += *w.minimalMoves;
        fig.random += w.randomPainted / 100.0;
        fig.greedy += static_cast<double>(w.greedyFinished) / walls::WallGenerator::swipeRuns;
        ++fig.n;
      }
      // Generated houses pick all but the last five of a listing.
      if (i + game::HouseDraws::neverDrawn < names.size() && w.sweepLike)
        problem(w.path + ": generated houses pick it, but it is sweep-like (one slide paints a third of it)");
      if (!w.puzzleKey.empty()) {
        auto [known, fresh] = puzzles[{plan.height, plan.width}].emplace(w.puzzleKey, w.path);
        if (!fresh)
          problem(w.path + ": the same puzzle as " + known->second + " (turned, mirrored or with the same moves)");
      }
    }
    for (const auto& f : plan.fixedNames) {
      const auto it = byPath.find(dir + "/" + f.name);
      if (f.maxMoves > 0 && it != byPath.end() && it->second->minimalMoves.value_or(1000) > f.maxMoves)
        problem(dir + "/" + f.name + ": a wall of the first levels needs " + std::to_string(*it->second->minimalMoves) +
                " moves, more than " + std::to_string(f.maxMoves));
    }
  }
  for (const auto& [label, fig] : figures) {
    if (label.find("/filled") != std::string::npos || fig.n == 0) continue;
    const Figures& filled = figures[label + "/filled"];
    if (filled.n == 0) continue;
    const std::string where = place.prefix + "/" + label + "/filled: ";
    if (filled.moves / filled.n <= fig.moves / fig.n) problem(where + "not harder on average than the plain folder");
    if (filled.random / filled.n >= fig.random / fig.n)
      problem(where +
              "the random swiper paints as much of it in twice its minimal moves as of the plain folder or more");
    if (filled.greedy / filled.n >= fig.greedy / fig.n)
      problem(where + "the greedy swiper finishes it as often as the plain folder or more");
  }
  // The table names "Walls/..."; a walls folder elsewhere is checked for the same names.
  bool fixedComplete = true;
  for (const auto& row : game::WallCatalogue::fixedTable()) {
    for (const char* path : row) {
      std::string label, name;
      if (!walls::WallFolders::splitPath(path, label, name)) continue;
      const std::string here = place.prefix + "/" + label + "/" + name;
      if (!byPath.count(here)) {
        problem(here + ": named by the fixed levels but missing");
        fixedComplete = false;
      }
    }
  }
  if (fixedComplete) {
    for (const auto& line :
         walls::DifficultyCurve::problems(walls::WallReport::fixedLevelMoves(all, place.prefix),
                                          walls::WallReport::generatedHouseMoves(all, place.prefix, 12)))
      problem("the fixed levels' curve: " + line);
  }

  const bool drawsAgree = checkDrawnSets(all, place.prefix, report, acceptDraws, problem);
  if (!report.empty() && !drawsAgree) {
    say(report.string() + " is left as it was: it holds the templates houses drew when it was made");
  } else if (!report.empty()) {
    if (!engine::Files::writeAtomic(report, walls::WallReport::markdown(all, place.prefix)))
      problem("cannot write " + report.string());
    else
      say("report written to " + report.string());
  }
  say(std::to_string(all.size()) + " templates checked, " + std::to_string(problems) + " problems");
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"walls: generates, normalises and checks the wall layouts"};
  cli.require_subcommand(1);
  fs::path assets;

  std::uint64_t seed = 0;
  fs::path out;
  std::vector<std::string> only;
  auto* gen = cli.add_subcommand("generate", "make every wall folder the game can ask for");
  gen->add_option("--seed", seed, "the seed; the same seed writes the same walls")->required();
  gen->add_option("--out", out, "the walls folder to write (assets/Walls)")->required();
  gen->add_option("--only", only, "only this size, e.g. 4x5 (with 4x5/filled; repeatable)");
  gen->add_option("--assets", assets, "the assets folder (default: the parent of --out)");

  fs::path folder;
  bool checkOnly = false;
  auto* norm = cli.add_subcommand("normalize", "rewrite every template under a folder in its normal form");
  norm->add_option("folder", folder, "the walls folder")->required();
  norm->add_flag("--check", checkOnly, "only report templates that are not in normal form");
  norm->add_option("--assets", assets, "the assets folder (default: the folder's parent)");

  fs::path report;
  auto* chk = cli.add_subcommand("check", "check every template the way the game plays it");
  chk->add_option("folder", folder, "the walls folder")->required();
  chk->add_option("--report", report,
                  "write the minimal-move report (Markdown) here; the templates houses draw are compared with "
                  "the report already there first");
  bool acceptDraws = false;
  chk->add_flag("--accept-draws", acceptDraws,
                "take the templates houses draw as the folders have them now, where they differ from the report");
  chk->add_option("--assets", assets, "the assets folder (default: the folder's parent)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (*gen) return generate(seed, out, assets, only);
  if (*norm) return normalize(folder, assets, checkOnly);
  return check(folder, assets, report, acceptDraws);
}
