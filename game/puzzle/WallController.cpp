#include "game/puzzle/WallController.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/state/PointerGesture.hpp"
#include "game/state/Var.hpp"
#include "game/ui/PausePopup.hpp"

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
  checkCompletion();
  // A paused game takes no moves: with the pointer outside the window nothing covers the
  // wall, and the arrow keys (a gamepad's d-pad) would still reach it.
  if (PausePopup::paused()) return;
  readInput();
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

void WallController::readInput() {
  const PointerGesture gesture = PointerGesture::read();
  if (gesture.overUi) return;
  switch (gesture.phase) {
    case PointerGesture::Phase::began: touch_begin(gesture.point); break;
    case PointerGesture::Phase::moved: touch_moved(gesture.point); break;
    case PointerGesture::Phase::ended: touch_end(gesture.point); break;
    case PointerGesture::Phase::none:
      // On the desktop, one arrow key a frame, in this order, while no button is in use.
      if (!board || Var::IsMobile()) break;
      if (engine::Input::getKeyDown(engine::Key::Up))
        board->MovePainter(UP);
      else if (engine::Input::getKeyDown(engine::Key::Down))
        board->MovePainter(DOWN);
      else if (engine::Input::getKeyDown(engine::Key::Right))
        board->MovePainter(RIGHT);
      else if (engine::Input::getKeyDown(engine::Key::Left))
        board->MovePainter(LEFT);
      break;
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
