// Tween manager costs: advancing many tweens and sequences per frame, and building a
// sequence. Allocations are counted by a replacement of the global operator new (it only
// counts, so the other suites in this executable run as before) and reported per frame or
// per build.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

// GCC pairs the replaced operators with each other and then sees free() on memory from
// "operator new"; here both sides are malloc and free, which is the point of replacing them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

constexpr float frameTime = 1.0f / 60.0f;

// Endless yoyo float tweens through a setter, the way UI fades and pulses are built.
void BM_AdvanceFloatTweens(benchmark::State& state) {
  auto& manager = TweenManager::get();
  manager.reset();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<float> values(count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    Tween::value(0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100), [&values, i](float v) { values[i] = v; })
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo);
  }
  manager.update(frameTime);  // every tween starts
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    manager.update(frameTime);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  // An inverted rate is seconds per unit: counting the tweens in billions gives nanoseconds.
  state.counters["ns/tween"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  manager.reset();
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(300)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Endless sequences of two joined tweens, an interval and a callback.
void BM_AdvanceSequences(benchmark::State& state) {
  auto& manager = TweenManager::get();
  manager.reset();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<float> values(count * 2, 0.0f);
  long callbacks = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Sequence::create()
        .append(Tween::value(0.0f, 1.0f, 0.3f, [&values, i](float v) { values[2 * i] = v; }))
        .join(Tween::value(1.0f, 0.0f, 0.2f, [&values, i](float v) { values[2 * i + 1] = v; }))
        .appendInterval(0.1f + 0.001f * static_cast<float>(i % 50))
        .appendCallback([&callbacks] { ++callbacks; })
        .setLoops(-1, LoopType::Restart);
  }
  manager.update(frameTime);
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    manager.update(frameTime);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["callbacks/frame"] = static_cast<double>(callbacks) / static_cast<double>(state.iterations() + 1);
  manager.reset();
}
BENCHMARK(BM_AdvanceSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Local position tweens on scene objects (target liveness checks and transform writes).
void BM_AdvanceTransformTweens(benchmark::State& state) {
  engine::Runtime runtime;
  auto& manager = TweenManager::get();
  manager.reset();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = engine::GameObject::create("Tile");
    Tween::localMove(o->transform(), {1.0f, 2.0f, static_cast<float>(i)}, 0.4f).setLoops(-1, LoopType::Yoyo);
  }
  manager.update(frameTime);
  const std::size_t before = allocations.load();
  for (auto _ : state) manager.update(frameTime);
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  manager.reset();
}
BENCHMARK(BM_AdvanceTransformTweens)->Arg(300)->Unit(benchmark::kMicrosecond);

// Building a sequence like the painter's slide (a move, a callback) plus a delayed call, and
// killing it again: the pool keeps its slots, so in steady state this should not allocate.
void BM_BuildSequence(benchmark::State& state) {
  auto& manager = TweenManager::get();
  manager.reset();
  float x = 0.0f;
  int ends = 0;
  const std::size_t before = allocations.load();
  for (auto _ : state) {
    Sequence s =
        Sequence::create()
            .append(Tween::value(0.0f, 3.0f, 0.14f, [&x](float v) { x = v; }))
            .append(Tween::value(1.15f, 1.0f, 0.4f, [&x](float v) { x = v; }).setEase(Ease::OutElastic, 1.0f, 0.25f))
            .appendInterval(0.2f)
            .appendCallback([&ends] { ++ends; })
            .setId(22123);
    benchmark::DoNotOptimize(s);
    s.kill();
  }
  state.counters["allocs/build"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  manager.reset();
}
BENCHMARK(BM_BuildSequence);

}  // namespace
