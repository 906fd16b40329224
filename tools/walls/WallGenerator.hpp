#pragma once
// Generates the templates of one wall size, its plain folder and its filled folder together:
// random fixtures laid out like a house front (a door on the bottom row, windows in storeys,
// a few decorations in one accent colour) and a random start cell, then repaired by a small
// local search (a blocker on or beside a cell the painter can never reach, a fixture moved
// or taken off, another start) until the solver finds every free cell paintable and no dead
// end anywhere: whatever the player does, the wall can still be finished. A layout the
// repair cannot save is thrown away, and so is one whose fixtures repeat another wall's of
// this size, turned or mirrored, in either folder (so no two walls are the same puzzle).
//
// Every kept wall is measured: its minimal moves, how much of it the random swiper paints
// in twice those moves, and how often the greedy swiper finishes it within the size's budget
// (SwipeSimulation's standard trial: the figures the wall check reports). Then each folder's
// twelve names are filled:
//  - the names the fixed levels play get the wall whose minimal moves come closest to the
//    difficulty curve's aim for them (at most easyMoveLimit for the first levels);
//  - the other names among "1" to "7", the ones generated houses pick from, get the
//    best-playing walls left: the best score, never a sweep-like wall (SwipeSimulation);
//  - "8" to "12" get the next best;
//  - then freely chosen walls are traded for others until the filled folder is harder than
//    the plain one by every measure: more minimal moves on average, less painted by the
//    random swiper and a lower finish rate of the greedy one.
//
// Deterministic: one seed gives the same walls on every machine (engine::Rng), and each
// size draws from its own streams, so regenerating one size changes no other.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FixtureCatalog.hpp"
#include "WallDesign.hpp"
#include "game/editor/SwipeSimulation.hpp"
#include "game/puzzle/HouseDraws.hpp"

namespace engine {
class Rng;
}

namespace walls {

// A template name the fixed levels play, and what they ask of its wall.
struct FixedName {
  std::string name;
  int targetMoves = 0;  // the minimal moves to come closest to
  int maxMoves = 0;     // the most it may need; 0 for no limit
};

struct FolderPlan {
  int height = 4;
  int width = 4;
  bool filled = false;
  // In the order the levels first play them.
  std::vector<FixedName> fixedNames;

  // "4x5" or "4x5/filled".
  std::string label() const;
  const FixedName* fixed(const std::string& name) const;
};

struct GeneratedWall {
  std::string name;  // "1" ... "12"
  WallDesign design;
  int minimalMoves = 0;
  int randomPainted = 0;  // per cent of the free cells, the mean of swipeRuns games
  int greedyFinished = 0;
  bool sweepLike = false;
  double score = 0.0;
};

class WallGenerator {
 public:
  static constexpr int templatesPerFolder = 12;
  // Generated houses pick from the first seven names of a folder: all but the last five.
  static constexpr int pickedByHouses = 7;
  static_assert(pickedByHouses == templatesPerFolder - game::HouseDraws::neverDrawn);
  // "A handful of moves": the most a wall of the first levels may need.
  static constexpr int easyMoveLimit = 5;
  // The most of a wall's cells its fixtures may cover.
  static constexpr double maxPlainShare = 0.28;
  static constexpr double maxFilledShare = 0.45;
  // How much harder a filled folder must be than its plain one, on average: in minimal
  // moves, in the share of the wall the random swiper paints (per cent) and in the share
  // of games the greedy swiper finishes.
  static constexpr double harderMoves = 0.5;
  static constexpr double harderPainted = 3.0;
  static constexpr double harderRate = 0.03;
  // The swipers' games per wall (SwipeTrial's standard ones, as the wall check plays them).
  static constexpr int swipeRuns = game::SwipeTrial{}.runs;

  // Doors stand on the bottom row, windows above it, decorations anywhere.
  static bool allowedAt(const FixtureKind& kind, int z);

  WallGenerator(const FixtureCatalog& catalog, std::uint64_t seed) : catalog_(catalog), seed_(seed) {}

  struct SizeWalls {
    std::vector<GeneratedWall> plain;   // named "1" to "12"
    std::vector<GeneratedWall> filled;  // named "1" to "12"
  };
  // Both folders of one size, or nullopt with the reason.
  std::optional<SizeWalls> generate(const FolderPlan& plain, const FolderPlan& filled, std::string& error) const;

 private:
  struct Candidate {
    WallDesign design;
    int moves = 0;
    int randomPainted = 0;
    int greedyFinished = 0;
    bool sweepLike = false;
    double score = 0.0;
  };

  // One candidate before the solver has seen it.
  WallDesign layOut(engine::Rng& rng, const FolderPlan& plan) const;
  // Repairs a laid-out wall, picks its start and measures it; nullopt when it cannot be
  // made playable or its shortest solution takes too long to prove.
  std::optional<Candidate> evaluate(engine::Rng& rng, const FolderPlan& plan, WallDesign design) const;
  // How good a wall looks and plays for its folder; higher is better.
  double score(const FolderPlan& plan, const Candidate& c) const;
  // Walls without a dead end for one folder, none sharing a fixture pattern with `seen`
  // (which takes theirs).
  std::vector<Candidate> pool(const FolderPlan& plan, std::set<std::string>& seen) const;
  // Names the folder's walls from its pool (see the header comment); false with `error`
  // when a name finds no wall.
  bool nameWalls(const FolderPlan& plan, const std::vector<Candidate>& pool, std::vector<int>& picks,
                 std::string& error) const;

  const FixtureCatalog& catalog_;
  std::uint64_t seed_;
};

}  // namespace walls
