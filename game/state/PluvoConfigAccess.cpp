/*
 * Expands the tuning table twice: into the clamping getters, and into rows that describe those
 * getters for checking. A row added to the table as clamped therefore gets both.
 */
#include "game/state/PluvoConfigAccess.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "game/kit/Pluvo.hpp"

namespace game {
namespace {

const PluvoGameConfig& cfg() { return Pluvo::gameConfig(); }

template <class T>
T clampTo(T value, T lower, T upper) {
  // NaN from a document cannot be clamped by comparisons; it takes the lower bound.
  if constexpr (std::is_floating_point_v<T>)
    if (std::isnan(value)) return lower;
  // std::clamp requires lower <= upper, so each table row must keep that order. With a range of 1
  // to 5, 9 gives 5 and 0 gives 1.
  return std::clamp(value, lower, upper);
}

}  // namespace

#define COATWORK_TUNING_NO_GETTER(...)
// Naming the type explicitly converts the bounds to it; deduction would fail on bounds of another
// type.
#define COATWORK_TUNING_GETTER(field, type, fallback, lower, upper, getter) \
  type PluvoConfigAccess::getter() { return clampTo<type>(cfg().field, lower, upper); }
COATWORK_TUNING_VALUES(COATWORK_TUNING_NO_GETTER, COATWORK_TUNING_GETTER)
#undef COATWORK_TUNING_GETTER

std::span<const PluvoConfigAccess::Clamped> PluvoConfigAccess::clampedValues() {
#define COATWORK_TUNING_ROW(field, type, fallback, lower, upper, getter)         \
  Clamped{#field, static_cast<double>(lower), static_cast<double>(upper),        \
          [](const PluvoGameConfig& c) { return static_cast<double>(c.field); }, \
          [] { return static_cast<double>(getter()); }},
  // Built once, on the first call, so the returned span stays valid. The rows hold functions
  // rather than values, so raw and get still answer from the record of the moment they are called.
  static const auto rows =
      std::to_array<Clamped>({COATWORK_TUNING_VALUES(COATWORK_TUNING_NO_GETTER, COATWORK_TUNING_ROW)});
#undef COATWORK_TUNING_ROW
#undef COATWORK_TUNING_NO_GETTER
  return rows;
}

}  // namespace game
