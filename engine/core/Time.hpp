#pragma once
// Game time. The runtime advances it once per frame; after a stall the frame time is capped
// so that animations do not jump.

namespace engine {

class Time {
 public:
  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static double time() { return time_; }
  static double realtimeSinceStartup() { return realTime_; }
  static long frameCount() { return frames_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static constexpr float maximumDeltaTime = 0.1f;

  // Called by the runtime at the start of a frame with the measured (or fixed) step.
  static void beginFrame(double rawSeconds);
  static void reset();

 private:
  static inline float delta_ = 0.0f;
  static inline float unscaledDelta_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double realTime_ = 0.0;
  static inline long frames_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline int targetFrameRate_ = 60;
};

}  // namespace engine
