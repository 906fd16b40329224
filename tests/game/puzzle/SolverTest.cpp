#include "game/puzzle/GridLayout.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {
namespace {

// A position drawn as a picture, top row first: '#' blocked, 'P' painter, '.' free, '+' painted.
// The painter's cell is painted, as it is in play once the painter shows.
struct Position {
  GridLayout layout;
  GridCell painter;
  GridBits painted;
};

Position positionOf(const std::vector<std::string_view>& rows) {
  const ParsedGrid parsed = parseGrid(rows);
  if (!parsed.layout || !parsed.painter)
    throw std::invalid_argument("test board: " + (parsed.error.empty() ? "no painter" : parsed.error));
  Position p{*parsed.layout, *parsed.painter, parsed.painted};
  p.painted.set(p.layout.index(p.painter));
  return p;
}

std::string picture(const GridLayout& layout, GridCell painter, const GridBits& painted) {
  return "\n" + layout.render(painter, painted);
}

// Plays moves through the slide rule alone and checks what must hold after every move: the
// move is accepted, the painted cells only grow, the painter stands on a free cell. Returns
// the painted cells at the end.
GridBits replay(const GridLayout& layout, GridCell& painter, GridBits painted, const std::vector<MOVE_SIDE>& moves) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const SlidePath path = slide(layout, painter, moves[i]);
    EXPECT_TRUE(path.moved()) << "move " << i << " " << moveSideName(moves[i]) << " does not move"
                              << picture(layout, painter, painted);
    GridBits after = painted;
    for (const GridCell c : path.crossed) after.set(layout.index(c));
    EXPECT_TRUE(painted.isSubsetOf(after));
    painted = after;
    painter = path.stop;
    EXPECT_TRUE(layout.contains(painter));
    EXPECT_FALSE(layout.isBlocked(painter)) << "painter on a fixture after move " << i;
  }
  return painted;
}

// Every position reachable from a start, found by plain breadth-first search over full
// positions with the slide rule; nothing of the solver is used. A position is good when some
// sequence of moves from it paints every free cell.
class BruteForce {
 public:
  BruteForce(const GridLayout& layout, GridCell painter, const GridBits& painted)
      : layout_(layout), free_(layout.freeCells()) {
    add(layout.index(painter), painted & free_, 0);
    for (std::size_t i = 0; i < states_.size(); ++i) {
      const State s = states_[i];
      for (int d = 0; d < 4; ++d) {
        const SlidePath path = slide(layout_, layout_.cellAt(s.cell), allMoveSides[d]);
        if (!path.moved()) continue;
        GridBits after = s.painted;
        for (const GridCell c : path.crossed) after.set(layout_.index(c));
        next_[i][static_cast<std::size_t>(d)] = add(layout_.index(path.stop), after, s.dist + 1);
      }
    }
    // Good positions: finished ones, and those with a move into a good one.
    good_.assign(states_.size(), false);
    bool changed = true;
    for (std::size_t i = 0; i < states_.size(); ++i) good_[i] = free_.isSubsetOf(states_[i].painted);
    while (changed) {
      changed = false;
      for (std::size_t i = 0; i < states_.size(); ++i) {
        if (good_[i]) continue;
        for (const int n : next_[i])
          if (n >= 0 && good_[static_cast<std::size_t>(n)]) {
            good_[i] = true;
            changed = true;
            break;
          }
      }
    }
  }

  std::size_t size() const { return states_.size(); }
  GridCell painter(std::size_t i) const { return layout_.cellAt(states_[i].cell); }
  const GridBits& painted(std::size_t i) const { return states_[i].painted; }
  bool good(std::size_t i) const { return good_[i]; }

  // Fewest moves to a finished position, or -1.
  int shortest() const {
    int best = -1;
    for (const State& s : states_)
      if (free_.isSubsetOf(s.painted) && (best < 0 || s.dist < best)) best = s.dist;
    return best;
  }

  bool hasDeadEnd() const {
    for (const bool g : good_)
      if (!g) return true;
    return false;
  }

  // Index of a reachable position, or -1.
  int find(GridCell painter, const GridBits& painted) const {
    const auto it = index_.find(key(layout_.index(painter), painted & free_));
    return it == index_.end() ? -1 : it->second;
  }

 private:
  struct State {
    int cell;
    GridBits painted;
    int dist;
  };

  static std::string key(int cell, const GridBits& painted) {
    std::string k = std::to_string(cell);
    for (int w = 0; w < GridBits::wordCount; ++w) k += ":" + std::to_string(painted.word(w));
    return k;
  }

  int add(int cell, const GridBits& painted, int dist) {
    const auto [it, inserted] = index_.try_emplace(key(cell, painted), static_cast<int>(states_.size()));
    if (inserted) {
      states_.push_back({cell, painted, dist});
      next_.push_back({-1, -1, -1, -1});
    }
    return it->second;
  }

