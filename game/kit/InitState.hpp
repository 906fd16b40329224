#pragma once
// The kit's start-up stages, in the order it passes them; it never goes back.

#include <cstdint>

namespace game {

enum class InitState : std::int32_t { None = 0, Platform = 1, RemoteConfig = 2, Gdpr = 3, Done = 4 };

}  // namespace game
