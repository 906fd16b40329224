#pragma once
// The reward wheel: a disc of eight prize segments, a free spin every two minutes, and spins
// the scene's other buttons start at any time.
//
// A spin draws the prize k (0 to 7, uniformly) first, then turns `background` by
// o - (45 k + 3600) degrees over 4 s, ease-out sine (o from -10 to 10): ten clockwise turns and
// k segments, so segment k, drawn k x 45 degrees counter-clockwise from the pointer, stops
// under it. Meanwhile `decoration1` wobbles (a sequence named "animation", 39 x 0.1 s) at a
// speed running from 2 down to 0.4. When the disc stops, segment k blinks white three times
// (0.6 s), then GiveReward(k) grants the prize: the reward panel opens and the coins are added
// and stored at once. 2 s after the stop the disc snaps back to its rest angle (-0.631 degrees,
// 20 after VideoSpin) and clips[1] plays. The back button is off from the spin's start until
// the reward.
//
// The free spin: "Gift" holds the moment from which it is available (the start moment on the
// first start, so it is available at once); Spin sets it two minutes after now. Every frame
// Rtime counts down "{0:D2}:{1:D2}" (minutes, seconds) and Spinbtn shows once the moment has
// passed. "now" is always the tamper-resistant clock's. A stored moment more than two minutes
// ahead of now was set by a clock that ran ahead; it is brought back to two minutes from now.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

namespace Tamsel {
class Node;
}

class Spinner : public engine::Component {
 public:
  static constexpr const char* giftKey = "Gift";
  static constexpr std::int64_t freeSpinTicks = 120LL * 10'000'000;  // two minutes

  engine::Ref<Tamsel::Node> background;
  std::vector<engine::Ref<Tamsel::Node>> elements;
  engine::Ref<Tamsel::Node> decoration1;
  engine::Ref<engine::AudioSource> audiosrc;
  std::vector<engine::AudioClipPtr> clips;
  engine::Ref<engine::Text> Rtime;
  engine::Ref<engine::GameObject> Spinbtn;
  engine::Ref<engine::Button> btnback;
  engine::Ref<engine::GameObject> RewardPenal;
  engine::Ref<engine::Text> R_chips;

  // The first wheel that started.
  static inline Spinner* Instance = nullptr;
  // `gift` minus now, in ticks of 100 ns, refreshed every frame.
  static inline std::int64_t remainingTime = 0;

  Spinner();
  ~Spinner() override;

  // The free-spin moment, UTC ticks; setting it stores "Gift" at once.
  std::int64_t Gift() const { return gift; }
  void setGift(std::int64_t utcTicks);
  // The tamper-resistant clock's now, UTC ticks.
  static std::int64_t nowTicks();

  void Spin();
  void VideoSpin();
  void SpinFor50();
  void OnAds();
  void OnAdsTest(bool success);
  void SetTime();
  void GiveReward(int index);
  void RewardCoins();
  void OpenItemBall();
  void OpenItemBasket();
  void buttonclicktrue();
  void FreeSpinButton() {}
  void AdSpinButton() {}
  void WatchAdSpin() {}
  void RandomCharacter() {}
  void RandomBasket() {}
  void OnBackButton() {}

  // The countdown as the label shows it.
  static std::string countdown(std::int64_t remainingTicks);

 protected:
  void start() override;
  void update() override;

 private:
  void spin(float restAngle);
  void blink(int k);
  void play(std::size_t clip);

  std::int64_t gift = 0;
};

}  // namespace game
