/*
 * Keeps one Storage object in memory and mirrors its described fields to a JSON file. instance()
 * loads on first use and afterwards returns the same object; changes reach the disk only through
 * save().
 */
#include "game/kit/Storage.hpp"

#include <ctime>
#include <optional>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace game::PluvoInternal {
namespace {
// An empty optional means "not loaded yet", which is how reset() makes the next instance() read
// the file again.
std::optional<Storage>& loaded() {
  static std::optional<Storage> store;
  return store;
}
}  // namespace

std::filesystem::path Storage::path() { return engine::Files::dataDir() / "pluvo.json"; }

Storage& Storage::instance() {
  auto& store = loaded();
  if (!store) store = load();
  return *store;
}

// Destroys the held object, so references obtained from instance() earlier must not be used
// afterwards.
void Storage::reset() { loaded().reset(); }

Storage Storage::load() {
  const auto file = path();
  const auto text = engine::Files::readText(file);
  if (!text) return Storage{};
  auto read = engine::readRecord<Storage>(*text);
  if (read.ok) return std::move(read.value);
  // Keep the damaged file for whoever wants to look at it; the next save writes a new one.
  const auto aside = file.string() + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  // With an error code the rename reports failure instead of throwing; the log line then leaves
  // out the kept name.
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  engine::Log::warning("kit", file.string() + " does not read (" + read.error + "); starting from a fresh store" +
                                  (ec ? std::string() : ", the old file kept as " + aside));
  return Storage{};
}

void Storage::save() const {
  const auto file = path();
  engine::Log::info("kit", "Saving Pluvo storage config to " + file.string());
  if (!engine::Files::ensureDataDir()) return;
  engine::Files::writeAtomic(file, engine::writeRecord(*this).dump(2) + "\n");
}

}  // namespace game::PluvoInternal
