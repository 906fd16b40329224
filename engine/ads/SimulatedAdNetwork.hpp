#pragma once
// The advertising network of the desktop: it behaves as a mediation SDK does, on the game's
// clock, with no network traffic.
//
//   - A load (an interstitial, the rewarded video, the banner) takes a time drawn per load
//     between minLoadSeconds and maxLoadSeconds, and then succeeds only when the ad unit was
//     initialised with a valid app key, the device has network reachability at that moment,
//     and the network has fill: always, never, or flaky (about one load in three fails).
//     One advert of each kind is loading or ready at a time; a load asked for meanwhile is
//     ignored.
//   - The rewarded video loads by itself once its unit is initialised and again after each
//     show; after a failed load the next init for it starts a new one.
//   - Showing an interstitial or a rewarded video puts an AdCard over the game; its close
//     ends the show. The banner is a BannerStrip, visible once loaded and displayed.
//   - Events go through AdsSdk::post, so they are raised during the frame, in order.
//   - With adapter debug logging on, loads and shows write lines to the development log.
//     The app key is never written anywhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/ads/AdCard.hpp"
#include "engine/ads/AdsSdk.hpp"
#include "engine/ads/BannerStrip.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

// Whether the simulated network has adverts to give.
enum class AdFill { Always, Never, Flaky };
std::optional<AdFill> parseAdFill(std::string_view text);
const char* adFillName(AdFill fill);

class SimulatedAdNetwork final : public AdsSdk {
 public:
  struct Options {
    AdFill fill = AdFill::Always;
    float minLoadSeconds = 2.0f;
    float maxLoadSeconds = 4.0f;
    // How long an interstitial counts down before its close button shows, and how long a
    // rewarded video plays.
    float interstitialSeconds = 5.0f;
    float rewardedVideoSeconds = 15.0f;
    // Network reachability, asked when a load ends; empty means always reachable.
    std::function<bool()> reachable;
    std::uint64_t seed = 1;
    // The adverts' art (textures under assets/).
    std::string cardArt = "UI/AdvertCard";
    std::string bannerArt = "UI/AdvertBanner";
  };

  explicit SimulatedAdNetwork(Options options);
  ~SimulatedAdNetwork() override;

  void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
  void setAdaptersDebug(bool enabled) override { debug_ = enabled; }
  bool isRewardedVideoAvailable() override;
  void showRewardedVideo() override;
  void loadInterstitial() override;
  bool isInterstitialReady() override;
  void showInterstitial() override;
  void loadBanner(BannerSize size, BannerPosition position) override;
  void displayBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  bool fullScreenAdShowing() const override { return card_.alive(); }

  const Options& options() const { return options_; }
  // The advert card showing now, or nullptr.
  AdCard* card() const { return card_.get(); }
  // The banner strip, or nullptr when none is loaded.
  BannerStrip* banner() const { return banner_.get(); }
  bool initialised(const std::string& unit) const { return units_.count(unit) != 0; }
  bool interstitialLoading() const { return interstitial_.state == Slot::Loading; }
  bool rewardedVideoLoading() const { return rewarded_.state == Slot::Loading; }
  bool bannerLoading() const { return bannerLoad_.state == Slot::Loading; }
  // Loads started so far, of every kind (tests count requests with it).
  int loadsStarted() const { return loadsStarted_; }

 protected:
  void advance(float dt) override;

 private:
  enum class Slot { Empty, Loading, Ready, Showing };
  struct Load {
    Slot state = Slot::Empty;
    float remaining = 0.0f;
    float took = 0.0f;
  };
  void startLoad(Load& load, const char* what);
  // Why a load that ends now fails, or none when it succeeds.
  std::optional<AdError> loadOutcome(const std::string& unit);
  void finishInterstitialLoad();
  void finishRewardedLoad();
  void finishBannerLoad();
  AdCard* openCard(AdCard::Kind kind, float seconds);
  void closeCard();
  void debugLog(const std::string& line) const;

  Options options_;
  Rng rng_;
  bool debug_ = false;
  bool badKeyLogged_ = false;
  std::set<std::string> units_;
  Load interstitial_;
  Load rewarded_;
  Load bannerLoad_;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  bool bannerWanted_ = false;
  bool rewardEarned_ = false;
  int loadsStarted_ = 0;
  Ref<AdCard> card_;
  Ref<BannerStrip> banner_;
};

}  // namespace engine