  GridLayout layout_;
  GridBits free_;
  std::vector<State> states_;
  std::vector<std::array<int, 4>> next_;
  std::vector<bool> good_;
  std::unordered_map<std::string, int> index_;
};

// ---- hand-made boards --------------------------------------------------------------------------

struct KnownBoard {
  const char* name;
  std::vector<std::string_view> rows;
  int shortest;  // -1: cannot be finished
  bool deadEnd;  // some reachable position cannot be finished
};

class SolverKnownBoards : public ::testing::TestWithParam<KnownBoard> {};

TEST_P(SolverKnownBoards, ShortestSolutionAndDeadEnds) {
  const KnownBoard& b = GetParam();
  const Position p = positionOf(b.rows);
  const Solver solver(p.layout);

  EXPECT_EQ(solver.canFinish(p.painter, p.painted), b.shortest >= 0);
  const SolveResult result = solver.solve(p.painter, p.painted);
  EXPECT_TRUE(result.optimal);
  EXPECT_EQ(result.solved, b.shortest >= 0);
  if (b.shortest >= 0) {
    EXPECT_EQ(static_cast<int>(result.moves.size()), b.shortest);
    GridCell painter = p.painter;
    EXPECT_EQ(replay(p.layout, painter, p.painted, result.moves), p.layout.freeCells() | p.painted);
    EXPECT_EQ(solver.minimalMoveCount(p.painter, p.painted), b.shortest);
  } else {
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(solver.minimalMoveCount(p.painter, p.painted), std::nullopt);
  }

  const std::optional<DeadEnd> dead = solver.findDeadEnd(p.painter, p.painted);
  EXPECT_EQ(dead.has_value(), b.deadEnd);
  if (dead) {
    GridCell painter = p.painter;
    const GridBits painted = replay(p.layout, painter, p.painted, dead->moves);
    EXPECT_EQ(painter, dead->painter);
    EXPECT_EQ(painted, dead->painted);
    EXPECT_FALSE(solver.canFinish(dead->painter, dead->painted)) << picture(p.layout, painter, painted);
    EXPECT_TRUE(dead->stranded.any());
    EXPECT_FALSE(dead->stranded.intersects(dead->painted));
  }
}

INSTANTIATE_TEST_SUITE_P(Board, SolverKnownBoards,
                         ::testing::Values(
                             // Already done: nothing to do.
                             KnownBoard{"Finished", {"#P#"}, 0, false},
                             // Along the row and back is never needed: one slide paints it all.
                             KnownBoard{"OneRow", {"P..."}, 1, false},
                             // Around the fixture: right, down, left; the three far cells lie on three different
                             // runs, so no two moves can be saved.
                             KnownBoard{"AroundTheCorner", {"P..", "##.", "..."}, 3, false},
                             // (2,0) is only painted by a slide along the bottom row and (1,1) only from (0,1) or
                             // (1,0); three moves cannot do both: up, right, down, right.
                             KnownBoard{"BackAndForth", {"..#", "P.."}, 4, false},
                             // Slides always end on the border, so the middle cell is never crossed.
                             KnownBoard{"OpenSquare", {"...", "...", "P.."}, -1, true},
                             // Round the fixture in the middle: four slides, each paints one side.
                             KnownBoard{"Ring", {"P..", ".#.", "..."}, 4, false},
                             // Up and right leaves the painter in the top row, which it can never leave again, with
                             // (2,0) unpainted. The way: right, up, left, right; (2,0), (0,1) and (3,1) need three
                             // different slides and none of them climbs to the top row.
                             KnownBoard{"TopRowIsATrap", {"....", "#P.#"}, 4, true}),
                         [](const ::testing::TestParamInfo<KnownBoard>& param) {
                           return std::string(param.param.name);
                         });

// ---- agreement with the brute force ------------------------------------------------------------

GridLayout randomLayout(std::mt19937& rng, int width, int height, double density) {
  GridLayout layout(width, height);
  std::bernoulli_distribution blocked(density);
  for (int z = 0; z < height; ++z)
    for (int x = 0; x < width; ++x)
      if (blocked(rng)) layout.setBlocked(x, z);
  return layout;
}

GridCell randomFreeCell(std::mt19937& rng, const GridLayout& layout) {
  const GridBits free = layout.freeCells();
  std::uniform_int_distribution<int> pick(0, free.count() - 1);
  int k = pick(rng);
  int cell = free.next(0);
  while (k-- > 0) cell = free.next(cell + 1);
  return layout.cellAt(cell);
}

