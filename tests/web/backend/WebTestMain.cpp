// Runs the browser backend's tests in the page (tests.html) and tells the page how they ended:
// Module.testsDone is the exit code, read by the driver (tests/web/run.mjs).

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.hpp"
#include "engine/core/Resources.hpp"

namespace {
EM_JS(void, coatworkTestsDone, (int code), { Module.testsDone = code; });
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::registerEngineComponents();
  const int code = RUN_ALL_TESTS();
  coatworkTestsDone(code);
  return code;
}
