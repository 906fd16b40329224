#pragma once
// The game's data folder in the browser: the page mounts it on the browser's IndexedDB and
// reads it back before the game starts (index.html), so the kit's store (its device
// identifier, the consent and rate flags) and a downloaded configuration outlive a reload
// as they outlive a restart on the desktop. persist() writes the folder back; it is called
// after every file write (Files::setWrittenHook). Writes come in bursts, so a call while a
// write-back is under way is folded into one more after it.

namespace engine {

class WebDataFolder {
 public:
  static void persist();
};

}  // namespace engine
