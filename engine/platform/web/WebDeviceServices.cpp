#include "engine/platform/web/WebDeviceServices.hpp"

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

EM_JS(int, coatworkOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

bool WebDeviceServices::open(const std::string& url) {
  if (!coatworkOpenTab(url.c_str())) {
    Log::warning("device", "the browser refused to open " + url);
    return false;
  }
  return true;
}

bool WebDeviceServices::reachable() const { return coatworkOnline() != 0; }

}  // namespace engine
