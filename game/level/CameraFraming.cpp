#include "game/level/CameraFraming.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

using engine::Ease;
using engine::Sequence;
using engine::Tween;

namespace game {

namespace {

float tanHalf(float fovDegrees) { return std::tan(glm::radians(std::clamp(fovDegrees, 1.0f, 170.0f)) * 0.5f); }
// The band's height and width in normalised device units (the whole screen spans 2), never
// below a sliver, so a band squeezed to nothing still frames something.
float bandSpan(const FreeBand& b) { return std::max(2.0f * (b.top - b.bottom), 0.2f); }
float bandWidth(const FreeBand& b) { return std::max(2.0f * (1.0f - 2.0f * b.side), 0.2f); }
float bandCentreNdc(const FreeBand& b) { return 2.0f * b.centre() - 1.0f; }

FreeBand mix(const FreeBand& a, const FreeBand& b, float t) {
  return {a.bottom + (b.bottom - a.bottom) * t, a.top + (b.top - a.top) * t, a.side + (b.side - a.side) * t};
}

}  // namespace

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

float CameraFraming::fittedDistance(glm::vec2 grid, float wallOffset, bool isFirstWall, const FreeBand& band,
                                    float aspect, float fovDegrees) {
  const float t = tanHalf(fovDegrees);
  const float a = aspect > 0.0f ? aspect : 1.0f;
  // The table was made on a 9:16 portrait, where the width decides: a wider screen shows as
  // much of the wall's width from nearer, so it may come in by as much.
  const float table = cameraDistance(grid, isFirstWall) * std::min(1.0f, tableAspect / a);
  // A height h at distance d spans h / (d t) of the screen's 2 units; a width w spans
  // w / (d t a).
  const float tall = grid.y + marginTop + marginBottom;
  const float wide = grid.x + 2.0f * marginSide;
  const float needed = std::max(tall / (bandSpan(band) * t), wide / (bandWidth(band) * t * a));
  return std::max(std::min(table, -(wallOffset + needed)), -farthest);
}

float CameraFraming::wallLensShift(glm::vec2 grid, float wallOffset, float cameraY, float cameraZ, const FreeBand& band,
                                   float fovDegrees) {
  (void)grid;  // the margins, not the wall's height, put the shot's centre off the wall's
  const float boxCentre = (marginTop - marginBottom) * 0.5f;
  const float d = std::max(-cameraZ - wallOffset, 0.5f);
  return bandCentreNdc(band) - (boxCentre - cameraY) / (d * tanHalf(fovDegrees));
}

float CameraFraming::celebrationDistance(glm::vec3 houseSize, const FreeBand& band, float aspect, float fovDegrees) {
  const float t = tanHalf(fovDegrees);
  const float a = aspect > 0.0f ? aspect : 1.0f;
  const float halfSpan = bandSpan(band) * 0.5f;
  const float halfWidth = bandWidth(band) * 0.5f;
  const float hx = houseSize.x * 0.5f + marginSide, hz = houseSize.z * 0.5f + marginSide;
  const float yLow = -houseSize.y * 0.5f - marginBottom, yHigh = houseSize.y * 0.5f + marginTop;
  // Does every corner of the house, turned to any angle of the spin, stay in the band?
  const auto fits = [&](float distance) {
    const glm::vec3 eye{0.0f, celebrationHeight, -distance};
    const glm::vec3 forward = glm::normalize(-eye);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    for (int step = 0; step < 36; ++step) {
      const float yaw = glm::radians(10.0f * static_cast<float>(step));
      const float c = std::cos(yaw), s = std::sin(yaw);
      for (const float x : {-hx, hx})
        for (const float z : {-hz, hz})
          for (const float y : {yLow, yHigh}) {
            const glm::vec3 rel = glm::vec3(x * c + z * s, y, -x * s + z * c) - eye;
            const float depth = glm::dot(rel, forward);
            if (depth <= 0.1f) return false;
            if (std::abs(glm::dot(rel, up)) / (depth * t) > halfSpan) return false;
            if (std::abs(glm::dot(rel, right)) / (depth * t * a) > halfWidth) return false;
          }
    }
    return true;
  };
  float lo = 1.0f, hi = farthest;
  if (fits(lo)) return lo;
  if (!fits(hi)) return hi;
  for (int i = 0; i < 40; ++i) {
    const float mid = (lo + hi) * 0.5f;
    (fits(mid) ? hi : lo) = mid;
  }
  return hi;
}

float CameraFraming::fieldOfView() const {
  const engine::Camera* c = camera_ ? camera_->getComponent<engine::Camera>() : nullptr;
  return c ? c->fieldOfView : 0.0f;
}

void CameraFraming::scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall, float wallOffset) {
  biggestWallSize_.x = std::max(biggestWallSize_.x, grid.x);
  biggestWallSize_.y = std::max(biggestWallSize_.y, grid.y);
  shot_ = Shot{true, false, grid, wallOffset, isFirstWall};
  framedScreen_ = {engine::Screen::width(), engine::Screen::height()};
  // Without a lens to fit with, the table alone decides.
  const float fov = fieldOfView();
  const float z = fov > 0.0f
                      ? fittedDistance(grid, wallOffset, isFirstWall, bandTo_, engine::Camera::screenAspect(), fov)
                      : cameraDistance(grid, isFirstWall);
  engine::TweenManager::get().killById(cameraTweenId, false);
  if (!camera_) return;
  engine::Transform& t = camera_->transform();
  if (animated) {
    Tween::localMoveZ(t, z, static_cast<float>(walls_count) * secondsPerWall)
        .setEase(Ease::InOutCubic)
        .setId(cameraTweenId);
  } else {
    const glm::vec3 p = t.localPosition();
    t.setLocalPosition({p.x, p.y, z});
  }
}

