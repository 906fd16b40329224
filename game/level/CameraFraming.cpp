#include "game/level/CameraFraming.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

using engine::Ease;
using engine::Sequence;
using engine::Tween;

namespace game {

float CameraFraming::cameraDistance(glm::vec2 grid, bool isFirstWall) {
  const float w = grid.x, h = grid.y;
  if (w >= h) {
    if (w <= 4.0f) return -41.0f;
    const float d = w - 4.0f;
    return -41.0f - 5.0f * d - (isFirstWall ? 3.0f * d : 0.0f);
  }
  if (h <= 4.0f) return -41.0f;
  const float d = h - 4.0f;
  return -41.0f - 4.0f * d - (isFirstWall ? 3.0f * d : 0.0f);
}

void CameraFraming::scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall) {
  biggestWallSize_.x = std::max(biggestWallSize_.x, grid.x);
  biggestWallSize_.y = std::max(biggestWallSize_.y, grid.y);
  const float z = cameraDistance(grid, isFirstWall);
  engine::TweenManager::get().killById(cameraTweenId, false);
  if (!camera_) return;
  engine::Transform& t = camera_->transform();
  if (animated) {
    Tween::localMoveZ(t, z, static_cast<float>(walls_count) * secondsPerWall).setEase(Ease::InOutCubic).setId(cameraTweenId);
  } else {
    const glm::vec3 p = t.localPosition();
    t.setLocalPosition({p.x, p.y, z});
  }
}

void CameraFraming::turnToNextWall(int steps, std::function<void()> arrived) {
  if (!pivot_) return;
  const float n = static_cast<float>(steps);
  Sequence::create(engine::TweenTarget(*pivot_.get()))
      .append(Tween::localRotateBy(pivot_->transform(), {0, -90.0f * n, 0}, secondsPerWall * n).setEase(Ease::InOutCubic))
      .appendCallback(std::move(arrived));
}

void CameraFraming::celebrate() {
  const float offset = biggestWallSize_.x > 4.0f ? (biggestWallSize_.x - 4.0f) * 5.0f : 0.0f;
  if (camera_) {
    const glm::vec3 p = camera_->transform().localPosition();
    Tween::localMove(camera_->transform(), {p.x, 17.25f, p.z - offset}, 3.0f).setEase(Ease::InOutCubic);
  }
  if (!pivot_) return;
  engine::Transform& pivot = pivot_->transform();
  Sequence::create(engine::TweenTarget(*pivot_.get()))
      .appendInterval(0.1f)
      .append(Tween::localRotateBy(pivot, {0, -390.0f, 0}, 2.6f).setEase(Ease::InOutSine));
  engine::Ref<engine::GameObject> pivotRef = pivot_;
  Sequence::create(engine::TweenTarget(*pivot_.get())).appendInterval(2.5f).appendCallback([pivotRef] {
    if (!pivotRef) return;
    Tween::localRotateBy(pivotRef->transform(), {0, -360.0f, 0}, 15.0f)
        .setEase(Ease::Linear)
        .setLoops(-1, engine::LoopType::Incremental)
        .setId(spinTweenId);
  });
}

bool CameraFraming::stopSpin() {
  if (!engine::TweenManager::get().isPlaying(spinTweenId)) return false;
  engine::TweenManager::get().killById(spinTweenId, false);
  return true;
}

void CameraFraming::lookAt(const glm::vec3& point) {
  if (camera_) camera_->transform().lookAt(point);
}

float CameraFraming::pivotAngle() const {
  if (!pivot_) return 0.0f;
  return pivot_->transform().localEulerAngles().y;
}

void CameraFraming::easePivotToward(float yawDegrees) {
  if (!pivot_) return;
  const glm::quat target = engine::eulerToQuat({0, yawDegrees, 0});
  const float t = std::min(engine::Time::deltaTime() * 8.0f, 1.0f);
  engine::Transform& pivot = pivot_->transform();
  pivot.setLocalRotation(glm::slerp(pivot.localRotation(), target, t));
}

}  // namespace game
