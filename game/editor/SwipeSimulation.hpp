#pragma once
// How hard a wall feels, beside its minimal moves: two simple players try it many times and
// we count how often each finishes within a budget of moves.
//
//  - The random swiper takes, at every turn, one of the slides that move the painter, each
//    equally likely (a swipe into a fixture or the edge is not a move and is not counted).
//  - The greedy swiper always takes the slide that paints the most cells not yet painted;
//    among equal slides (also when none paints anything new) it picks one at random.
//
// The budget depends only on the board's size (budgetFor), so a plain wall and a filled wall
// of one size folder are held to the same number of moves: a wall with less to paint that
// the swipers finish sooner is easier by this measure, whatever its minimal moves. A lower
// finish rate is a harder wall.
//
// Callers may rely on: the result depends only on the layout, the start, the number of runs,
// the budget and the seed (the generator is our own, so every machine gets the same
// figures); run k of a measure plays the same game whatever the number of runs. The start
// cell is painted before the first move, as in play. A position that cannot be finished
// simply never finishes; nothing throws for a start on the board (a start off the board
// throws std::invalid_argument, as the solver does).

#include <cstdint>
#include <optional>
#include <vector>

#include "game/puzzle/GridBits.hpp"
#include "game/puzzle/GridCell.hpp"
#include "game/puzzle/GridLayout.hpp"

namespace game {

// The defaults are the figures the wall check reports, the generator ranks by and the wall
// editor shows.
struct SwipeTrial {
  int runs = 100;  // games per swiper
  std::uint64_t seed = 1;
  int budget = 0;  // moves allowed; 0 takes budgetFor(width, height)
};

struct SwipeOdds {
  int budget = 0;
  int runs = 0;
  int randomFinished = 0;  // random swiper's games finished within the budget
  int greedyFinished = 0;  // greedy swiper's

  double randomRate() const { return runs > 0 ? static_cast<double>(randomFinished) / runs : 0.0; }
  double greedyRate() const { return runs > 0 ? static_cast<double>(greedyFinished) / runs : 0.0; }
};

class SwipeSimulation {
 public:
  explicit SwipeSimulation(const GridLayout& layout);

  // The moves a swiper may spend on a width x height wall: the square of its cells over
  // twenty, rounded up (13 on 4 x 4, 20 on 4 x 5, 500 on 10 x 10). A random walk needs about
  // the square of the cells to cover a board; a twentieth of that leaves finish rates that
  // still tell walls apart on every size the game ships. The same for every wall of a size.
  static int budgetFor(int width, int height) {
    const int cells = width * height;
    return (cells * cells + 19) / 20;
  }

  // Both swipers, `trial.runs` games each.
  SwipeOdds measure(GridCell start, const SwipeTrial& trial) const;

  // One game of each swiper: the moves it needed, or nullopt when the budget ran out first.
  // `game` picks the game (the same number gives the same game).
  std::optional<int> playRandom(GridCell start, std::uint64_t seed, std::uint64_t game, int budget) const;
  std::optional<int> playGreedy(GridCell start, std::uint64_t seed, std::uint64_t game, int budget) const;

  // The most cells one slide paints among the slides the painter can ever make from
  // `start` (the slides from every cell it can stop on).
  int longestSlide(GridCell start) const;
  // A sweep-like wall: some slide the painter can make paints a third of its free cells or
  // more, so a few big sweeps do most of the work.
  bool sweepLike(GridCell start) const;

 private:
  template <bool Greedy>
  std::optional<int> play(GridCell start, std::uint64_t seed, std::uint64_t game, int budget) const;
  int checkedIndex(GridCell cell) const;

  GridLayout layout_;
  GridBits free_;
  std::vector<std::int16_t> target_;  // per cell * 4 + side: where the slide stops, -1 when it cannot move
  std::vector<GridBits> seg_;         // per cell * 4 + side: the cells it paints
};

}  // namespace game
