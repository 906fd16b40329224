// The record reader, fed any text as every record the game reads from JSON: the game's
// tuning values on their own and inside the publisher kit's configuration document, and the
// two catalogue texts among the tuning values (the level catalogue and the banned walls),
// read as the catalogue reads them. Each input goes through every reader in turn.
//
// Contracts checked: a text is read or has a reason why not, never both; the tuning values
// of any document that reads come out of PluvoConfigAccess inside their ranges (typed here
// from that header's own list, not taken from its code).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.hpp"
#include "engine/core/Json.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/kit/PluvoGameConfig.hpp"
#include "game/kit/RemoteConfig.hpp"
#include "game/level/LevelsFromLauncher.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"

namespace {

using A = game::PluvoConfigAccess;

// The reader at work, named in every broken contract.
const char* reading = "";

void check(bool holds, const std::string& what) { fuzz::expect(holds, std::string(reading) + ": " + what); }

void expectIn(double v, double lo, double hi, const char* name) {
  check(v >= lo && v <= hi, std::string(name) + " = " + std::to_string(v) + " is outside [" + std::to_string(lo) +
                                ", " + std::to_string(hi) + "]");
}

template <class R>
engine::RecordResult<R> read(std::string_view text) {
  auto r = engine::readRecord<R>(text);
  check(r.ok == r.error.empty(), "ok = " + std::to_string(r.ok) + " with the reason \"" + r.error + "\"");
  return r;
}

// The game reads its tuning values only through the clamping getters.
void checkTuning(const game::RemoteConfig& document) {
  game::Pluvo::setRemoteConfig(document);
  for (const auto& c : A::clampedValues()) expectIn(c.get(), c.lower, c.upper, c.key);
  game::Pluvo::resetRemoteConfig();
}

void readGameConfig(std::string_view text) {
  const auto r = read<game::PluvoGameConfig>(text);
  game::RemoteConfig document;
  document.game_settings = r.value;
  checkTuning(document);
}

void readRemoteConfig(std::string_view text) {
  const auto r = read<game::RemoteConfig>(text);
  checkTuning(r.value);
}

// The catalogue reads both texts with Var::ParseJson, which never fails.
void readCatalogue(std::string_view text) {
  const auto houses = game::Var::ParseJson<game::HousesData>(text);
  check(houses.has_value() != text.empty(), "the level catalogue of a text is missing, or of no text present");
  const auto banned = game::Var::ParseJson<game::BannedWalls>(text);
  check(banned.has_value() != text.empty(), "the banned walls of a text are missing, or of no text present");
}

struct Reader {
  const char* name;
  void (*read)(std::string_view text);
};

// Every reader of a record the game takes from outside. The kit's own reader of its
// configuration document (download, cache, "game_settings" handed on) joins this table
// when it lands: one line with its name and a function that reads `text` as the kit does.
constexpr Reader readers[] = {
    {"PluvoGameConfig", readGameConfig},
    {"RemoteConfig", readRemoteConfig},
    {"catalogue", readCatalogue},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzWorld::get();
  const std::string_view text = fuzz::textOf(data, size);
  for (const Reader& reader : readers) {
    reading = reader.name;
    reader.read(text);
  }
  return 0;
}
