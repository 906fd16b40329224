/*
 * Plays many simulated games on one wall to measure how often careless swiping finishes it. The
 * constructor works out each slide once, and the games then only look up where a swipe stops and
 * which cells it crosses. measure() runs a random and a greedy game per round through play() and
 * adds up the results. longestSlide() and sweepLike() read the same tables to judge how much of
 * the wall one slide can cover.
 */
#include "game/editor/SwipeSimulation.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/puzzle/MoveSide.hpp"
#include "game/puzzle/SlideRule.hpp"
#include "game/puzzle/Solver.hpp"

namespace game {

namespace {

// Scrambles a value so that neighbouring seeds and game numbers give unrelated states; it relies
// on unsigned overflow wrapping round.
std::uint64_t splitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A small generator of our own (xorshift64*), so the figures are the same on every machine
// and with every standard library.
class Dice {
 public:
  // The lowest bit is forced on because a xorshift state of zero would stay zero for good.
  explicit Dice(std::uint64_t seed) : state_(splitMix(seed) | 1u) {}
  // 0 ... n - 1, for n from 1 to 4.
  int below(int n) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // Scales the top 32 bits to the range instead of taking a remainder: for n = 3, a value three
    // quarters of the way up gives 2.25, cut to 2.
    return static_cast<int>(((r >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }

 private:
  std::uint64_t state_;
};

}  // namespace

// Fills both tables at slot cell * 4 + direction, in the order of allMoveSides. A target of -1
// marks a direction in which the painter cannot move, and its segment stays empty.
SwipeSimulation::SwipeSimulation(const GridLayout& layout) : layout_(layout), free_(layout.freeCells()) {
  const int cells = layout_.cellCount();
  target_.assign(static_cast<std::size_t>(cells * 4), -1);
  seg_.assign(static_cast<std::size_t>(cells * 4), GridBits{});
  for (int i = 0; i < cells; ++i) {
    const GridCell from = layout_.cellAt(i);
    for (int d = 0; d < 4; ++d) {
      const SlidePath path = slide(layout_, from, allMoveSides[d]);
      if (!path.moved()) continue;
      GridBits& segment = seg_[static_cast<std::size_t>(i * 4 + d)];
      for (const GridCell c : path.crossed) segment.set(layout_.index(c));
      target_[static_cast<std::size_t>(i * 4 + d)] = static_cast<std::int16_t>(layout_.index(path.stop));
    }
  }
}

int SwipeSimulation::checkedIndex(GridCell cell) const {
  if (!layout_.contains(cell))
    throw std::invalid_argument("SwipeSimulation: start (" + std::to_string(cell.x) + ", " + std::to_string(cell.z) +
                                ") is off the " + std::to_string(layout_.width()) + " x " +
                                std::to_string(layout_.height()) + " board");
  return layout_.index(cell);
}

// Plays one game and returns the number of moves that finished it, or nullopt when the budget runs
// out or no move exists. Whichever way it ends, painted receives the number of free cells covered,
// the start included.
template <bool Greedy>
std::optional<int> SwipeSimulation::play(GridCell start, std::uint64_t seed, std::uint64_t game, int budget,
                                         int* painted) const {
  int cell = checkedIndex(start);
  GridBits need = free_;
  need.reset(cell);
  const auto result = [&](std::optional<int> moves) {
    if (painted) *painted = free_.count() - need.count();
    return moves;
  };
  if (need.none()) return result(0);
  // Each game has a stream of its own, so game k is the same game however many are played.
  Dice dice(splitMix(seed) ^ splitMix(game * 2 + (Greedy ? 1 : 0)));
  for (int move = 1; move <= budget; ++move) {
    int options[4];
    int count = 0;
    int best = -1;
    for (int d = 0; d < 4; ++d) {
      const auto e = static_cast<std::size_t>(cell * 4 + d);
      if (target_[e] < 0) continue;
      if (Greedy) {
        const int gain = (seg_[e] & need).count();
        // Keeps every direction that ties for the most new cells: gains of 2, 0, 3 and 3 leave the
        // last two. As best starts at -1, slides that gain nothing still qualify when there is no
        // better one.
        if (gain < best) continue;
        if (gain > best) count = 0, best = gain;
      }
      options[count++] = d;
    }
    if (count == 0) return result(std::nullopt);  // boxed in: a one-cell pocket with free cells left
    // The dice are rolled only for a real choice; rolling for a single option too would shift the
    // stream and change every later pick of the game.
    const int d = options[count > 1 ? dice.below(count) : 0];
    const auto e = static_cast<std::size_t>(cell * 4 + d);
    need = need.minus(seg_[e]);
    cell = target_[e];
    if (need.none()) return result(move);
  }
  return result(std::nullopt);
}

std::optional<int> SwipeSimulation::playRandom(GridCell start, std::uint64_t seed, std::uint64_t game, int budget,
                                               int* painted) const {
  return play<false>(start, seed, game, budget, painted);
}

std::optional<int> SwipeSimulation::playGreedy(GridCell start, std::uint64_t seed, std::uint64_t game, int budget,
                                               int* painted) const {
  return play<true>(start, seed, game, budget, painted);
}

SwipeOdds SwipeSimulation::measure(GridCell start, const SwipeTrial& trial) const {
  SwipeOdds odds;
  odds.runs = trial.runs > 0 ? trial.runs : 0;
  odds.budget = trial.budget > 0 ? trial.budget : budgetFor(layout_.width(), layout_.height());
  // Called only for its exception, so a start off the board is refused even when no games are
  // asked for.
  checkedIndex(start);
  int minimal = trial.minimalMoves;
  if (minimal <= 0) {
    const Solver solver(layout_);
    // A wall for which the solver gives no count goes on with a minimum of 0.
    minimal = solver.minimalMoveCount(start, solver.startPainted(start)).value_or(0);
  }
  odds.randomBudget = carelessBudget(minimal);
  long long painted = 0;  // over all games, so the mean is one exact division
  for (int k = 0; k < odds.runs; ++k) {
    const auto game = static_cast<std::uint64_t>(k);
    int cells = 0;
    if (play<false>(start, trial.seed, game, odds.randomBudget, &cells)) ++odds.randomFinished;
    painted += cells;
    if (play<true>(start, trial.seed, game, odds.budget, nullptr)) ++odds.greedyFinished;
  }
  const long long possible = static_cast<long long>(free_.count()) * odds.runs;
  if (odds.runs > 0)
    odds.randomPainted = possible > 0 ? static_cast<double>(painted) / static_cast<double>(possible) : 1.0;
  return odds;
}

// Returns the most cells crossed by a single slide from the start or from any stop reachable from
// it, or 0 if the painter cannot move.
int SwipeSimulation::longestSlide(GridCell start) const {
  // Every stop the painter can reach, breadth first.
  const int cells = layout_.cellCount();
  std::vector<char> seen(static_cast<std::size_t>(cells), 0);
  std::vector<int> queue{checkedIndex(start)};
  seen[static_cast<std::size_t>(queue.front())] = 1;
  int longest = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (int d = 0; d < 4; ++d) {
      const auto e = static_cast<std::size_t>(queue[head] * 4 + d);
      const int t = target_[e];
      if (t < 0) continue;
      longest = std::max(longest, seg_[e].count());
      if (!seen[static_cast<std::size_t>(t)]) {
        seen[static_cast<std::size_t>(t)] = 1;
        queue.push_back(t);
      }
    }
  }
  return longest;
}

// True when one slide crosses at least a third of the free cells. Multiplying avoids rounding:
// with 20 free cells, 7 crossed pass (21) and 6 do not (18).
bool SwipeSimulation::sweepLike(GridCell start) const { return 3 * longestSlide(start) >= free_.count(); }

}  // namespace game
