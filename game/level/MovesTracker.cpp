/*
 * Keeps moves, best and flags for each wall and turns them into log lines, level totals and a
 * stored best. Changes go through at(), so a bad index has no effect. finish() closes a wall to
 * further moves and skip marks.
 */
#include "game/level/MovesTracker.hpp"

#include "engine/platform/Prefs.hpp"

namespace game {

MovesTracker::Wall* MovesTracker::at(int index) {
  if (index < 0 || index >= wallCount()) return nullptr;
  return &walls_[static_cast<std::size_t>(index)];
}

// Unlike countMove() and markSkipped(), this still changes a finished wall.
void MovesTracker::setBest(int index, std::optional<int> best) {
  if (Wall* w = at(index)) w->best = best;
}

void MovesTracker::countMove(int index) {
  if (Wall* w = at(index); w && !w->finished) ++w->moves;
}

void MovesTracker::markSkipped(int index) {
  if (Wall* w = at(index); w && !w->finished) w->skipped = true;
}

std::string MovesTracker::finish(int index) {
  Wall* w = at(index);
  if (!w || w->finished) return "";
  w->finished = true;
  return wallLine(index, wallCount(), *w);
}

int MovesTracker::moves() const {
  int total = 0;
  for (const Wall& w : walls_)
    if (!w.skipped) total += w.moves;
  return total;
}

std::optional<int> MovesTracker::best() const {
  int total = 0;
  bool any = false;
  for (const Wall& w : walls_) {
    if (w.skipped) continue;
    // Bests 6, 5 and 7 with the fourth wall skipped give 18; one unknown among the three gives
    // nullopt, since a partial sum would read too low.
    if (!w.best) return std::nullopt;
    total += *w.best;
    any = true;
  }
  if (!any) return std::nullopt;
  return total;
}

int MovesTracker::skippedWalls() const {
  int n = 0;
  for (const Wall& w : walls_) n += w.skipped ? 1 : 0;
  return n;
}

std::string MovesTracker::wallLine(int index, int count, const Wall& wall) {
  std::string line = "wall " + std::to_string(index + 1) + "/" + std::to_string(count) + ": ";
  line +=
      wall.skipped ? "skipped after " + std::to_string(wall.moves) + " moves" : std::to_string(wall.moves) + " moves";
  line += ", best " + (wall.best ? std::to_string(*wall.best) : std::string("unknown"));
  return line;
}

std::string MovesTracker::bestKey(int level) { return "best_moves_" + std::to_string(level); }

std::optional<int> MovesTracker::storedBest(int level) {
  // 0 stands for nothing stored, which is why remember() refuses counts of 0 or less.
  const int stored = engine::Prefs::getInt(bestKey(level), 0);
  if (stored <= 0) return std::nullopt;
  return stored;
}

bool MovesTracker::remember(int level, int moves) {
  if (moves <= 0) return false;
  const std::optional<int> stored = storedBest(level);
  // With 20 stored, 18 is written and returns true, while 20 changes nothing; with none stored, 18
  // is written and returns false.
  if (stored && moves >= *stored) return false;
  engine::Prefs::setInt(bestKey(level), moves);
  return stored.has_value();
}

}  // namespace game
