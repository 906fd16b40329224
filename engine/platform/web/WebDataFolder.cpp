#include "engine/platform/web/WebDataFolder.hpp"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
// With no IndexedDB mount (the backend's test page) the write-back is a quick no-op.
// clang-format off
EM_JS(void, coatworkPersistData, (), {
  const state = Module.coatworkDataSync || (Module.coatworkDataSync = {running : false, again : false});
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  const run = () => FS.syncfs(false, (error) => {
    if (error) console.warn("data: the game's files could not be stored in the browser (" + error + ")");
    if (state.again) {
      state.again = false;
      run();
    } else {
      state.running = false;
    }
  });
  run();
});
// clang-format on
}  // namespace

void WebDataFolder::persist() { coatworkPersistData(); }

}  // namespace engine
