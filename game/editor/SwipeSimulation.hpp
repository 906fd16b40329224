#pragma once
// How hard a wall feels, beside its minimal moves: two simple players try it many times.
//
//  - The random swiper takes, at every turn, one of the slides that move the painter, each
//    equally likely (a swipe into a fixture or the edge is not a move and is not counted).
//    It stands for a careless player, and is given twice the wall's minimal moves: the
//    figure is the share of the wall it has painted by then (a game it finishes counts in
//    full). The budget follows the wall's own best, so the figure means the same on every
//    size: a careless player who spends twice what the wall needs gets this far. A lower
//    share is a harder wall.
//  - The greedy swiper always takes the slide that paints the most cells not yet painted;
//    among equal slides (also when none paints anything new) it picks one at random. It is
//    held to a budget that depends only on the board's size (budgetFor), the same for a
//    plain and a filled wall of one size folder, and counted by the games it finishes: a
//    lower finish rate is a harder wall.
//
// Callers may rely on: the result depends only on the layout, the start, the number of runs,
// the budgets and the seed (the generator is our own, so every machine gets the same
// figures); run k of a measure plays the same game whatever the number of runs or the
// budget (a smaller budget stops the same game sooner). The start cell is painted before the
// first move, as in play. A position that cannot be finished simply never finishes; nothing
// throws for a start on the board (a start off the board throws std::invalid_argument, as
// the solver does).

#include <cstdint>
#include <optional>
#include <vector>

#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"

namespace game {

// The defaults are the figures the wall check reports, the generator ranks by and the wall
// editor shows (with the wall's minimal moves given or found).
struct SwipeTrial {
  int runs = 100;  // games per swiper
  std::uint64_t seed = 1;
  int budget = 0;  // the greedy swiper's moves; 0 takes budgetFor(width, height)
  // The wall's minimal moves from the start, which set the random swiper's budget; 0 has
  // the solver find them (its exact search, a few milliseconds at most on a shipped wall).
  int minimalMoves = 0;
};

struct SwipeOdds {
  int budget = 0;        // the greedy swiper's moves
  int randomBudget = 0;  // the random swiper's: carelessBudget of the minimal moves
  int runs = 0;
  // The random swiper's mean share of the free cells painted within randomBudget, 0 to 1
  // (the start cell counts; a finished game counts 1).
  double randomPainted = 0.0;
  int randomFinished = 0;  // random swiper's games finished within randomBudget
  int greedyFinished = 0;  // greedy swiper's games finished within budget

  double randomRate() const { return runs > 0 ? static_cast<double>(randomFinished) / runs : 0.0; }
  double greedyRate() const { return runs > 0 ? static_cast<double>(greedyFinished) / runs : 0.0; }
  // randomPainted in whole per cent, as the report and the editor show it.
  int randomPaintedPercent() const { return static_cast<int>(randomPainted * 100.0 + 0.5); }
};

class SwipeSimulation {
 public:
  explicit SwipeSimulation(const GridLayout& layout);

  // The moves the greedy swiper may spend on a width x height wall: the square of its cells
  // over twenty, rounded up (13 on 4 x 4, 20 on 4 x 5, 500 on 10 x 10). The same for every
  // wall of a size.
  static int budgetFor(int width, int height) {
    const int cells = width * height;
    return (cells * cells + 19) / 20;
  }
  // The moves the random swiper may spend on a wall of `minimalMoves`: twice that.
  static int carelessBudget(int minimalMoves) { return 2 * minimalMoves; }

  // Both swipers, `trial.runs` games each.
  SwipeOdds measure(GridCell start, const SwipeTrial& trial) const;

  // One game of each swiper: the moves it needed, or nullopt when the budget ran out first.
  // `game` picks the game (the same number gives the same game). `painted`, when given, is
  // set to the free cells painted when the game ended.
  std::optional<int> playRandom(GridCell start, std::uint64_t seed, std::uint64_t game, int budget,
                                int* painted = nullptr) const;
  std::optional<int> playGreedy(GridCell start, std::uint64_t seed, std::uint64_t game, int budget,
                                int* painted = nullptr) const;

  // The most cells one slide paints among the slides the painter can ever make from
  // `start` (the slides from every cell it can stop on).
  int longestSlide(GridCell start) const;
  // A sweep-like wall: some slide the painter can make paints a third of its free cells or
  // more, so a few big sweeps do most of the work.
  bool sweepLike(GridCell start) const;

 private:
  template <bool Greedy>
  std::optional<int> play(GridCell start, std::uint64_t seed, std::uint64_t game, int budget, int* painted) const;
  int checkedIndex(GridCell cell) const;

  GridLayout layout_;
  GridBits free_;
  std::vector<std::int16_t> target_;  // per cell * 4 + side: where the slide stops, -1 when it cannot move
  std::vector<GridBits> seg_;         // per cell * 4 + side: the cells it paints
};

}  // namespace game
