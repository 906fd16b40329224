#include "engine/platform/web/WebUrlOpener.hpp"

#include <emscripten/emscripten.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// window.open answers null with noopener whether or not a tab opened, so a tab is assumed; a
// browser that throws (a sandboxed frame) has refused.
// clang-format off
EM_JS(int, coatworkOpenTab, (const char* url), {
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on
}  // namespace

bool WebUrlOpener::open(const std::string& url) {
  if (!coatworkOpenTab(url.c_str())) {
    Log::warning("browser", "the browser refused to open " + url);
    return false;
  }
  return true;
}

}  // namespace engine
