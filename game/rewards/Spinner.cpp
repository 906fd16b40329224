/*
 * Runs a wheel spin from button to prize and keeps the free-spin timer. The spin methods lead into
 * spin, which draws the prize first and hands it down a chain of tween callbacks: the disc's stop
 * calls blink, and the segment's last flash calls GiveReward. The timer runs beside this: start
 * loads gift, Spin moves it forward, and update compares it with the clock.
 */
#include "game/rewards/Spinner.hpp"

#include <chrono>
#include <cstdio>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/TamperResistantClock.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/rewards/DateTimeNumber.hpp"
#include "game/rewards/PrizeTable.hpp"
#include "game/rewards/Tamsel/Node.hpp"
#include "game/rewards/Tamsel/Node_Color.hpp"
#include "game/rewards/Tamsel/Node_Rotation.hpp"
#include "game/rewards/Tamsel/Tweener_Color.hpp"
#include "game/rewards/Tamsel/Tweener_Delay.hpp"
#include "game/rewards/Tamsel/Tweener_Misc.hpp"
#include "game/rewards/Tamsel/Tweener_Rotate.hpp"
#include "game/rewards/coin_manager.hpp"

namespace game {

using namespace Tamsel;

Spinner::Spinner() {
  defineOperation("Spin", [this] { Spin(); });
  defineOperation("VideoSpin", [this] { VideoSpin(); });
  defineOperation("SpinFor50", [this] { SpinFor50(); });
  defineOperation("OnAds", [this] { OnAds(); });
  defineOperation("SetTime", [this] { SetTime(); });
  defineOperation("RewardCoins", [this] { RewardCoins(); });
  defineOperation("OpenItemBall", [this] { OpenItemBall(); });
  defineOperation("OpenItemBasket", [this] { OpenItemBasket(); });
  defineOperation("buttonclicktrue", [this] { buttonclicktrue(); });
  defineOperation("FreeSpinButton", [] {});
  defineOperation("AdSpinButton", [] {});
  defineOperation("WatchAdSpin", [] {});
  defineOperation("RandomCharacter", [] {});
  defineOperation("RandomBasket", [] {});
  defineOperation("OnBackButton", [] {});
}

// Only the wheel held in Instance clears it, so destroying a second wheel leaves the first one
// reachable.
Spinner::~Spinner() {
  if (Instance == this) Instance = nullptr;
}

// One second after the Unix epoch is 1,000,000,000 ns, which adds 10,000,000 ticks to
// unixEpochTicks.
std::int64_t Spinner::nowTicks() {
  const auto since = engine::TamperResistantClock::current().now().time_since_epoch();
  return DateTimeNumber::unixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void Spinner::setGift(std::int64_t utcTicks) {
  gift = utcTicks;
  engine::Prefs::setString(giftKey, std::to_string(DateTimeNumber::encodeLocal(gift)));
}

void Spinner::start() {
  if (!Instance) Instance = this;
  if (engine::Prefs::hasKey(giftKey)) {
    const std::string text = engine::Prefs::getString(giftKey);
    if (auto ticks = DateTimeNumber::parse(text)) {
      gift = *ticks;
      // A free spin is never set further ahead than one interval: a later one was set by a
      // clock that ran ahead (faked, or edited), and would keep the wheel shut for as long.
      const std::int64_t latestFair = nowTicks() + freeSpinTicks;
      // A moment 300 s ahead is 180 s past the limit: the log says 180 and the countdown resumes
      // from 120 s.
      if (gift > latestFair) {
        engine::Log::warning("wheel", "the stored free-spin moment \"Gift\" lies " +
                                          std::to_string((gift - latestFair) / DateTimeNumber::ticksPerSecond) +
                                          " s beyond the next free spin a spin can set; the free spin comes in "
                                          "two minutes");
        setGift(latestFair);
      }
      return;
    }
    engine::Log::warning("wheel", "the stored free-spin moment \"Gift\" (\"" + text +
                                      "\") is not a date-time number; the free spin is available now");
  }
  // Reached on a first start and after unreadable text alike; either way the spin opens as soon as
  // the clock has moved on.
  setGift(nowTicks());
}

std::string Spinner::countdown(std::int64_t remainingTicks) {
  // The minutes and seconds components of the span, as a time span gives them.
  const std::int64_t seconds = remainingTicks / DateTimeNumber::ticksPerSecond;
  // The remainder drops whole hours: 3,725 s shows as 02:05. Division truncates toward zero, so
  // -65 s gives -1 and -5, written "-01:-05".
  const long long minutes = (seconds / 60) % 60;
  const long long secs = seconds % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%s%02lld:%s%02lld", minutes < 0 ? "-" : "", minutes < 0 ? -minutes : minutes,
                secs < 0 ? "-" : "", secs < 0 ? -secs : secs);
  return text;
}

void Spinner::update() {
  if (engine::Text* t = Rtime.get()) t->text = countdown(remainingTime);
  remainingTime = gift - nowTicks();
  const bool available = remainingTime < 0;
  if (engine::GameObject* b = Spinbtn.get()) b->setActive(available);
  if (engine::Text* t = Rtime.get()) t->setEnabled(!available);
}

void Spinner::play(std::size_t clip) {
  engine::AudioSource* source = audiosrc.get();
  if (source && clip < clips.size() && clips[clip]) source->playOneShot(clips[clip]);
}

void Spinner::spin(float restAngle) {
  play(0);
  if (engine::Button* b = btnback.get()) b->interactable = false;
  const int k = engine::Random::range(0, PrizeTable::segments);
  const float o = engine::Random::range(-10.0f, 10.0f);

  if (Node* pointer = decoration1.get()) {
    pointer->Sequence(
        {Tweener_Rotate::RotateBy(*pointer, 0.05, 0, 0, -20), Tweener_Rotate::RotateBy(*pointer, 0.05, 0, 0, 20),
         Tweener_Misc::Loops(*pointer, 39, engine::LoopType::Restart), Tweener_Misc::Name(*pointer, "animation")});
  }
  // The wobble starts at double speed and slows down with the disc.
  engine::Tween::value(*this, 2.0f, 0.4f, 4.0f, [this](float speed) {
    // The eased speed averages about 0.98 over the 4 s, so the 3.9 s of loops run out at about the
    // moment the disc stops. Pointer and sequence are looked up at each step because either may be
    // gone by then.
    if (Node* pointer = decoration1.get())
      if (auto wobble = pointer->GetTween("animation")) wobble->setTimeScale(speed);
  }).setEase(engine::Ease::OutSine);

  Node* disc = background.get();
  if (!disc) {
    // Without a disc there is no stop callback to lead to GiveReward, and the back button would
    // stay off.
    engine::Log::warning("wheel", "the wheel has no disc; the prize is granted at once");
    GiveReward(k);
    return;
  }
  // With k = 3 and o = 4 this is 4 - 3735 = -3731: ten full turns and 131 degrees.
  const float turn = o - static_cast<float>(45 * k + 3600);
  // The 0.6 s of blinking fits inside the 2 s delay, so the reward comes before the disc snaps
  // back.
  disc->Sequence({Tweener_Rotate::RotateBy(*disc, 4.0, 0, 0, turn).setEase(engine::Ease::OutSine),
                  Tweener_Misc::Finish(*disc, [this, k] { blink(k); }), Tweener_Delay::Delay(*disc, 2.0),
                  Tweener_Misc::Finish(*disc,
                                       [this, restAngle] {
                                         // An absolute angle: the next spin's relative turn counts
                                         // from here, so the turns of earlier spins must not add
                                         // up.
                                         if (Node* d = background.get()) Node_Rotation::SetRotation(*d, restAngle);
                                         play(1);
                                       }),
                  Tweener_Misc::Name(*disc, "animation")});
}

void Spinner::blink(int k) {
  Node* segment = k < static_cast<int>(elements.size()) ? elements[k].get() : nullptr;
  // A missing segment costs only the blinking; the prize is still granted.
  if (!segment) {
    GiveReward(k);
    return;
  }
  // Read before the first tween changes it, since each flash returns to this colour.
  const glm::vec4 own = Node_Color::GetColor(*segment);
  segment->Sequence({Tweener_Color::Color(*segment, 0.1, 1, 1, 1, 1), Tweener_Color::Color(*segment, 0.1, own),
                     Tweener_Color::Color(*segment, 0.1, 1, 1, 1, 1), Tweener_Color::Color(*segment, 0.1, own),
                     Tweener_Color::Color(*segment, 0.1, 1, 1, 1, 1), Tweener_Color::Color(*segment, 0.1, own),
                     Tweener_Misc::Finish(*segment, [this, k] { GiveReward(k); })});
}

// The two minutes count from the spin's start, not from the reward, so Spinbtn is hidden while the
// disc still turns.
void Spinner::Spin() {
  spin(-0.631f);
  SetTime();
}

// Leaves gift alone, so the free-spin countdown goes on; SpinFor50 and OnAds go through Spin and
// restart it.
void Spinner::VideoSpin() { spin(20.0f); }
void Spinner::SpinFor50() { Spin(); }
void Spinner::OnAds() { Spin(); }
void Spinner::OnAdsTest(bool success) {
  if (success) Spin();
}

void Spinner::SetTime() { setGift(nowTicks() + freeSpinTicks); }

void Spinner::GiveReward(int index) {
  engine::Log::info("wheel", "prize " + std::to_string(index));
  const auto prize = PrizeTable::at(index);
  if (!prize) return;
  RewardCoins();
  if (engine::Text* t = R_chips.get()) t->text = prize->text;
  coin_manager::addCoins(prize->coins);
  // Comes after addCoins, so that the save takes in the new balance.
  engine::Prefs::save();
}

// Opens the panel and frees the back button without adding coins; GiveReward does that itself
// after calling this.
void Spinner::RewardCoins() {
  if (engine::GameObject* p = RewardPenal.get()) p->setActive(true);
  buttonclicktrue();
}

void Spinner::OpenItemBall() { RewardCoins(); }
void Spinner::OpenItemBasket() { RewardCoins(); }

void Spinner::buttonclicktrue() {
  if (engine::Button* b = btnback.get()) b->interactable = true;
}

}  // namespace game
