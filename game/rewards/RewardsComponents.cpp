#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameComponents.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/rewards/payoutmanager.hpp"

namespace game {

// The rewards subsystem's component types, each with the fields its prefabs may set.
void registerRewardsComponents() {
  auto& registry = engine::ComponentRegistry::get();
  registry.add<coin_manager>("coin_manager").field("Cointxt", &coin_manager::Cointxt);
  registry.add<payoutmanager>("payoutmanager")
      .field("PayoutSelection", &payoutmanager::PayoutSelection)
      .field("mainscreen", &payoutmanager::mainscreen)
      .field("nocoinpenal", &payoutmanager::nocoinpenal)
      .field("payoutpenal", &payoutmanager::payoutpenal)
      .field("Loading", &payoutmanager::Loading);
}

}  // namespace game
