#include "engine/platform/web/WebReachability.hpp"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
// clang-format off
EM_JS(int, coatworkOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

bool WebReachability::isReachable() { return coatworkOnline() != 0; }

}  // namespace engine
