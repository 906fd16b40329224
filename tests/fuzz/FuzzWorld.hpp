#pragma once
// What every fuzz target runs in, made once per process: the game's component types; the
// resource store on the shipped assets (or $COATWORK_ASSETS), so that a nested template such
// as "Fixtures/Window_2x2" loads as it does in the game; a headless runtime with input and
// tweens but no sound; and a preference store of its own in a temporary folder (building a
// board reads the level and the painter's character), removed when the process exits
// normally (a crash leaves it: scripts/fuzz points TMPDIR into build/fuzz). The log is quiet
// unless COATWORK_FUZZ_LOG=1 is set, which is what a replayed reproducer wants: the loaders'
// own lines say what they saw.
//
// `expect` is the fuzz targets' check of a contract: when it does not hold, it prints what
// broke and aborts, and libFuzzer keeps the input that did it as a reproducer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.hpp"

namespace fuzz {

class FuzzWorld {
 public:
  // The one world of the process, made on first use.
  static FuzzWorld& get();

  // Ends a frame, so that the objects an input destroyed are gone before the next input.
  void flush() { runtime_->step(1); }
  engine::Runtime& runtime() { return *runtime_; }

  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

 private:
  FuzzWorld();
  ~FuzzWorld();

  std::filesystem::path temp_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// The bytes of an input as a text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts with `what` on stderr when `holds` is false.
void expect(bool holds, const std::string& what);

}  // namespace fuzz
