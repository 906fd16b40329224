// The prefab loader, fed any text as a template file. A text that loads is instantiated,
// written back the way the layout tools write it, and that document must load again; the
// loader's contract is checked on the way: a template with no fault, or faults and no
// template, never both and never neither.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzWorld.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::get();
  std::vector<engine::Prefab::Fault> faults;
  const auto prefab = engine::Prefab::fromText("Fuzz/Input", fuzz::textOf(data, size), faults);
  if (!prefab) {
    fuzz::expect(!faults.empty(), "a template that does not load reports no fault");
    for (const auto& f : faults) fuzz::expect(!f.text().empty(), "a fault with no text");
    return 0;
  }
  fuzz::expect(faults.empty(), "a template loaded with faults");

  engine::GameObject* root = prefab->instantiate();
  const engine::Json written = engine::Prefab::serialize(*root);
  engine::destroy(root);
  world.flush();

  // What the layout tools write from a loaded template is a template again.
  std::string error;
  const auto again = engine::Prefab::fromJson("Fuzz/Input", written, error);
  fuzz::expect(again != nullptr, "the written document does not load:\n" + error + "\n" + written.dump(2));
  return 0;
}
