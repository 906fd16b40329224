/*
 * Binds text names to C++ component types and, through member pointers, to their public fields. A
 * single function makes every binding in one pass over the shared registry. The strings are
 * separate from the C++ identifiers, so renaming a class or member here leaves the name that data
 * uses unchanged, while editing a string changes that name.
 */
#include "game/rewards/RewardsComponents.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/PayoutProgress.hpp"
#include "game/rewards/RewardBurst.hpp"
#include "game/rewards/Spinner.hpp"
#include "game/rewards/Tamsel/Node.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/rewards/on_eneble_reward.hpp"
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
  // Both prompt texts are plain data: refresh copies one of them into the prompt each frame, so
  // wording changes need no code.
  registry.add<PayoutProgress>("PayoutProgress")
      .field("bar", &PayoutProgress::bar)
      .field("label", &PayoutProgress::label)
      .field("prompt", &PayoutProgress::prompt)
      .field("belowText", &PayoutProgress::belowText)
      .field("reachedText", &PayoutProgress::reachedText);
  registry.add<Tamsel::Node>("Tamsel.Node").field("autocreate", &Tamsel::Node::autocreate);
  // Order matters in the two lists. elements[k] is the segment that blinks for prize k, so it must
  // follow the prize table; clips[0] plays when a spin starts and clips[1] when the disc returns
  // to rest.
  registry.add<Spinner>("Spinner")
      .field("background", &Spinner::background)
      .field("elements", &Spinner::elements)
      .field("decoration1", &Spinner::decoration1)
      .field("audiosrc", &Spinner::audiosrc)
      .field("clips", &Spinner::clips)
      .field("Rtime", &Spinner::Rtime)
      .field("Spinbtn", &Spinner::Spinbtn)
      .field("btnback", &Spinner::btnback)
      .field("RewardPenal", &Spinner::RewardPenal)
      .field("R_chips", &Spinner::R_chips);
  // These are the settings of a burst; the list of live pieces is private run state and is not
  // registered.
  registry.add<RewardBurst>("RewardBurst")
      .field("texture", &RewardBurst::texture)
      .field("color", &RewardBurst::color)
      .field("count", &RewardBurst::count)
      .field("size", &RewardBurst::size)
      .field("sizeVariation", &RewardBurst::sizeVariation)
      .field("distance", &RewardBurst::distance)
      .field("rise", &RewardBurst::rise)
      .field("startScale", &RewardBurst::startScale)
      .field("spin", &RewardBurst::spin)
      .field("seconds", &RewardBurst::seconds)
      .field("seed", &RewardBurst::seed);
  // The spelling is the same in string and class, and both must be kept in step with whatever
  // refers to them.
  registry.add<on_eneble_reward>("on_eneble_reward")
      .field("audioSource", &on_eneble_reward::audioSource)
      .field("clip", &on_eneble_reward::clip)
      .field("smoke", &on_eneble_reward::smoke)
      .field("coinps", &on_eneble_reward::coinps)
      .field("Rewardtxt", &on_eneble_reward::Rewardtxt)
      .field("Rewardpenal", &on_eneble_reward::Rewardpenal);
}

}  // namespace game
