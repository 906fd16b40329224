#pragma once
// Generates the templates of one size folder: random fixtures laid out like a house front
// (a door on the bottom row, windows in storeys, a few decorations in one accent colour) and
// a random start cell, then repaired by a small local search (a blocker on or beside a cell
// the painter can never reach, a fixture moved or taken off, another start) until the
// solver finds every free cell paintable and no dead end anywhere: whatever the player does,
// the wall can still be finished. A layout the repair cannot save is thrown away. The kept
// walls are ranked and named "1" to "12", best first; the names the fixed first levels use
// get the easiest walls (fewest moves).
//
// Deterministic: one seed gives the same walls on every machine (engine::Rng), and each
// folder draws from its own stream, so regenerating one folder changes no other.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FixtureCatalog.hpp"
#include "WallDesign.hpp"

namespace engine {
class Rng;
}

namespace walls {

struct FolderPlan {
  int height = 4;
  int width = 4;
  bool filled = false;
  // Template names of this folder that the first levels play, in the order they are
  // played: these get the easiest walls, the very easiest first.
  std::vector<std::string> easyNames;
  // When set, the folder's mean minimal moves must exceed it by at least harderMargin (a
  // filled folder against its plain one).
  std::optional<double> harderThan;

  // "4x5" or "4x5/filled".
  std::string label() const;
};

struct GeneratedWall {
  std::string name;  // "1" ... "12"
  WallDesign design;
  int minimalMoves = 0;
  double score = 0.0;
};

class WallGenerator {
 public:
  static constexpr int templatesPerFolder = 12;
  // "A handful of moves": the most an easy wall may need.
  static constexpr int easyMoveLimit = 5;
  // The most of a wall's cells its fixtures may cover.
  static constexpr double maxPlainShare = 0.28;
  static constexpr double maxFilledShare = 0.45;
  static constexpr double harderMargin = 0.5;

  // Doors stand on the bottom row, windows above it, decorations anywhere.
  static bool allowedAt(const FixtureKind& kind, int z);

  WallGenerator(const FixtureCatalog& catalog, std::uint64_t seed) : catalog_(catalog), seed_(seed) {}

  // The folder's walls named "1" to "12", or nullopt with the reason.
  std::optional<std::vector<GeneratedWall>> generate(const FolderPlan& plan, std::string& error) const;

 private:
  // One candidate before the solver has seen it.
  WallDesign layOut(engine::Rng& rng, const FolderPlan& plan) const;

  struct Candidate {
    WallDesign design;
    int moves;
    double score;
  };
  // Repairs a laid-out wall and picks its start; nullopt when it cannot be made playable or
  // its shortest solution takes too long to prove.
  std::optional<Candidate> evaluate(engine::Rng& rng, const FolderPlan& plan, WallDesign design) const;
  // How good a wall looks and plays for its folder; higher is better.
  double score(const FolderPlan& plan, const WallDesign& design, int moves) const;

  const FixtureCatalog& catalog_;
  std::uint64_t seed_;
};

}  // namespace walls
