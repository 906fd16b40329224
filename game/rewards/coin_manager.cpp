#include "game/rewards/coin_manager.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/CoinRounding.hpp"

namespace game {

void coin_manager::addCoins(float amount) {
  coin = CoinRounding::add(coin, amount);
  engine::Prefs::setFloat(coinKey, coin);
}

void coin_manager::setCoins(float amount) {
  coin = CoinRounding::roundToCents(amount);
  engine::Prefs::setFloat(coinKey, coin);
}

void coin_manager::loadBalance() {
  // The balance belongs to the run: a new runtime in the same process (a test's next game)
  // starts from nothing and loads its own store, as a new process does.
  static const bool hooked = (engine::Runtime::addResetHook([] { coin = 0.0f; }), true);
  (void)hooked;
  if (!engine::Prefs::hasKey(coinKey)) {
    addCoins(startingGift);
    return;
  }
  // A value stored as another type reads as the default: NaN tells it from a stored 0.
  const float stored = engine::Prefs::getFloat(coinKey, std::nanf(""));
  if (!std::isfinite(stored)) {
    // Nothing can be read from it; the stored value stays until the balance next changes.
    engine::Log::warning("coins", "the stored balance \"Coin\" is not a finite float; the balance reads 0");
    coin = 0.0f;
    return;
  }
  // Balances stored before they were kept at the cent are read at the cent.
  coin = CoinRounding::roundToCents(stored);
}

std::string coin_manager::label() { return CoinRounding::format(coin); }

void coin_manager::awake() {
  loadBalance();
  shown_.follow(coin, 0.0f);
}

void coin_manager::update() {
  shown_.follow(coin, engine::Time::unscaledDeltaTime());
  if (engine::Text* t = Cointxt.get()) t->text = shown_.text();
}

}  // namespace game
