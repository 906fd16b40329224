// The autoplay in the real game, headless: it finishes every wall in the fewest moves that
// can paint it, counted as the drags it sends, against the solver's proven minimum of the
// wall read from its template.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameplayHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "game/puzzle/WallLayout.hpp"

using e2e::Game;

namespace {

class AutoplayPlay : public e2e::PlayTest {};

struct WallPlayed {
  std::string path;
  int moves = 0;
  std::optional<int> boardsBest;  // the board's own minimalMoves, which the level counts against
};

// Lets the autoplay play `levels` levels from the stored one and counts the drags it sends
// for each wall, in the order the walls are finished.
std::vector<WallPlayed> playAndCount(Game& g, int levels) {
  g.load();
  auto* autoplay = game::Autoplay::install(*g.input, levels);
  std::vector<WallPlayed> played;
  engine::Ref<game::GameplayController> scene;  // the level being counted
  std::size_t finished = 0;
  int movesBefore = 0;
  for (int f = 0; f < 60 * 60 * 20 && !g.runtime->quitRequested(); ++f) {
    g.step();
    auto* gc = engine::findObjectOfType<game::GameplayController>();
    if (!gc || !gc->house) continue;
    if (scene.get() != gc) {
      scene = gc;
      finished = 0;
      movesBefore = autoplay->movesSent();
    }
    while (finished < gc->house->walls.size() && gc->house->walls[finished]->isFullyPainted) {
      played.push_back({gc->wallPaths.at(finished), autoplay->movesSent() - movesBefore,
                        gc->house->walls[finished]->board->minimalMoves()});
      movesBefore = autoplay->movesSent();
      ++finished;
    }
  }
  EXPECT_TRUE(g.runtime->quitRequested()) << "the autoplay stopped after " << autoplay->levelsPlayed() << " levels";
  EXPECT_EQ(autoplay->levelsPlayed(), levels);
  return played;
}

// The fewest moves that paint the wall, from its template: the solver's exact search.
int minimalMovesOf(const std::string& path) {
  const engine::Prefab* prefab = engine::Resources::load(path);
  EXPECT_NE(prefab, nullptr) << path;
  if (!prefab) return -1;
  std::string error;
  const auto layout = game::WallLayout::fromTemplate(*prefab, error);
  EXPECT_TRUE(layout && layout->grid() && layout->startCell()) << path << ": " << error;
  if (!layout || !layout->grid() || !layout->startCell()) return -1;
  const game::Solver solver(*layout->grid());
  return solver.minimalMoveCount(*layout->startCell(), solver.startPainted(*layout->startCell())).value_or(-1);
}

void expectMinimal(const std::vector<WallPlayed>& played) {
  for (const WallPlayed& w : played) {
    const int best = minimalMovesOf(w.path);
    EXPECT_EQ(w.moves, best) << w.path << ": the autoplay sent " << w.moves << " moves, the best is " << best;
    EXPECT_EQ(w.boardsBest, best) << w.path << ": the board's minimal moves";
  }
}

TEST_F(AutoplayPlay, EveryWallOfTheFixedLevelsInItsMinimalMoves) {
  Game g(data.path(), 7, engine::AdFill::Never);
  engine::LogCapture log;
  const auto played = playAndCount(g, 11);
  ASSERT_EQ(played.size(), 44u);
  for (std::size_t i = 0; i < played.size(); ++i)
    EXPECT_EQ(played[i].path, game::WallCatalogue::fixedTable()[i / 4][i % 4])
        << "wall " << i % 4 + 1 << " of level " << i / 4 + 1;
  expectMinimal(played);

  // The game's own count of the player's moves, as it logs each finished wall: the same
  // figures, "wall N/4: M moves, best B" with M the best.
  std::vector<std::string> lines;
  for (const std::string& line : engine::Log::captured())
    if (const auto at = line.find("wall "); at != std::string::npos && line.find(" moves, best ") != std::string::npos)
      lines.push_back(line.substr(at));
  ASSERT_EQ(lines.size(), 44u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int best = minimalMovesOf(played[i].path);
    EXPECT_EQ(lines[i], "wall " + std::to_string(i % 4 + 1) + "/4: " + std::to_string(best) + " moves, best " +
                            std::to_string(best))
        << played[i].path;
  }
}

// Large walls where a search that stops early settles for a longer way, even asked again
// before every move (28, 27, 36 and 37 moves instead of 27, 26, 33 and 33): a catalogue
// house of four.
TEST_F(AutoplayPlay, LargeWallsInTheirMinimalMovesToo) {
  Game g(data.path(), 7, engine::AdFill::Never);
  game::RemoteConfig doc;
  doc.game_settings.levels_from_launchcer = R"({"houses":[{"level":1,"walls":["Walls/10x10/1","Walls/10x9/12",)"
                                            R"("Walls/10x10/filled/4","Walls/10x9/filled/5"]}]})";
  game::Pluvo::setRemoteConfig(doc);
  const auto played = playAndCount(g, 1);
  ASSERT_EQ(played.size(), 4u);
  expectMinimal(played);
}

}  // namespace
