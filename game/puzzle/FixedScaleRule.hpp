#pragma once
// The arithmetic the FixedScale helpers share: FixeScale / a reference scale, where a zero
// reference (a flattened Environment) would give an infinite scale.

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace game::fixedscale {

// FixeScale / reference, or `current` when the reference is 0. Reports the first zero of a
// component (through `reported`), so an edit session is told once, not every frame.
inline float divided(float fixeScale, float reference, float current, const engine::GameObject& object,
                     const char* component, bool& reported) {
  if (reference != 0.0f) return fixeScale / reference;
  if (!reported) {
    reported = true;
    engine::Log::warning("layout", std::string(component) + " on \"" + object.name() +
                                       "\": a reference scale is 0; that axis keeps its value");
  }
  return current;
}

// Logs once that a reference is missing; returns false then.
inline bool hasReferences(bool present, const engine::GameObject& object, const char* component, bool& reported) {
  if (present) return true;
  if (!reported) {
    reported = true;
    engine::Log::warning(
        "layout", std::string(component) + " on \"" + object.name() + "\" has no reference object; left as it is");
  }
  return false;
}

}  // namespace game::fixedscale