TEST(SolverAgreement, MatchesBruteForceOnRandomSmallBoards) {
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> side(1, 5);
  std::uniform_real_distribution<double> density(0.0, 0.4);
  int unsolvable = 0;
  int withDeadEnd = 0;
  int solvableWithoutDeadEnd = 0;
  int boards = 0;
  while (boards < 400) {
    const GridLayout layout = randomLayout(rng, side(rng), side(rng), density(rng));
    if (layout.freeCells().none()) continue;
    ++boards;
    const Solver solver(layout);
    const GridCell start = randomFreeCell(rng, layout);
    const GridBits startPainted = solver.startPainted(start);
    const BruteForce brute(layout, start, startPainted);
    SCOPED_TRACE("board " + std::to_string(boards) + picture(layout, start, startPainted));

    // Every reachable position, finishable or not.
    for (std::size_t i = 0; i < brute.size(); ++i)
      ASSERT_EQ(solver.canFinish(brute.painter(i), brute.painted(i)), brute.good(i))
          << picture(layout, brute.painter(i), brute.painted(i));

    const int shortest = brute.shortest();
    const SolveResult result = solver.solve(start, startPainted);
    ASSERT_TRUE(result.optimal);
    ASSERT_EQ(result.solved, shortest >= 0);
    if (result.solved) {
      ASSERT_EQ(static_cast<int>(result.moves.size()), shortest);
      GridCell painter = start;
      EXPECT_TRUE(layout.freeCells().isSubsetOf(replay(layout, painter, startPainted, result.moves)));
    }

    const std::optional<DeadEnd> dead = solver.findDeadEnd(start);
    ASSERT_EQ(dead.has_value(), brute.hasDeadEnd());
    if (dead) {
      GridCell painter = start;
      const GridBits painted = replay(layout, painter, startPainted, dead->moves);
      const int found = brute.find(painter, painted);
      ASSERT_GE(found, 0);
      EXPECT_FALSE(brute.good(static_cast<std::size_t>(found)));
      EXPECT_EQ(painted, dead->painted);
    }

    // A position play can never produce: painted cells picked at random, anywhere.
    const GridCell somewhere = randomFreeCell(rng, layout);
    GridBits scattered;
    std::bernoulli_distribution paintIt(0.5);
    for (int c = 0; c < layout.cellCount(); ++c)
      if (paintIt(rng)) scattered.set(c);
    const BruteForce fromThere(layout, somewhere, scattered);
    EXPECT_EQ(solver.canFinish(somewhere, scattered), fromThere.good(0));
    EXPECT_EQ(solver.findDeadEnd(somewhere, scattered).has_value(), fromThere.hasDeadEnd());
    const SolveResult there = solver.solve(somewhere, scattered);
    EXPECT_EQ(there.solved ? static_cast<int>(there.moves.size()) : -1, fromThere.shortest());

    if (shortest < 0)
      ++unsolvable;
    else if (dead)
      ++withDeadEnd;
    else
      ++solvableWithoutDeadEnd;
  }
  // The sample has to exercise every kind of answer for the agreement to mean something.
  EXPECT_GT(unsolvable, 20);
  EXPECT_GT(withDeadEnd, 20);
  EXPECT_GT(solvableWithoutDeadEnd, 20);
}

// ---- wall-sized boards ---------------------------------------------------------------------------

// A filled 12 x 10 wall: fixtures everywhere but a few corridors, as the filled variants are.
Position filledWall() {
  return positionOf({
      ".#..........",
      ".#.#.######.",
      ".#.#.######.",
      ".....######.",
      ".###.#####..",
      ".###......P.",
      ".#########..",
      ".#########..",
      ".#########..",
      ".#########..",
  });
}

// An open 12 x 10 wall: a door of 2 x 3 on the bottom row, windows of 2 x 3 and 2 x 2 and a few
// one-cell decorations. Finishing it takes over thirty moves.
Position openWall() {
  return positionOf({
      "..##...#...#",
      "............",
      ".##.#.......",
      ".##.###...P#",
      ".##.##....#.",
      ".#..##....#.",
      "............",
      "##..........",
      "##.........#",
      "##.....#....",
  });
}

TEST(SolverWall, SolvesAFilledWallOptimally) {
  const Position p = filledWall();
  const Solver solver(p.layout);
  const SolveResult result = solver.solve(p.painter, p.painted);
  ASSERT_TRUE(result.solved) << picture(p.layout, p.painter, p.painted);
  EXPECT_TRUE(result.optimal);
  GridCell painter = p.painter;
  EXPECT_TRUE(p.layout.freeCells().isSubsetOf(replay(p.layout, painter, p.painted, result.moves)));

  // Every tail of a shortest solution is a shortest solution of the position it starts from.
  painter = p.painter;
  GridBits painted = p.painted;
  for (std::size_t i = 0; i < result.moves.size(); ++i) {
    ASSERT_TRUE(solver.canFinish(painter, painted));
    const SolveResult rest = solver.solve(painter, painted);
    EXPECT_TRUE(rest.optimal);
    EXPECT_EQ(rest.moves.size(), result.moves.size() - i);
    painted = replay(p.layout, painter, painted, {result.moves[i]});
  }
}

