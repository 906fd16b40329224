#pragma once
// The back end of headless runs: it accepts every view and batch and draws nothing. The
// RenderSystem still builds its batches and counts its draw calls, so headless tests see
// the same statistics as a windowed run.

#include "engine/render/RenderBackend.hpp"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void beginFrame(glm::ivec2) override {}
  void beginView(const ViewSetup&) override {}
  void draw(const DrawBatch&) override {}
  void endFrame() override {}
  PixelBuffer readPixels() const override { return {}; }
};

}  // namespace engine
