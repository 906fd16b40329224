// Runs the browser backend's tests in the page (tests.html) and tells the page how they ended:
// Module.testsDone is the exit code, read by the driver (tests/web/backend.test.mjs). The
// tests with steps on the page's event loop (PAGE_TEST) take their steps first, from that
// loop; main returns to the browser meanwhile (the runtime stays: EXIT_RUNTIME=0).

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.hpp"
#include "engine/core/Resources.hpp"
#include "web/backend/PageTests.hpp"

namespace {
EM_JS(void, coatworkTestsDone, (int code), { Module.testsDone = code; });
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::registerEngineComponents();
  PageTests::runThen([] { coatworkTestsDone(RUN_ALL_TESTS()); });
  return 0;
}
