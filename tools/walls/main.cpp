// walls: the wall layouts' generator, normaliser and validator.
//
//   walls generate --seed 7 --out assets/Walls     every size folder and its filled variant
//   walls generate --seed 7 --out assets/Walls --only 4x5 --only 4x5/filled
//   walls normalize assets/Walls [--check]          rewrite every template in normal form
//   walls check assets/Walls --report docs/wall-report.md
//
// The assets folder is the parent of the walls folder unless --assets names it; fixtures,
// tiles and the painter are read from there. The output is deterministic for a seed.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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

double mean(const std::vector<walls::GeneratedWall>& ws) {
  double s = 0;
  for (const auto& w : ws) s += w.minimalMoves;
  return ws.empty() ? 0.0 : s / static_cast<double>(ws.size());
}

int generate(std::uint64_t seed, const fs::path& out, const fs::path& assetsOption, const std::vector<std::string>& only) {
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

  std::vector<walls::FolderPlan> plans;
  for (const auto& plan : walls::WallFolders::all())
    if (only.empty() || std::find(only.begin(), only.end(), plan.label()) != only.end()) plans.push_back(plan);
  for (const auto& o : only)
    if (std::none_of(plans.begin(), plans.end(), [&](const walls::FolderPlan& s) { return s.label() == o; }))
      fault("--only " + o + ": not a folder the game uses");
  if (plans.size() < only.size()) return 2;

  // Everything is made and judged in memory first: a failed folder writes nothing.
  const walls::WallGenerator generator(catalog, seed);
  std::map<std::string, std::vector<walls::GeneratedWall>> made;
  for (auto plan : plans) {
    // Plain folders come before their filled variants, which must be harder.
    if (plan.filled) {
      const auto plain = made.find(plan.label().substr(0, plan.label().find("/filled")));
      if (plain != made.end()) plan.harderThan = mean(plain->second);
    }
    std::string error;
    auto ws = generator.generate(plan, error);
    if (!ws) {
      fault(error);
      return 1;
    }
    std::string moves;
    for (const auto& w : *ws) moves += " " + std::to_string(w.minimalMoves);
    say(plan.label() + ": minimal moves" + moves);
    made[plan.label()] = std::move(*ws);
  }
  bool harder = true;
  for (const auto& [label, ws] : made) {
    if (label.find("/filled") != std::string::npos) continue;
    const auto filled = made.find(label + "/filled");
    if (filled != made.end() && mean(filled->second) <= mean(ws)) {
      fault(label + "/filled is not harder on average than " + label);
      harder = false;
    }
  }
  if (!harder) return 1;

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
  say(std::to_string(total) + " templates, " + std::to_string(changed) + (checkOnly ? " not normalised" : " rewritten") +
      ", " + std::to_string(failed) + " failed");
  return failed == 0 && (!checkOnly || changed == 0) ? 0 : 1;
}

int check(const fs::path& folder, const fs::path& assetsOption, const fs::path& report) {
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

  std::map<std::string, double> means;
  for (const auto& plan : walls::WallFolders::all()) {
    const std::string dir = place.prefix + "/" + plan.label();
    const auto names = engine::Resources::list(dir);
    if (names.size() < static_cast<std::size_t>(walls::WallGenerator::templatesPerFolder))
      problem(dir + ": " + std::to_string(names.size()) + " templates, at least " +
              std::to_string(walls::WallGenerator::templatesPerFolder) + " needed");
    double sum = 0;
    int n = 0;
    for (const auto& name : names) {
      const auto it = byPath.find(dir + "/" + name);
      if (it != byPath.end() && it->second->minimalMoves) sum += *it->second->minimalMoves, ++n;
    }
    means[plan.label()] = n ? sum / n : 0.0;
    for (const auto& name : plan.easyNames) {
      const auto it = byPath.find(dir + "/" + name);
      if (it != byPath.end() && it->second->minimalMoves.value_or(1000) > walls::WallGenerator::easyMoveLimit)
        problem(dir + "/" + name + ": a wall of the first levels needs " + std::to_string(*it->second->minimalMoves) +
                " moves, more than " + std::to_string(walls::WallGenerator::easyMoveLimit));
    }
  }
  for (const auto& [label, m] : means)
    if (label.find("/filled") != std::string::npos && m <= means[label.substr(0, label.find("/filled"))])
      problem(place.prefix + "/" + label + ": not harder on average than the plain folder");
  // The table names "Walls/..."; a walls folder elsewhere is checked for the same names.
  for (const auto& row : game::WallCatalogue::fixedTable()) {
    for (const char* path : row) {
      std::string label, name;
      if (!walls::WallFolders::splitPath(path, label, name)) continue;
      const std::string here = place.prefix + "/" + label + "/" + name;
      if (!byPath.count(here)) problem(here + ": named by the fixed levels but missing");
    }
  }

  if (!report.empty()) {
    if (!engine::Files::writeAtomic(report, walls::WallReport::markdown(all))) problem("cannot write " + report.string());
    else say("report written to " + report.string());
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
  gen->add_option("--only", only, "only this folder, e.g. 4x5 or 4x5/filled (repeatable)");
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
  chk->add_option("--report", report, "write the minimal-move report (Markdown) here");
  chk->add_option("--assets", assets, "the assets folder (default: the folder's parent)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (*gen) return generate(seed, out, assets, only);
  if (*norm) return normalize(folder, assets, checkOnly);
  return check(folder, assets, report);
}
