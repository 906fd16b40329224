#include "WallGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "engine/core/Random.hpp"
#include "game/puzzle/Solver.hpp"

namespace walls {

namespace {

// Candidates drawn per folder at most, and the pool of solver-approved walls after which
// drawing stops early: plenty to rank twelve from.
constexpr int maxDraws = 4000;
constexpr std::size_t enoughCandidates = 72;
// Changes the repair tries on one layout before it is given up.
constexpr int repairSteps = 400;
// Positions the solver may expand to prove a wall's shortest solution.
constexpr std::size_t maxSolveStates = 15'000;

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

std::string FolderPlan::label() const {
  return std::to_string(height) + "x" + std::to_string(width) + (filled ? "/filled" : "");
}

WallDesign WallGenerator::layOut(engine::Rng& rng, const FolderPlan& plan) const {
  const int w = plan.width, h = plan.height, cells = w * h;
  WallDesign d(w, h);
  const float share = plan.filled ? rng.range(0.26f, 0.40f) : rng.range(0.10f, 0.22f);
  const int target = std::max(plan.filled ? 3 : 1, static_cast<int>(std::lround(static_cast<float>(cells) * share)));
  const int overshoot = plan.filled ? 3 : 1;

  // One accent colour per wall keeps its shutters, awnings and flower boxes together.
  const std::string accent = catalog_.accents().empty() ? std::string() : pickOne(rng, catalog_.accents());
  d.setAccent(accent);
  auto usable = [&](FixtureFamily family, auto&& extra) {
    std::vector<const FixtureKind*> out;
    for (const FixtureKind* k : catalog_.family(family))
      if ((k->accent.empty() || k->accent == accent) && k->sizeX <= w && extra(*k)) out.push_back(k);
    return out;
  };

  // A door stands on the bottom row with at least one row above it; a lamp may hang beside it.
  const auto doors = usable(FixtureFamily::Door, [&](const FixtureKind& k) { return k.sizeY <= h - 1; });
  if (!doors.empty() && chance(rng) < (plan.filled ? 0.8f : 0.65f)) {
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
    int wanted = plan.filled ? rng.range(1, 4) : rng.range(0, 3);
    for (int attempt = 0; attempt < 50 && (wanted > 0 || (plan.filled && d.coveredCells() < target)); ++attempt) {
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

namespace {

// What keeps a layout from being shipped, as one number to drive the repair (0: playable):
// free cells the painter can never paint, cells stranded by a dead end the player could walk
// into, and cells covered beyond the folder's share. `trouble` gets the cells to work on.
int faults(const WallDesign& d, game::GridCell start, int maxCovered, std::vector<game::GridCell>* trouble) {
  const game::GridLayout layout = d.layout();
  if (!layout.contains(start) || layout.isBlocked(start)) return 1 << 20;
  const game::Solver solver(layout);
  const game::GridBits painted = solver.startPainted(start);
  const int over = std::max(0, d.coveredCells() - maxCovered);
  game::GridBits bad = solver.freeCells().minus(painted).minus(solver.coverableCells(start));
  int score = 4 * bad.count() + 4 * over;
  if (bad.none()) {
    if (const auto dead = solver.findDeadEnd(start)) {
      bad = dead->stranded;
      score += 2 + bad.count();
    }
  }
  if (trouble) {
    trouble->clear();
    for (int i = 0; i < layout.cellCount(); ++i)
      if (bad.test(i)) trouble->push_back(layout.cellAt(i));
  }
  return score;
}

}  // namespace

bool WallGenerator::allowedAt(const FixtureKind& kind, int z) {
  switch (kind.family) {
    case FixtureFamily::Door: return z == 0;
    case FixtureFamily::Window: return z >= 1;
    case FixtureFamily::Decoration: return true;
  }
  return true;
}

std::optional<WallGenerator::Candidate> WallGenerator::evaluate(engine::Rng& rng, const FolderPlan& plan,
                                                               WallDesign design) const {
  const int w = design.width(), h = design.height();
  const int maxCovered = static_cast<int>(std::lround(w * h * (plan.filled ? maxFilledShare : maxPlainShare)));
  auto randomFree = [&](const WallDesign& d) -> std::optional<game::GridCell> {
    std::vector<game::GridCell> free;
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x)
        if (!d.isCovered(x, z)) free.push_back({x, z});
    if (free.empty()) return std::nullopt;
    return pickOne(rng, free);
  };
  // The small pieces the repair adds: one-cell windows and decorations (lamps only hang
  // beside doors).
  std::vector<const FixtureKind*> small;
  const std::string& accent = design.accent();
  for (const auto& k : catalog_.kinds())
    if (k.cells() == 1 && k.family != FixtureFamily::Door && !startsWith(k.name, "Lamp") &&
        (k.accent.empty() || accent.empty() || k.accent == accent))
      small.push_back(&k);

  auto start = randomFree(design);
  if (!start) return std::nullopt;
  std::vector<game::GridCell> trouble;
  int current = faults(design, *start, maxCovered, &trouble);
  // Repair by local search: a change is kept when it makes things no worse.
  for (int step = 0; step < repairSteps && current > 0; ++step) {
    WallDesign trial = design;
    game::GridCell trialStart = *start;
    const float r = chance(rng);
    if (r < 0.5f && !trouble.empty() && !small.empty()) {
      // A blocker on or beside a troubled cell gives the painter a new place to stop.
      game::GridCell c = pickOne(rng, trouble);
      const int side = rng.range(0, 5);
      c.x += side == 1 ? 1 : side == 2 ? -1 : 0;
      c.z += side == 3 ? 1 : side == 4 ? -1 : 0;
      const FixtureKind& kind = *pickOne(rng, small);
      if (!allowedAt(kind, c.z) || !trial.canPlace(kind, c.x, c.z) || (c.x == trialStart.x && c.z == trialStart.z)) continue;
      trial.place(kind, c.x, c.z);
    } else if (r < 0.65f && trial.fixtures().size() > 1) {
      // Mostly the small pieces go: the doors and big windows are what make it a house.
      std::vector<std::size_t> pieces;
      for (std::size_t i = 0; i < trial.fixtures().size(); ++i)
        if (trial.fixtures()[i].kind->cells() == 1) pieces.push_back(i);
      const bool onlySmall = !pieces.empty() && chance(rng) < 0.8f;
      trial.remove(onlySmall ? pickOne(rng, pieces)
                             : static_cast<std::size_t>(rng.range(0, static_cast<int>(trial.fixtures().size()))));
    } else if (r < 0.88f && !trial.fixtures().empty()) {
      const auto index = static_cast<std::size_t>(rng.range(0, static_cast<int>(trial.fixtures().size())));
      const Placement moved = trial.fixtures()[index];
      if (startsWith(moved.kind->name, "Lamp")) continue;  // lamps stay beside their door
      trial.remove(index);
      bool placed = false;
      for (int attempt = 0; attempt < 12 && !placed; ++attempt) {
        const int x = rng.range(0, w - moved.kind->sizeX + 1), z = rng.range(0, h - moved.kind->sizeY + 1);
        if (allowedAt(*moved.kind, z) && trial.canPlace(*moved.kind, x, z)) {
          trial.place(*moved.kind, x, z);
          placed = true;
        }
      }
      if (!placed) continue;
    } else {
      const auto s = randomFree(trial);
      if (!s) continue;
      trialStart = *s;
    }
    if (trial.isCovered(trialStart.x, trialStart.z)) {
      const auto s = randomFree(trial);
      if (!s) continue;
      trialStart = *s;
    }
    std::vector<game::GridCell> trialTrouble;
    const int f = faults(trial, trialStart, maxCovered, &trialTrouble);
    if (f <= current) {
      design = std::move(trial);
      start = trialStart;
      current = f;
      trouble = std::move(trialTrouble);
    }
  }
  if (current > 0 || design.fixtures().empty()) return std::nullopt;
  // The shortest solution, proven: a wall whose proof takes the solver very long is passed
  // over, so that checking the whole catalogue stays quick.
  const game::Solver solver(design.layout());
  game::SolveOptions options;
  options.maxExpandedStates = maxSolveStates;
  const game::SolveResult solved = solver.solve(*start, solver.startPainted(*start), options);
  if (!solved.solved || !solved.optimal) return std::nullopt;
  const int moves = static_cast<int>(solved.moves.size());
  design.setStart(*start);
  const double s = score(plan, design, moves);
  return Candidate{std::move(design), moves, s};
}

double WallGenerator::score(const FolderPlan& plan, const WallDesign& design, int moves) const {
  const int cells = design.width() * design.height();
  std::map<std::string, int> kinds;
  std::map<int, int> windowRows;
  bool door = false, window = false, decoration = false;
  int big = 0, small = 0;
  double massX = 0.0;
  for (const auto& f : design.fixtures()) {
    ++kinds[f.kind->name];
    door |= f.kind->family == FixtureFamily::Door;
    window |= f.kind->family == FixtureFamily::Window;
    decoration |= f.kind->family == FixtureFamily::Decoration;
    if (f.kind->family == FixtureFamily::Window) ++windowRows[f.z];
    (f.kind->cells() > 1 ? big : small) += 1;
    massX += (f.x + f.kind->sizeX * 0.5) * f.kind->cells();
  }
  const int covered = design.coveredCells();
  double s = 0.5 * std::min<int>(static_cast<int>(kinds.size()), 4);
  s += (door ? 0.8 : 0.0) + (window ? 0.9 : 0.0) + (decoration ? 0.3 : 0.0);
  // Doors and real windows make a house front; a scatter of one-cell pieces does not.
  s += 0.35 * std::min(big, 4);
  const double allowance = plan.filled ? 2.0 + cells / 12.0 : 1.0 + cells / 20.0;
  s -= 0.4 * std::max(0.0, small - allowance);
  // Windows side by side on one storey read as a facade.
  int aligned = 0;
  for (const auto& [z, n] : windowRows) aligned += n - 1;
  s += 0.25 * std::min(aligned, 3);
  // A wall that leans to one side looks unfinished.
  s -= 2.0 * std::abs(massX / covered - design.width() * 0.5) / design.width();
  const double share = static_cast<double>(covered) / cells;
  s -= 4.0 * std::abs(share - (plan.filled ? 0.33 : 0.16));
  // Filled walls are the hard ones; plain walls keep to a moderate number of moves.
  if (plan.filled) {
    s += 0.2 * moves;
  } else {
    s -= 0.25 * std::abs(moves - (3.0 + cells / 10.0));
  }
  return s;
}

std::optional<std::vector<GeneratedWall>> WallGenerator::generate(const FolderPlan& plan, std::string& error) const {
  engine::Rng rng(splitMix(seed_ ^ splitMix(static_cast<std::uint64_t>(plan.height * 1000 + plan.width * 10 + plan.filled))));
  std::vector<Candidate> pool;
  std::set<std::string> seen;
  std::size_t easy = 0;
  const std::size_t easyWanted = plan.easyNames.size();
  for (int draw = 0; draw < maxDraws; ++draw) {
    if (pool.size() >= enoughCandidates && easy >= 2 * easyWanted) break;
    auto candidate = evaluate(rng, plan, layOut(rng, plan));
    if (!candidate) continue;
    // Two walls with the same fixtures in the same cells are one wall, whatever the start.
    std::string key = candidate->design.layout().render();
    for (const auto& f : candidate->design.fixtures()) key += f.kind->name + ";";
    if (!seen.insert(key).second) continue;
    if (candidate->moves <= easyMoveLimit) ++easy;
    pool.push_back(std::move(*candidate));
  }
  if (pool.size() < static_cast<std::size_t>(templatesPerFolder)) {
    error = plan.label() + ": only " + std::to_string(pool.size()) + " walls without a dead end in " +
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
      error = plan.label() + ": only " + std::to_string(easyPick.size()) + " easy walls for the " + std::to_string(easyWanted) +
              " the first levels need";
      return std::nullopt;
    }
  }
  std::vector<std::size_t> rest;
  for (std::size_t i : order) {
    if (rest.size() + easyPick.size() == static_cast<std::size_t>(templatesPerFolder)) break;
    if (std::find(easyPick.begin(), easyPick.end(), i) == easyPick.end()) rest.push_back(i);
  }

  // A filled folder must be harder on average than its plain one: trade the easiest of the
  // freely chosen walls for the hardest left in the pool until it is.
  auto meanMoves = [&] {
    double sum = 0;
    for (std::size_t i : easyPick) sum += pool[i].moves;
    for (std::size_t i : rest) sum += pool[i].moves;
    return sum / templatesPerFolder;
  };
  if (plan.harderThan) {
    std::vector<std::size_t> left;
    for (std::size_t i : order)
      if (std::find(easyPick.begin(), easyPick.end(), i) == easyPick.end() &&
          std::find(rest.begin(), rest.end(), i) == rest.end())
        left.push_back(i);
    std::stable_sort(left.begin(), left.end(), [&](std::size_t a, std::size_t b) { return pool[a].moves > pool[b].moves; });
    std::size_t next = 0;
    while (meanMoves() < *plan.harderThan + harderMargin && next < left.size()) {
      auto easiest = std::min_element(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return pool[a].moves < pool[b].moves; });
      if (easiest == rest.end() || pool[left[next]].moves <= pool[*easiest].moves) break;
      *easiest = left[next++];
    }
    if (meanMoves() < *plan.harderThan + harderMargin) {
      error = plan.label() + ": mean of " + std::to_string(meanMoves()) + " moves, not harder than the plain folder's " +
              std::to_string(*plan.harderThan);
      return std::nullopt;
    }
    std::stable_sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return pool[a].score > pool[b].score; });
  }

  std::vector<GeneratedWall> out;
  std::size_t nextRest = 0;
  for (int n = 1; n <= templatesPerFolder; ++n) {
    const std::string name = std::to_string(n);
    const auto e = std::find(plan.easyNames.begin(), plan.easyNames.end(), name);
    const std::size_t index =
        e != plan.easyNames.end() ? easyPick[static_cast<std::size_t>(e - plan.easyNames.begin())] : rest[nextRest++];
    out.push_back({name, pool[index].design, pool[index].moves, pool[index].score});
  }
  return out;
}

}  // namespace walls
