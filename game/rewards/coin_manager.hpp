#pragma once
// The coin balance and the label that shows it.
//
// coin_manager::coin is the balance in money units, one for the whole process and every
// scene, stored under "Coin" (a float) after every change. It is kept at whole cents: every
// change goes through addCoins or setCoins, which round to the cent (see CoinRounding), so
// the label and the pay-out threshold always agree.
//
// Each coin_manager component (one per screen that shows the balance) loads the balance when
// it wakes: the stored "Coin" when the key exists; otherwise this is the first start of the
// installation, and the starting gift of 5 is added to the balance in memory and stored at
// once, so it is never given twice. Every frame its label shows the balance with two
// decimals, so changes made anywhere show without a notification; coins added count up on the
// label (CoinCountUp) rather than appearing at once.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/rewards/CoinCountUp.hpp"

namespace engine {
class Text;
}

namespace game {

class coin_manager : public engine::Component {
 public:
  static inline float coin = 0.0f;
  static constexpr const char* coinKey = "Coin";
  static constexpr float startingGift = 5.0f;

  engine::Ref<engine::Text> Cointxt;

  // Adds to the balance (a negative amount takes away) at the cent and stores it.
  static void addCoins(float amount);
  // Sets the balance at the cent and stores it.
  static void setCoins(float amount);
  // The balance from the store, or the starting gift on the first start (as a waking
  // coin_manager does).
  static void loadBalance();
  // The balance as the label shows it ("F2").
  static std::string label();
  // What the label shows now (counting up to the balance after coins were added).
  const CoinCountUp& shown() const { return shown_; }

 protected:
  void awake() override;
  void update() override;

 private:
  CoinCountUp shown_;
};

}  // namespace game
