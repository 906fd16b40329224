#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// A swipe direction on a wall. RIGHT and LEFT move along the row (column + 1 / column - 1),
// UP and DOWN move along the column (row + 1 / row - 1); row 0 is the bottom of the wall.
// The numbers are part of the board's events and of stored move lists: never renumber.
enum MOVE_SIDE : std::int32_t { UNKNOWN = 0, RIGHT = 1, LEFT = 2, UP = 3, DOWN = 4 };

// The four real directions, in enum order; handy for loops over moves.
inline constexpr MOVE_SIDE allMoveSides[4] = {RIGHT, LEFT, UP, DOWN};

// Column change of one step toward `side`; 0 for UNKNOWN.
constexpr int moveStepX(MOVE_SIDE side) noexcept { return side == RIGHT ? 1 : side == LEFT ? -1 : 0; }

// Row change of one step toward `side`; 0 for UNKNOWN.
constexpr int moveStepZ(MOVE_SIDE side) noexcept { return side == UP ? 1 : side == DOWN ? -1 : 0; }

// Degrees about the painter's local vertical axis that the roller turns to while it travels
// toward `side`. UNKNOWN has no facing of its own; it gives 0, the rest pose.
constexpr float rollerFacingAngle(MOVE_SIDE side) noexcept {
  switch (side) {
    case RIGHT: return 0.0f;
    case LEFT: return 180.0f;
    case UP: return -90.0f;
    case DOWN: return 90.0f;
    case UNKNOWN: break;
  }
  return 0.0f;
}

constexpr MOVE_SIDE oppositeSide(MOVE_SIDE side) noexcept {
  switch (side) {
    case RIGHT: return LEFT;
    case LEFT: return RIGHT;
    case UP: return DOWN;
    case DOWN: return UP;
    case UNKNOWN: break;
  }
  return UNKNOWN;
}

constexpr bool isHorizontal(MOVE_SIDE side) noexcept { return side == RIGHT || side == LEFT; }

// The enumerator's own name, for logs and tool output.
constexpr std::string_view moveSideName(MOVE_SIDE side) noexcept {
  switch (side) {
    case RIGHT: return "RIGHT";
    case LEFT: return "LEFT";
    case UP: return "UP";
    case DOWN: return "DOWN";
    case UNKNOWN: break;
  }
  return "UNKNOWN";
}

}  // namespace game