// The filled wall is small enough for the brute force: every reachable position, and the
// dead end the solver reports is one of them.
TEST(SolverWall, FilledWallAgreesWithTheBruteForce) {
  const Position p = filledWall();
  const Solver solver(p.layout);
  const BruteForce brute(p.layout, p.painter, p.painted);
  for (std::size_t i = 0; i < brute.size(); ++i)
    ASSERT_EQ(solver.canFinish(brute.painter(i), brute.painted(i)), brute.good(i))
        << picture(p.layout, brute.painter(i), brute.painted(i));
  EXPECT_EQ(static_cast<int>(solver.solve(p.painter, p.painted).moves.size()), brute.shortest());

  const std::optional<DeadEnd> dead = solver.findDeadEnd(p.painter, p.painted);
  ASSERT_EQ(dead.has_value(), brute.hasDeadEnd());
  if (dead) {
    GridCell painter = p.painter;
    const GridBits painted = replay(p.layout, painter, p.painted, dead->moves);
    const int found = brute.find(painter, painted);
    ASSERT_GE(found, 0);
    EXPECT_FALSE(brute.good(static_cast<std::size_t>(found)));
  }
}

TEST(SolverWall, SettlesForTheBestFoundWhenTheSearchLimitIsReached) {
  const Position p = openWall();
  const Solver solver(p.layout);
  ASSERT_TRUE(solver.canFinish(p.painter, p.painted));
  SolveOptions limit;
  limit.maxExpandedStates = 500;
  const SolveResult result = solver.solve(p.painter, p.painted, limit);
  ASSERT_TRUE(result.solved);
  EXPECT_FALSE(result.optimal);
  // The exact phase gets the limit, the phase that looks for a shorter solution half as much.
  EXPECT_LE(result.expandedStates, limit.maxExpandedStates + limit.maxExpandedStates / 2 + 1);
  GridCell painter = p.painter;
  EXPECT_TRUE(p.layout.freeCells().isSubsetOf(replay(p.layout, painter, p.painted, result.moves)));
}

// ---- helpers -------------------------------------------------------------------------------------

TEST(SolverHelpers, ReachableStopsAndCoverableCells) {
  // The top row is a trap: once there, the painter only slides between its two ends.
  const Position p = positionOf({
      "....",
      "#P.#",
  });
  const Solver solver(p.layout);
  const GridLayout& l = p.layout;
  EXPECT_EQ(l.render(std::nullopt, solver.reachableStops(p.painter)),
            "++++\n"
            "#++#\n");
  EXPECT_EQ(l.render(std::nullopt, solver.reachableStops({0, 1})),
            "+..+\n"
            "#..#\n");
  EXPECT_EQ(l.render(std::nullopt, solver.coverableCells({3, 1})),
            "++++\n"
            "#..#\n");
  EXPECT_EQ(solver.coverableCells(p.painter), l.freeCells());
  EXPECT_FALSE(solver.reachableStopsStronglyConnected(p.painter));
  EXPECT_TRUE(solver.reachableStopsStronglyConnected({0, 1}));
  EXPECT_EQ(solver.stopAfter(p.painter, RIGHT), (GridCell{2, 0}));
  EXPECT_EQ(solver.stopAfter(p.painter, UP), (GridCell{1, 1}));
  EXPECT_EQ(solver.stopAfter(p.painter, LEFT), std::nullopt);
  EXPECT_EQ(solver.stopAfter(p.painter, UNKNOWN), std::nullopt);
  EXPECT_THROW((void)solver.canFinish({4, 0}, p.painted), std::invalid_argument);
}

TEST(SolverHelpers, DeadEndNamesTheCellsItStrands) {
  const Position p = positionOf({
      "....",
      "#P.#",
  });
  const Solver solver(p.layout);
  const std::optional<DeadEnd> dead = solver.findDeadEnd(p.painter);
  ASSERT_TRUE(dead);
  EXPECT_EQ(dead->moves, (std::vector<MOVE_SIDE>{UP, RIGHT}));
  EXPECT_EQ(dead->painter, (GridCell{3, 1}));
  EXPECT_EQ(p.layout.render(std::nullopt, dead->stranded),
            "....\n"
            "#.+#\n");

  // A wall that cannot be finished at all is its own dead end.
  const Position open = positionOf({"...", "...", "P.."});
  const std::optional<DeadEnd> start = Solver(open.layout).findDeadEnd(open.painter);
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->moves.empty());
  EXPECT_TRUE(start->stranded.test(open.layout.index({1, 1})));
}

}  // namespace
}  // namespace game
