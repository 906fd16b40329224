/*
 * Answers from a constant table, with -1 or 8 giving nullopt; coins and text are separate
 * literals, so a changed amount needs both edited.
 */
#include "game/rewards/PrizeTable.hpp"

namespace game {

std::optional<PrizeTable::Prize> PrizeTable::at(int index) {
  static constexpr Prize prizes[segments] = {
      {0.02f, "0.02$ RECEIVED"}, {0.06f, "0.06$ RECEIVED"}, {0.02f, "0.02$ RECEIVED"}, {0.3f, "0.3$ RECEIVED"},
      {0.8f, "0.8$ RECEIVED"},   {0.1f, "0.1$ RECEIVED"},   {0.05f, "0.05$ RECEIVED"}, {0.03f, "0.03$ RECEIVED"},
  };
  if (index < 0 || index >= segments) return std::nullopt;
  return prizes[index];
}

}  // namespace game
