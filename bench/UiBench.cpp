// CPU cost of the UI's per-frame work, headless, on a screen the size of the game's busiest
// (the level-complete screen over the HUD: about 60 graphics in a few nested panels).
//
//   BM_UiLayoutCollect     one walk of every canvas: frames, group alpha, raycast flags
//   BM_UiPointerOverUi     isPointerOverGameObject() (a walk plus the topmost hit test)
//   BM_UiTextRasterize     a label rasterized anew (what a changing coin label costs)

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

using namespace engine;

namespace {

struct BusyScreen {
  Runtime runtime;
  Text* coinLabel = nullptr;

  BusyScreen() {
    Log::setQuiet(true);
    Screen::setSize(1080, 1920);
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    for (int p = 0; p < 6; ++p) {
      GameObject* panel = GameObject::create("Panel" + std::to_string(p));
      panel->transform().setParent(&canvas->transform(), false);
      RectTransform::of(*panel).stretch(20.0f * static_cast<float>(p));
      panel->addComponent<CanvasGroup>();
      for (int i = 0; i < 10; ++i) {
        GameObject* w = GameObject::create("Widget");
        w->transform().setParent(&panel->transform(), false);
        auto& rt = RectTransform::of(*w);
        rt.anchoredPosition = {static_cast<float>(i * 40 - 200), static_cast<float>(p * 120 - 300)};
        rt.sizeDelta = {180, 90};
        if (i % 3 == 0) {
          coinLabel = w->addComponent<Text>();
          coinLabel->text = "5.00";
        } else {
          w->addComponent<Image>()->shape = ImageShape::RoundedRectangle;
        }
      }
    }
  }
  ~BusyScreen() { Log::setQuiet(false); }
};

void BM_UiLayoutCollect(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(UiLayout::collect());
  state.counters["graphics"] = static_cast<double>(UiLayout::collect().size());
}
BENCHMARK(BM_UiLayoutCollect);

void BM_UiPointerOverUi(benchmark::State& state) {
  BusyScreen screen;
  Input::state().mouse = {40, 40};  // over nothing: every graphic is tested
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::isPointerOverGameObject());
}
BENCHMARK(BM_UiPointerOverUi);

void BM_UiTextRasterize(benchmark::State& state) {
  BusyScreen screen;
  Text* label = screen.coinLabel;
  label->fontSize = 64;
  label->outlineWidth = 4;
  int n = 0;
  for (auto _ : state) {
    label->text = std::to_string(n++ % 1000) + ".00";
    benchmark::DoNotOptimize(label->preferredSize());
  }
}
BENCHMARK(BM_UiTextRasterize);

}  // namespace