void CameraFraming::turnToNextWall(int steps, std::function<void()> arrived) {
  if (!pivot_) return;
  const float n = static_cast<float>(steps);
  Sequence::create(engine::TweenTarget(*pivot_.get()))
      .append(
          Tween::localRotateBy(pivot_->transform(), {0, -90.0f * n, 0}, secondsPerWall * n).setEase(Ease::InOutCubic))
      .appendCallback(std::move(arrived));
}

void CameraFraming::setBand(const FreeBand& band, float seconds) {
  bandFrom_ = band_;
  bandTo_ = band;
  bandSeconds_ = std::max(seconds, 0.0f);
  bandElapsed_ = 0.0f;
  if (bandSeconds_ <= 0.0f) band_ = band;
}

void CameraFraming::reframeAtOnce() {
  framedScreen_ = {engine::Screen::width(), engine::Screen::height()};
  if (!camera_ || fieldOfView() <= 0.0f) return;
  engine::Transform& t = camera_->transform();
  const glm::vec3 p = t.localPosition();
  const float aspect = engine::Camera::screenAspect();
  if (shot_.wall) {
    engine::TweenManager::get().killById(cameraTweenId, false);
    t.setLocalPosition(
        {p.x, p.y, fittedDistance(shot_.grid, shot_.wallOffset, shot_.isFirstWall, bandTo_, aspect, fieldOfView())});
  } else if (shot_.celebration) {
    engine::TweenManager::get().killById(cameraTweenId, false);
    const float z = std::min(celebrationEndZ_, -celebrationDistance(houseSize_, bandTo_, aspect, fieldOfView()));
    t.setLocalPosition({p.x, celebrationHeight, z});
  }
}

void CameraFraming::update(float dt) {
  if (bandElapsed_ < bandSeconds_) {
    bandElapsed_ = std::min(bandElapsed_ + std::max(dt, 0.0f), bandSeconds_);
    band_ = mix(bandFrom_, bandTo_, engine::evaluateEase(Ease::InOutCubic, bandElapsed_, bandSeconds_));
  } else {
    band_ = bandTo_;
  }
  if ((shot_.wall || shot_.celebration) &&
      glm::ivec2(engine::Screen::width(), engine::Screen::height()) != framedScreen_)
    reframeAtOnce();
  engine::Camera* lens = camera_ ? camera_->getComponent<engine::Camera>() : nullptr;
  if (!lens) return;
  const glm::vec3 p = camera_->transform().localPosition();
  if (shot_.wall) {
    lens->lensShift = {0.0f, wallLensShift(shot_.grid, shot_.wallOffset, p.y, p.z, band_, lens->fieldOfView)};
  } else if (shot_.celebration) {
    // From where the picture stood when the level was won to the band's centre, as the band
    // moves: the house does not jump when the camera turns to look at it.
    const float progress = bandSeconds_ > 0.0f ? bandElapsed_ / bandSeconds_ : 1.0f;
    const float eased = engine::evaluateEase(Ease::InOutCubic, progress, 1.0f);
    lens->lensShift = {0.0f, celebrationShiftFrom_ + (bandCentreNdc(band_) - celebrationShiftFrom_) * eased};
  }
}

void CameraFraming::celebrate() {
  const float offset = biggestWallSize_.x > 4.0f ? (biggestWallSize_.x - 4.0f) * 5.0f : 0.0f;
  if (camera_) {
    const glm::vec3 p = camera_->transform().localPosition();
    celebrationEndZ_ = p.z - offset;
    float z = celebrationEndZ_;
    const float fov = fieldOfView();
    if (fov > 0.0f && houseSize_.x > 0.0f)
      z = std::min(z, -celebrationDistance(houseSize_, bandTo_, engine::Camera::screenAspect(), fov));
    if (const engine::Camera* lens = camera_->getComponent<engine::Camera>()) {
      // The camera is about to look at the house's centre, which now lies camY / (d t)
      // below the picture's centre: the shift takes that on, and then moves to the band.
      const float d = std::max(-p.z, 0.5f);
      celebrationShiftFrom_ = lens->lensShift.y - p.y / (d * tanHalf(lens->fieldOfView));
    }
    shot_ = Shot{false, true, {}, 0.0f, false};
    framedScreen_ = {engine::Screen::width(), engine::Screen::height()};
    // Fast first and settling, so the house is soon clear of the ribbon dropping in.
    Tween::localMove(camera_->transform(), {p.x, celebrationHeight, z}, 3.0f)
        .setEase(Ease::OutCubic)
        .setId(cameraTweenId);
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
