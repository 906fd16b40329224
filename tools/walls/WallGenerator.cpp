#include "WallGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <numeric>

#include "engine/core/Random.hpp"
#include "game/puzzle/Solver.hpp"

namespace walls {

namespace {

// Candidates drawn per folder at most, and the pool of solver-approved walls after which
// drawing stops early: plenty to rank twelve from.
constexpr int maxDraws = 4000;
constexpr std::size_t enoughCandidates = 160;
// Start cells tried per layout before it is given up.
constexpr int startTries = 10;

std::uint64_t splitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float chance(engine::Rng& rng) { return rng.range(0.0f, 1.0f); }

template <class T>
const T& pickOne(engine::Rng& rng, const std::vector<T>& list) {
  return list[static_cast<std::size_t>(rng.range(0, static_cast<int>(list.size())))];
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string FolderSpec::label() const {
  return std::to_string(height) + "x" + std::to_string(width) + (filled ? "/filled" : "");
}

WallDesign WallGenerator::layOut(engine::Rng& rng, const FolderSpec& spec) const {
  const int w = spec.width, h = spec.height, cells = w * h;
  WallDesign d(w, h);
  const float share = spec.filled ? rng.range(0.26f, 0.40f) : rng.range(0.10f, 0.22f);
  const int target = std::max(spec.filled ? 3 : 1, static_cast<int>(std::lround(static_cast<float>(cells) * share)));
  const int overshoot = spec.filled ? 3 : 1;

  // One accent colour per wall keeps its shutters, awnings and flower boxes together.
  const std::string accent = catalog_.accents().empty() ? std::string() : pickOne(rng, catalog_.accents());
  auto usable = [&](FixtureFamily family, auto&& extra) {
    std::vector<const FixtureKind*> out;
    for (const FixtureKind* k : catalog_.family(family))
      if ((k->accent.empty() || k->accent == accent) && k->sizeX <= w && extra(*k)) out.push_back(k);
    return out;
  };

  // A door stands on the bottom row with at least one row above it; a lamp may hang beside it.
  const auto doors = usable(FixtureFamily::Door, [&](const FixtureKind& k) { return k.sizeY <= h - 1; });
  if (!doors.empty() && chance(rng) < (spec.filled ? 0.8f : 0.65f)) {
    const FixtureKind& door = *pickOne(rng, doors);
    const int x = rng.range(0, w - door.sizeX + 1);
    d.place(door, x, 0);
    const FixtureKind* lamp = catalog_.findByName("Lamp_1x1");
    if (lamp && chance(rng) < 0.5f) {
      const int lx = rng.range(0, 2) == 0 ? x - 1 : x + door.sizeX;
      if (d.canPlace(*lamp, lx, door.sizeY - 1)) d.place(*lamp, lx, door.sizeY - 1);
    }
  }

  // Windows above the bottom row, mostly in storeys of one or two styles.
  const auto windows = usable(FixtureFamily::Window, [&](const FixtureKind& k) { return k.sizeY <= h - 1; });
  if (!windows.empty()) {
    const std::vector<const FixtureKind*> style = {pickOne(rng, windows), pickOne(rng, windows)};
    const int storey = rng.range(3, 5);
    std::vector<int> bands;
    for (int z = 1; z < h; z += storey) bands.push_back(z);
    std::vector<const FixtureKind*> flowerBoxes;
    for (const FixtureKind* k : usable(FixtureFamily::Decoration, [](const FixtureKind&) { return true; }))
      if (startsWith(k->name, "FlowerBox")) flowerBoxes.push_back(k);
    for (int attempt = 0; attempt < 60 && d.coveredCells() < target; ++attempt) {
      const FixtureKind& kind = chance(rng) < 0.7f ? *pickOne(rng, style) : *pickOne(rng, windows);
      int z = chance(rng) < 0.8f ? pickOne(rng, bands) : rng.range(1, h - kind.sizeY + 1);
      if (z + kind.sizeY > h) z = h - kind.sizeY;
      const int x = rng.range(0, w - kind.sizeX + 1);
      if (z < 1 || !d.canPlace(kind, x, z)) continue;
      if (d.touchesOther(kind, x, z) && chance(rng) < 0.8f) continue;
      if (d.coveredCells() + kind.cells() > target + overshoot) continue;
      d.place(kind, x, z);
      if (kind.sizeX == 2 && z >= 2 && !flowerBoxes.empty() && chance(rng) < 0.3f) {
        const FixtureKind& box = *pickOne(rng, flowerBoxes);
        if (d.canPlace(box, x, z - 1)) d.place(box, x, z - 1);
      }
    }
  }

  // A few small decorations anywhere; lamps only hang beside doors.
  const auto decorations = usable(FixtureFamily::Decoration, [](const FixtureKind& k) { return !startsWith(k.name, "Lamp"); });
  if (!decorations.empty()) {
    int wanted = spec.filled ? rng.range(1, 4) : rng.range(0, 3);
    for (int attempt = 0; attempt < 50 && (wanted > 0 || (spec.filled && d.coveredCells() < target)); ++attempt) {
      const FixtureKind& kind = *pickOne(rng, decorations);
      if (kind.sizeY > h) continue;
      const int x = rng.range(0, w - kind.sizeX + 1), z = rng.range(0, h - kind.sizeY + 1);
      if (!d.canPlace(kind, x, z) || (d.touchesOther(kind, x, z) && chance(rng) < 0.6f)) continue;
      if (d.coveredCells() + kind.cells() > target + overshoot) continue;
      d.place(kind, x, z);
      --wanted;
    }
  }
  return d;
}

std::optional<WallGenerator::Candidate> WallGenerator::evaluate(engine::Rng& rng, const FolderSpec& spec,
                                                               WallDesign design) const {
  if (design.fixtures().empty()) return std::nullopt;
  const game::GridLayout layout = design.layout();
  std::vector<game::GridCell> free;
  for (int z = 0; z < layout.height(); ++z)
    for (int x = 0; x < layout.width(); ++x)
      if (!layout.isBlocked(x, z)) free.push_back({x, z});
  if (free.size() < 2) return std::nullopt;
  for (std::size_t i = free.size() - 1; i > 0; --i)
    std::swap(free[i], free[static_cast<std::size_t>(rng.range(0, static_cast<int>(i) + 1))]);

  const game::Solver solver(layout);
  for (int t = 0; t < startTries && t < static_cast<int>(free.size()); ++t) {
    const game::GridCell start = free[static_cast<std::size_t>(t)];
    // No dead end anywhere: whatever the player does from here, the wall can be finished.
    if (solver.findDeadEnd(start)) continue;
    const auto moves = solver.minimalMoveCount(start, solver.startPainted(start));
    if (!moves) continue;
    design.setStart(start);
    const double s = score(spec, design, *moves);
    return Candidate{std::move(design), *moves, s};
  }
  return std::nullopt;
}

double WallGenerator::score(const FolderSpec& spec, const WallDesign& design, int moves) const {
  const int cells = design.width() * design.height();
  std::map<std::string, int> kinds;
  bool door = false, window = false, decoration = false;
  double massX = 0.0;
  for (const auto& f : design.fixtures()) {
    ++kinds[f.kind->name];
    door |= f.kind->family == FixtureFamily::Door;
    window |= f.kind->family == FixtureFamily::Window;
    decoration |= f.kind->family == FixtureFamily::Decoration;
    massX += (f.x + f.kind->sizeX * 0.5) * f.kind->cells();
  }
  const int covered = design.coveredCells();
  double s = 0.6 * std::min<int>(static_cast<int>(kinds.size()), 4);
  s += (door ? 0.7 : 0.0) + (window ? 0.9 : 0.0) + (decoration ? 0.4 : 0.0);
  // A wall that leans to one side looks unfinished.
  s -= 2.0 * std::abs(massX / covered - design.width() * 0.5) / design.width();
  const double share = static_cast<double>(covered) / cells;
  s -= 4.0 * std::abs(share - (spec.filled ? 0.33 : 0.16));
  if (spec.filled) {
    s += 0.12 * moves;
  } else {
    s -= 0.15 * std::abs(moves - (3.0 + cells / 10.0));
  }
  return s;
}

std::optional<std::vector<GeneratedWall>> WallGenerator::generate(const FolderSpec& spec, std::string& error) const {
  engine::Rng rng(splitMix(seed_ ^ splitMix(static_cast<std::uint64_t>(spec.height * 1000 + spec.width * 10 + spec.filled))));
  std::vector<Candidate> pool;
  std::set<std::string> seen;
  std::size_t easy = 0;
  const std::size_t easyWanted = spec.easyNames.size();
  for (int draw = 0; draw < maxDraws; ++draw) {
    if (pool.size() >= enoughCandidates && easy >= 2 * easyWanted) break;
    auto candidate = evaluate(rng, spec, layOut(rng, spec));
    if (!candidate) continue;
    // Two walls with the same fixtures in the same cells are one wall, whatever the start.
    std::string key = candidate->design.layout().render();
    for (const auto& f : candidate->design.fixtures()) key += f.kind->name + ";";
    if (!seen.insert(key).second) continue;
    if (candidate->moves <= easyMoveLimit) ++easy;
    pool.push_back(std::move(*candidate));
  }
  if (pool.size() < static_cast<std::size_t>(templatesPerFolder)) {
    error = spec.label() + ": only " + std::to_string(pool.size()) + " walls without a dead end in " +
            std::to_string(maxDraws) + " draws";
    return std::nullopt;
  }

  std::vector<std::size_t> order(pool.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pool[a].score > pool[b].score; });

  // The first levels' walls: the easiest, fewest moves first, in the order the levels play them.
  std::vector<std::size_t> easyPick;
  {
    std::vector<std::size_t> byMoves = order;
    std::stable_sort(byMoves.begin(), byMoves.end(), [&](std::size_t a, std::size_t b) { return pool[a].moves < pool[b].moves; });
    for (std::size_t i : byMoves) {
      if (easyPick.size() == easyWanted) break;
      if (pool[i].moves <= easyMoveLimit) easyPick.push_back(i);
    }
    if (easyPick.size() < easyWanted) {
      error = spec.label() + ": only " + std::to_string(easyPick.size()) + " easy walls for the " + std::to_string(easyWanted) +
              " the first levels need";
      return std::nullopt;
    }
  }
  std::vector<std::size_t> rest;
  for (std::size_t i : order) {
    if (rest.size() + easyPick.size() == static_cast<std::size_t>(templatesPerFolder)) break;
    if (std::find(easyPick.begin(), easyPick.end(), i) == easyPick.end()) rest.push_back(i);
  }

  std::vector<GeneratedWall> out;
  std::size_t nextRest = 0;
  for (int n = 1; n <= templatesPerFolder; ++n) {
    const std::string name = std::to_string(n);
    const auto e = std::find(spec.easyNames.begin(), spec.easyNames.end(), name);
    const std::size_t index =
        e != spec.easyNames.end() ? easyPick[static_cast<std::size_t>(e - spec.easyNames.begin())] : rest[nextRest++];
    out.push_back({name, pool[index].design, pool[index].moves, pool[index].score});
  }
  return out;
}

}  // namespace walls
