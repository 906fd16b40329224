#include "WallGenerator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include "engine/core/Random.hpp"
#include "game/editor/PuzzleIdentity.hpp"
#include "game/editor/SwipeSimulation.hpp"
#include "game/puzzle/Solver.hpp"

namespace walls {

namespace {

// Candidates drawn per folder at most, and the pool of solver-approved walls after which
// drawing stops early (once every fixed name has a wall of just its aim): plenty to rank
// twelve from.
constexpr int maxDraws = 6000;
// Walls of just a fixed name's aim can be rare (a 4 x 5 wall of five moves or fewer is about
// one in two hundred): for those the drawing goes on this far.
constexpr int maxDrawsForFixed = 60000;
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

const FixedName* FolderPlan::fixed(const std::string& name) const {
  for (const auto& f : fixedNames)
    if (f.name == name) return &f;
  return nullptr;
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
  const auto decorations =
      usable(FixtureFamily::Decoration, [](const FixtureKind& k) { return !startsWith(k.name, "Lamp"); });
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
      if (!allowedAt(kind, c.z) || !trial.canPlace(kind, c.x, c.z) || (c.x == trialStart.x && c.z == trialStart.z))
        continue;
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
  design.setStart(*start);
  Candidate c{std::move(design)};
  c.moves = static_cast<int>(solved.moves.size());
  const game::SwipeSimulation swipers(c.design.layout());
  game::SwipeTrial trial;
  trial.minimalMoves = c.moves;
  const game::SwipeOdds odds = swipers.measure(*start, trial);
  c.randomPainted = odds.randomPaintedPercent();
  c.greedyFinished = odds.greedyFinished;
  c.sweepLike = swipers.sweepLike(*start);
  c.score = score(plan, c);
  return c;
}

double WallGenerator::score(const FolderPlan& plan, const Candidate& c) const {
  const WallDesign& design = c.design;
  const int moves = c.moves;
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
  // A wall plays well when swiping about does not get far: it asks for a plan. A few big
  // sweeps doing most of the work is the opposite. (The random swiper's shares spread over
  // about 40 points within a folder, its old finish rates over most of 0 to 1: the weight
  // keeps the term's sway.)
  s += 4.0 * (1.0 - c.randomPainted / 100.0);
  s += 1.0 * (1.0 - static_cast<double>(c.greedyFinished) / swipeRuns);
  if (c.sweepLike) s -= 2.0;
  return s;
}

std::vector<WallGenerator::Candidate> WallGenerator::pool(const FolderPlan& plan, std::set<std::string>& seen) const {
  engine::Rng rng(
      splitMix(seed_ ^ splitMix(static_cast<std::uint64_t>(plan.height * 1000 + plan.width * 10 + plan.filled))));
  std::vector<Candidate> out;
  // The fixed names are served once each has a wall of its own of just its aim (and within
  // its limit), handed out in the plan's order.
  auto served = [&] {
    std::vector<char> taken(out.size(), 0);
    for (const auto& f : plan.fixedNames) {
      const bool picked = std::stoi(f.name) <= pickedByHouses;
      bool found = false;
      for (std::size_t i = 0; i < out.size() && !found; ++i) {
        const Candidate& c = out[i];
        if (taken[i] || c.moves != f.targetMoves || (f.maxMoves > 0 && c.moves > f.maxMoves) || (picked && c.sweepLike))
          continue;
        taken[i] = 1;
        found = true;
      }
      if (!found) return false;
    }
    return true;
  };
  for (int draw = 0; draw < maxDrawsForFixed; ++draw) {
    if (draw >= maxDraws || out.size() >= enoughCandidates) {
      if (served()) break;
      if (draw >= maxDraws && plan.fixedNames.empty()) break;
    }
    auto candidate = evaluate(rng, plan, layOut(rng, plan));
    if (!candidate) continue;
    // The same fixtures in the same cells, turned or mirrored, is the same wall to look at,
    // whatever the start: one of them is enough for the whole size.
    if (!seen.insert(game::PuzzleIdentity::patternKey(candidate->design.layout())).second) continue;
    out.push_back(std::move(*candidate));
  }
  return out;
}

bool WallGenerator::nameWalls(const FolderPlan& plan, const std::vector<Candidate>& pool, std::vector<int>& picks,
                              std::string& error) const {
  picks.assign(templatesPerFolder, -1);
  std::vector<char> used(pool.size(), 0);
  // The fixed names first: the minimal moves closest to the aim, then not sweep-like, then
  // the better score.
  for (const auto& f : plan.fixedNames) {
    const int slot = std::stoi(f.name) - 1;
    if (slot < 0 || slot >= templatesPerFolder) {
      error = plan.label() + "/" + f.name + ": the fixed levels name a template beyond " +
              std::to_string(templatesPerFolder);
      return false;
    }
    const bool picked = slot < pickedByHouses;
    int best = -1;
    auto key = [&](const Candidate& c) {
      return std::make_tuple(std::abs(c.moves - f.targetMoves), c.sweepLike, -c.score);
    };
    for (std::size_t i = 0; i < pool.size(); ++i) {
      const Candidate& c = pool[i];
      if (used[i] || (f.maxMoves > 0 && c.moves > f.maxMoves) || (picked && c.sweepLike)) continue;
      if (best < 0 || key(c) < key(pool[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
    }
    if (best < 0) {
      error = plan.label() + "/" + f.name + ": no wall" +
              (f.maxMoves ? " of at most " + std::to_string(f.maxMoves) + " moves" : "") +
              (picked ? " that is not sweep-like" : "") + " for the fixed levels";
      return false;
    }
    picks[static_cast<std::size_t>(slot)] = best;
    used[static_cast<std::size_t>(best)] = 1;
  }
  // Then the free names, best first: "1" to "7" never take a sweep-like wall.
  std::vector<std::size_t> order(pool.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pool[a].score > pool[b].score; });
  for (int slot = 0; slot < templatesPerFolder; ++slot) {
    if (picks[static_cast<std::size_t>(slot)] >= 0) continue;
    for (std::size_t i : order) {
      if (used[i] || (slot < pickedByHouses && pool[i].sweepLike)) continue;
      picks[static_cast<std::size_t>(slot)] = static_cast<int>(i);
      used[i] = 1;
      break;
    }
    if (picks[static_cast<std::size_t>(slot)] < 0) {
      error = plan.label() + ": only " + std::to_string(pool.size()) + " distinct walls without a dead end in " +
              std::to_string(maxDraws) + " draws, too few to name " + std::to_string(slot + 1);
      return false;
    }
  }
  return true;
}

std::optional<WallGenerator::SizeWalls> WallGenerator::generate(const FolderPlan& plainPlan,
                                                                const FolderPlan& filledPlan,
                                                                std::string& error) const {
  std::set<std::string> seen;
  const std::array<const FolderPlan*, 2> plans = {&plainPlan, &filledPlan};
  std::array<std::vector<Candidate>, 2> pools = {pool(plainPlan, seen), pool(filledPlan, seen)};
  std::array<std::vector<int>, 2> picks;
  for (int f = 0; f < 2; ++f)
    if (!nameWalls(*plans[f], pools[f], picks[f], error)) return std::nullopt;

  // How far the filled folder is from being harder than the plain one by every measure, in
  // units of the margins; 0 when it is. Sums over the twelve walls keep it exact.
  struct Sums {
    int moves = 0, random = 0, greedy = 0;
  };
  auto sums = [&](int f) {
    Sums m;
    for (int i : picks[f]) {
      const Candidate& c = pools[f][static_cast<std::size_t>(i)];
      m.moves += c.moves, m.random += c.randomPainted, m.greedy += c.greedyFinished;
    }
    return m;
  };
  const double moveMargin = harderMoves * templatesPerFolder, paintedMargin = harderPainted * templatesPerFolder,
               rateMargin = harderRate * swipeRuns * templatesPerFolder;
  auto shortfall = [&] {
    const Sums p = sums(0), q = sums(1);
    return std::max(0.0, p.moves + moveMargin - q.moves) / moveMargin +
           std::max(0.0, q.random + paintedMargin - p.random) / paintedMargin +
           std::max(0.0, q.greedy + rateMargin - p.greedy) / rateMargin;
  };
  auto isFixed = [&](int f, int slot) { return plans[f]->fixed(std::to_string(slot + 1)) != nullptr; };

  // Trade one freely chosen wall at a time for the one left in its pool that closes the gap
  // most, the smaller loss of score breaking ties.
  for (double gap = shortfall(); gap > 0.0;) {
    struct Trade {
      int folder = -1, slot = -1, candidate = -1;
      double gap = 0, loss = 0;
    } best;
    best.gap = gap;
    for (int f = 0; f < 2; ++f) {
      std::vector<char> used(pools[f].size(), 0);
      for (int i : picks[f]) used[static_cast<std::size_t>(i)] = 1;
      for (int slot = 0; slot < templatesPerFolder; ++slot) {
        if (isFixed(f, slot)) continue;
        const int was = picks[f][static_cast<std::size_t>(slot)];
        for (std::size_t i = 0; i < pools[f].size(); ++i) {
          if (used[i] || (slot < pickedByHouses && pools[f][i].sweepLike)) continue;
          picks[f][static_cast<std::size_t>(slot)] = static_cast<int>(i);
          const double g = shortfall();
          const double loss = pools[f][static_cast<std::size_t>(was)].score - pools[f][i].score;
          if (g < best.gap - 1e-9 || (best.folder >= 0 && std::abs(g - best.gap) <= 1e-9 && loss < best.loss))
            best = {f, slot, static_cast<int>(i), g, loss};
          picks[f][static_cast<std::size_t>(slot)] = was;
        }
      }
    }
    if (best.folder < 0) {
      const Sums p = sums(0), q = sums(1);
      const double n = templatesPerFolder, games = n * swipeRuns;
      char text[256];
      std::snprintf(
          text, sizeof text,
          "%s is not harder than %s: %.1f against %.1f moves, random %.1f%% against %.1f%% painted, greedy %.2f "
          "against %.2f",
          filledPlan.label().c_str(), plainPlan.label().c_str(), q.moves / n, p.moves / n, q.random / n, p.random / n,
          q.greedy / games, p.greedy / games);
      error = text;
      return std::nullopt;
    }
    picks[best.folder][static_cast<std::size_t>(best.slot)] = best.candidate;
    gap = best.gap;
  }

  // Among the freely named walls, the better ones take the smaller names: "1" to "7" and
  // "8" to "12" each in order of score.
  SizeWalls out;
  for (int f = 0; f < 2; ++f) {
    for (const auto& [first, last] : {std::pair{0, pickedByHouses}, std::pair{pickedByHouses, templatesPerFolder}}) {
      std::vector<int> slots, chosen;
      for (int slot = first; slot < last; ++slot)
        if (!isFixed(f, slot)) slots.push_back(slot), chosen.push_back(picks[f][static_cast<std::size_t>(slot)]);
      std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        return pools[f][static_cast<std::size_t>(a)].score > pools[f][static_cast<std::size_t>(b)].score;
      });
      for (std::size_t k = 0; k < slots.size(); ++k) picks[f][static_cast<std::size_t>(slots[k])] = chosen[k];
    }
    auto& named = f == 0 ? out.plain : out.filled;
    for (int slot = 0; slot < templatesPerFolder; ++slot) {
      const Candidate& c = pools[f][static_cast<std::size_t>(picks[f][static_cast<std::size_t>(slot)])];
      named.push_back(
          {std::to_string(slot + 1), c.design, c.moves, c.randomPainted, c.greedyFinished, c.sweepLike, c.score});
    }
  }
  return out;
}

}  // namespace walls
