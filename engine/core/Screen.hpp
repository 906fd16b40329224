#pragma once
// The screen the game draws to: size in pixels and density in dots per inch.

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // The display's density; 160 when the display reports none.
  static float dpi() { return dpi_; }
  static constexpr float fallbackDpi = 160.0f;

  static void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  // A density of 0 (or below) means "not reported" and selects the fallback.
  static void setDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : fallbackDpi; }
  static void reset() {
    width_ = 540;
    height_ = 960;
    dpi_ = fallbackDpi;
  }

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float dpi_ = fallbackDpi;
};

}  // namespace engine
