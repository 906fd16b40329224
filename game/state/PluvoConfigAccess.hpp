#pragma once
// The clamping getters of the tuning values: one for each CLAMPED row of the table
// COATWORK_TUNING_VALUES (game/kit/PluvoGameConfig.hpp), named and ranged there. Each call
// reads the record that is current at that moment (nothing is cached) and clamps the field
// into its fixed range, so out-of-range values from the server never reach the game. A NaN
// takes the lower bound.

#include <cstdint>
#include <span>

#include "game/kit/PluvoGameConfig.hpp"

namespace game {

class PluvoConfigAccess {
 public:
#define COATWORK_TUNING_NO_GETTER(...)
#define COATWORK_TUNING_GETTER(field, type, fallback, lower, upper, getter) static type getter();
  COATWORK_TUNING_VALUES(COATWORK_TUNING_NO_GETTER, COATWORK_TUNING_GETTER)
#undef COATWORK_TUNING_NO_GETTER
#undef COATWORK_TUNING_GETTER

  // Each clamped value, in the record's order: its key and range, the record's own value and
  // what its getter answers now (for the configuration check and the fuzzer).
  struct Clamped {
    const char* key;
    double lower;
    double upper;
    double (*raw)(const PluvoGameConfig&);
    double (*get)();
  };
  static std::span<const Clamped> clampedValues();
};

}  // namespace game
