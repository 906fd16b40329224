/*
 * Once prepare has run, each update checks for completion and then reads either touches or mouse
 * and keys. Presses, drags and releases pass through touch_begin, touch_moved and touch_end to
 * swipeCheck, which turns travel from the shared anchor into a request to board->MovePainter;
 * arrow keys ask the board directly. Showing and hiding the painter are separate calls that run
 * tweens and do not touch the swipe state.
 */
#include "game/puzzle/WallController.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/state/Var.hpp"

namespace game {

// A missing Environment only costs a warning and the board is still prepared. Without a board the
// method stops, and prepared() stays false.
void WallController::prepare() {
  if (engine::Transform* env = transform().find("Environment"))
    envirenment = &env->gameObject();
  else
    engine::Log::warning("wall", "\"" + gameObject().name() + "\" has no child \"Environment\"");
  if (!board) {
    engine::Log::error(
        "wall", "\"" + (gameObject().prefabSource().empty() ? gameObject().name() : gameObject().prefabSource()) +
                    "\" has no board; the wall is not built");
    return;
  }
  board->prepare();
}

bool WallController::prepared() const { return board && board->prepared(); }

void WallController::update() {
  if (!canPaint) return;
  // Runs before the input, so cells painted by this frame's move are noticed in the next update at
  // the earliest.
  checkCompletion();
  if (Var::IsMobile())
    readTouches();
  else
    readMouseAndKeys();
}

void WallController::checkCompletion() {
  // Without this exit an empty tile list would pass the loop below and count as a finished wall.
  if (!board || board->tiles.empty()) return;
  for (const auto& ref : board->tiles) {
    const TileController* t = ref.get();
    // One open tile settles the answer, and a reference that no longer leads to a tile counts as
    // open.
    if (!t || (!t->isUsed && !t->isPainted)) return;
  }
  isFullyPainted = true;
}

void WallController::readTouches() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch& touch = engine::Input::getTouch(0);
  const bool tracked = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved ||
                       touch.phase == engine::TouchPhase::Ended;
  // Other phases change neither the anchor nor is_touched, so a finger that rests keeps its swipe
  // going.
  if (!tracked) return;
  if (engine::EventSystem::isPointerOverGameObject(touch.fingerId)) return;
  const glm::vec3 point{touch.position.x, touch.position.y, 0.0f};
  switch (touch.phase) {
    case engine::TouchPhase::Began: touch_begin(point); break;
    case engine::TouchPhase::Moved: touch_moved(point); break;
    case engine::TouchPhase::Ended: touch_end(point); break;
    default: break;
  }
}

void WallController::readMouseAndKeys() {
  // A press on a button, or keys while the pointer rests on one, belong to the interface.
  if (engine::EventSystem::isPointerOverGameObject()) return;
  const glm::vec2 mouse = engine::Input::mousePosition();
  const glm::vec3 point{mouse.x, mouse.y, 0.0f};
  // The frame of the press only sets the anchor; travel is measured from the next frame on. Keys
  // are read only in frames where the left button is neither pressed, held nor released.
  if (engine::Input::getMouseButtonDown(0)) {
    touch_begin(point);
  } else if (engine::Input::getMouseButton(0)) {
    touch_moved(point);
  } else if (engine::Input::getMouseButtonUp(0)) {
    touch_end(point);
  } else if (board) {
    // One key a frame, in this order.
    if (engine::Input::getKeyDown(engine::Key::Up))
      board->MovePainter(UP);
    else if (engine::Input::getKeyDown(engine::Key::Down))
      board->MovePainter(DOWN);
    else if (engine::Input::getKeyDown(engine::Key::Right))
      board->MovePainter(RIGHT);
    else if (engine::Input::getKeyDown(engine::Key::Left))
      board->MovePainter(LEFT);
  }
}

void WallController::touch_begin(glm::vec3 point) {
  touch_begin_pos = point;
  is_touched = true;
}

void WallController::touch_moved(glm::vec3 point) { swipeCheck(point); }

void WallController::touch_end(glm::vec3 point) {
  // The release is checked too, so a quick swipe that had no move phase still counts. is_touched
  // has to be cleared afterwards, or swipeCheck would return at once.
  swipeCheck(point);
  is_touched = false;
}

void WallController::swipeCheck(glm::vec3 point) {
  // Only touch_begin raises this flag, so movement without a followed press has no anchor to
  // measure from.
  if (!is_touched) return;
  // Screen::dpi falls back to a typical density when the display reports none, so a
  // swipe always needs a real travel.
  const float dpi = engine::Screen::dpi();
  MOVE_SIDE side = UNKNOWN;
  // At 160 dpi a travel of 20 pixels gives 0.25 and is too short, while 30 pixels gives 0.375 and
  // counts. The vertical test runs only if the horizontal one fails, so 30 pixels right and 40 up
  // is RIGHT.
  if (std::abs(point.x - touch_begin_pos.x) / dpi * 2.0f > swipeThreshold)
    side = point.x < touch_begin_pos.x ? LEFT : RIGHT;
  else if (std::abs(point.y - touch_begin_pos.y) / dpi * 2.0f > swipeThreshold)
    side = point.y < touch_begin_pos.y ? DOWN : UP;
  if (side == UNKNOWN) return;
  // The anchor follows the finger, so one long drag can make several moves.
  touch_begin_pos = point;
  if (board) board->MovePainter(side);
}

void WallController::showPainter(bool animated) {
  if (!board || !board->painter) return;
  TileController* painter = board->painter.get();
  engine::GameObject& o = painter->gameObject();
  o.setActive(true);
  if (animated) {
    // The pop-in grows from nothing, so the scale is set to zero before the tween starts towards
    // 1.
    o.transform().setLocalScale(glm::vec3(0.0f));
    engine::Tween::scale(o.transform(), 1.0f, showTime).setEase(engine::Ease::OutElastic, showAmplitude, showPeriod);
  } else {
    o.transform().setLocalScale(glm::vec3(1.0f));
  }
  // The start cell is painted the moment the painter shows, not by a move.
  if (TileController* tile = board->GetTile(painter->x_pos, painter->z_pos)) {
    tile->isPainted = true;
    board->PaintTile(tile);
  }
}

void WallController::hidePainter() {
  if (!board || !board->painter) return;
  engine::GameObject& o = board->painter->gameObject();
  engine::Tween::killTarget(&o, false);
  const engine::Ref<engine::GameObject> painter(&o);
  // The painter is switched off only when the shrinking ends, or it would vanish at once. The
  // callback holds a Ref and tests it because the object may be gone by then.
  engine::Tween::scale(o.transform(), 0.0f, hideTime).setEase(engine::Ease::InSine).onComplete([painter] {
    if (painter) painter->setActive(false);
  });
}

void WallController::hideBoard() {
  if (!board) return;
  // Only the renderer is disabled; the board's object stays active, and its children with it.
  if (auto* renderer = board->gameObject().getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
}

}  // namespace game
