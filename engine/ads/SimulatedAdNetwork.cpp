/*
 * Moves three slots, one per kind of advert, through Empty, Loading, Ready and, for the two
 * full-screen kinds, Showing. A load request only starts a timer; advance counts it down and
 * decides the outcome when it runs out, so reachability and fill matter at the end of a load, not
 * at its start. Both full-screen kinds share one card, so only one can show at a time, and
 * closeCard returns the shown slot to Empty. Results are handed to raiseLater rather than called
 * on the spot.
 */
#include "engine/ads/SimulatedAdNetwork.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// Matches whole words in lower case; anything else, the empty text included, gives no value.
std::optional<AdFill> parseAdFill(std::string_view text) {
  if (text == "always") return AdFill::Always;
  if (text == "never") return AdFill::Never;
  if (text == "flaky") return AdFill::Flaky;
  return std::nullopt;
}

const char* adFillName(AdFill fill) {
  switch (fill) {
    case AdFill::Never: return "never";
    case AdFill::Flaky: return "flaky";
    // Leaves the switch for the return below, which also gives an out-of-range value a name.
    case AdFill::Always: break;
  }
  return "always";
}

namespace {

std::string seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(s));
  return buf;
}

}  // namespace

// rng_ can read the seed from options_ because options_ is declared before it in the class and so
// is already filled.
SimulatedAdNetwork::SimulatedAdNetwork(Options options) : options_(std::move(options)), rng_(options_.seed) {
  // Puts the bounds in order first, then lifts negatives to zero: a minimum of 4 and a maximum of
  // -1 become 0 and 4.
  if (options_.maxLoadSeconds < options_.minLoadSeconds) std::swap(options_.minLoadSeconds, options_.maxLoadSeconds);
  options_.minLoadSeconds = std::max(options_.minLoadSeconds, 0.0f);
  options_.maxLoadSeconds = std::max(options_.maxLoadSeconds, 0.0f);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The card and the strip are scene objects and may outlive the network by a moment (the
  // runtime destroys objects after its systems shut down): they must not call back.
  if (AdCard* c = card_.get()) {
    c->onFinished = nullptr;
    c->onCloseRequested = nullptr;
    c->onClicked = nullptr;
  }
  if (BannerStrip* b = banner_.get()) b->onClicked = nullptr;
}

void SimulatedAdNetwork::debugLog(const std::string& line) const {
  if (debug_) Log::info("ads", line);
}

// ---- initialisation -------------------------------------------------------------------------

void SimulatedAdNetwork::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  if (!isValidAppKey(appKey)) {
    // The key itself is a secret of the build: the line says what is wrong, never what it is.
    if (!badKeyLogged_) Log::error("ads", "the app key is not 8 lowercase hexadecimal characters; adverts stay off");
    badKeyLogged_ = true;
    // Leaves units_ untouched: without an earlier valid init, a load that ends finds its unit not
    // initialised and fails.
    return;
  }
  for (const auto& unit : adUnits) {
    if (unit != rewardedVideoUnit && unit != interstitialUnit && unit != bannerUnit) {
      Log::warning("ads", "unknown ad unit \"" + unit + "\"; ignored");
      continue;
    }
    // insert reports true only for a new unit, so repeated calls log it once.
    if (units_.insert(unit).second) Log::info("ads", "initialised the \"" + unit + "\" ad unit");
    // The rewarded video keeps itself loaded; initialising again after a failed load is
    // what starts the next attempt.
    if (unit == rewardedVideoUnit && rewarded_.state == Slot::Empty) startLoad(rewarded_, "rewarded video");
  }
}

// ---- loads ------------------------------------------------------------------------------------

void SimulatedAdNetwork::startLoad(Load& load, const char* what) {
  load.state = Slot::Loading;
  // took keeps the drawn length for the log lines while remaining is counted down.
  load.took = rng_.range(options_.minLoadSeconds, options_.maxLoadSeconds);
  load.remaining = load.took;
  ++loadsStarted_;
  debugLog(std::string("loading ") + what);
}

// The checks run in a fixed order and the first that fails gives the error, so an uninitialised
// unit is reported as such even when offline. Flaky draws its random number only after the first
// two checks pass.
std::optional<AdError> SimulatedAdNetwork::loadOutcome(const std::string& unit) {
  if (!initialised(unit)) return AdError{AdError::notInitialised, "the \"" + unit + "\" ad unit is not initialised"};
  if (options_.reachable && !options_.reachable()) return AdError{AdError::noConnection, "no internet connection"};
  switch (options_.fill) {
    case AdFill::Never: return AdError{AdError::noFill, "no fill"};
    case AdFill::Flaky:
      if (rng_.range(0, 3) == 0) return AdError{AdError::noFill, "no fill"};
      break;
    case AdFill::Always: break;
  }
  return std::nullopt;
}

void SimulatedAdNetwork::advance(float dt) {
  // A card removed from outside (everything destroyed at once) ends its show like a close.
  if (!card_.alive() && (interstitial_.state == Slot::Showing || rewarded_.state == Slot::Showing)) closeCard();

  // With steps of 0.5 s, a load of 2.5 s ends on the fifth: remaining reaches 0, which no longer
  // counts as running. A rewarded load started by closeCard above already loses this frame's dt.
  for (Load* load : {&interstitial_, &rewarded_, &bannerLoad_}) {
    if (load->state != Slot::Loading) continue;
    load->remaining -= dt;
    if (load->remaining > 0.0f) continue;
    if (load == &interstitial_) finishInterstitialLoad();
    if (load == &rewarded_) finishRewardedLoad();
    if (load == &bannerLoad_) finishBannerLoad();
  }
}

void SimulatedAdNetwork::finishInterstitialLoad() {
  if (auto error = loadOutcome(interstitialUnit)) {
    // Back to Empty so that loadInterstitial can start another; a failed interstitial is not
    // retried by itself.
    interstitial_.state = Slot::Empty;
    debugLog("interstitial load failed after " + seconds(interstitial_.took) + ": " + error->description);
    raiseLater(onInterstitialLoadFailed, *error);
    return;
  }
  interstitial_.state = Slot::Ready;
  debugLog("interstitial ready after " + seconds(interstitial_.took));
  raiseLater(onInterstitialReady);
}

void SimulatedAdNetwork::finishRewardedLoad() {
  if (auto error = loadOutcome(rewardedVideoUnit)) {
    rewarded_.state = Slot::Empty;
    debugLog("rewarded video load failed after " + seconds(rewarded_.took) + ": " + error->description);
    // The failure is told as plain unavailability; its description goes only to the debug log.
    raiseLater(onRewardedVideoAvailabilityChanged, false);
    return;
  }
  rewarded_.state = Slot::Ready;
  debugLog("rewarded video available after " + seconds(rewarded_.took));
  raiseLater(onRewardedVideoAvailabilityChanged, true);
}

void SimulatedAdNetwork::finishBannerLoad() {
  if (auto error = loadOutcome(bannerUnit)) {
    bannerLoad_.state = Slot::Empty;
    debugLog("banner load failed after " + seconds(bannerLoad_.took) + ": " + error->description);
    raiseLater(onBannerLoadFailed, *error);
    return;
  }
  bannerLoad_.state = Slot::Ready;
  debugLog("banner loaded after " + seconds(bannerLoad_.took));
  // A displayBanner call made during the load was remembered in bannerWanted_ and takes effect on
  // the new strip. The slot stays Ready from here, so loadBanner does nothing until destroyBanner
  // empties it.
  BannerStrip* strip = BannerStrip::create(options_.bannerArt, bannerPosition_);
  strip->onClicked = [this] {
    debugLog("banner clicked");
    raiseLater(onBannerClicked);
  };
  strip->setVisible(bannerWanted_);
  banner_ = strip;
  raiseLater(onBannerLoaded);
}

void SimulatedAdNetwork::loadInterstitial() {
  if (interstitial_.state != Slot::Empty) return;  // one at a time: the one loading or ready serves
  startLoad(interstitial_, "interstitial");
}

void SimulatedAdNetwork::loadBanner(BannerSize /*size*/, BannerPosition position) {
  if (bannerLoad_.state != Slot::Empty) return;
  bannerPosition_ = position;
  startLoad(bannerLoad_, "banner");
}

// ---- showing ------------------------------------------------------------------------------

bool SimulatedAdNetwork::isInterstitialReady() { return interstitial_.state == Slot::Ready && !card_.alive(); }

// A loaded video counts as unavailable while a card is up, in step with the refusal in
// showRewardedVideo.
bool SimulatedAdNetwork::isRewardedVideoAvailable() { return rewarded_.state == Slot::Ready && !card_.alive(); }

// Sets only the close handler, which both kinds share; the callers add the click and finish
// handlers.
AdCard* SimulatedAdNetwork::openCard(AdCard::Kind kind, float secondsToRun) {
  AdCard* card = AdCard::create(kind, secondsToRun, options_.cardArt);
  card->onCloseRequested = [this] { closeCard(); };
  card_ = card;
  return card;
}

void SimulatedAdNetwork::showInterstitial() {
  // Checked before the slot, so a second call during a show fails with alreadyShowing, not
  // nothingToShow.
  if (card_.alive()) {
    raiseLater(onInterstitialShowFailed, AdError{AdError::alreadyShowing, "another advert is showing"});
    return;
  }
  if (interstitial_.state != Slot::Ready) {
    raiseLater(onInterstitialShowFailed, AdError{AdError::nothingToShow, "no interstitial is ready"});
    return;
  }
  interstitial_.state = Slot::Showing;
  AdCard* card = openCard(AdCard::Kind::Interstitial, options_.interstitialSeconds);
  card->onClicked = [this] { raiseLater(onInterstitialClicked); };
  debugLog("showing an interstitial");
  raiseLater(onInterstitialOpened);
  raiseLater(onInterstitialShowSucceeded);
}

void SimulatedAdNetwork::showRewardedVideo() {
  if (card_.alive()) {
    raiseLater(onRewardedVideoShowFailed, AdError{AdError::alreadyShowing, "another advert is showing"});
    return;
  }
  if (rewarded_.state != Slot::Ready) {
    raiseLater(onRewardedVideoShowFailed, AdError{AdError::nothingToShow, "no rewarded video is available"});
    return;
  }
  rewarded_.state = Slot::Showing;
  // Cleared for each show. It only picks the wording of the log line in closeCard; the reward
  // event itself is raised when the card finishes.
  rewardEarned_ = false;
  AdCard* card = openCard(AdCard::Kind::RewardedVideo, options_.rewardedVideoSeconds);
  card->onClicked = [this] { raiseLater(onRewardedVideoClicked, AdPlacementInfo{}); };
  // The card finishes once: one reward per video that played to its end.
  card->onFinished = [this] {
    rewardEarned_ = true;
    raiseLater(onRewardedVideoEnded);
    raiseLater(onRewardedVideoRewarded, AdPlacementInfo{});
  };
  debugLog("showing a rewarded video");
  raiseLater(onRewardedVideoAvailabilityChanged, false);
  raiseLater(onRewardedVideoOpened);
  raiseLater(onRewardedVideoStarted);
}

// Reached from the card's close request, and from advance when the card has vanished. In the
// second case there is no card to destroy, but the slot takes the same steps, so the closed event
// is still raised.
void SimulatedAdNetwork::closeCard() {
  if (AdCard* card = card_.get()) {
    card->onFinished = nullptr;
    card->onCloseRequested = nullptr;
    card->onClicked = nullptr;
    destroy(&card->gameObject());
  }
  // Frees the screen at once: later shows and readiness checks no longer see a card.
  card_.reset();
  if (interstitial_.state == Slot::Showing) {
    interstitial_.state = Slot::Empty;
    debugLog("interstitial closed");
    raiseLater(onInterstitialClosed);
  }
  if (rewarded_.state == Slot::Showing) {
    rewarded_.state = Slot::Empty;
    debugLog(rewardEarned_ ? "rewarded video closed after its end" : "rewarded video closed before its end: no reward");
    raiseLater(onRewardedVideoClosed);
    if (initialised(rewardedVideoUnit)) startLoad(rewarded_, "rewarded video");
  }
}

// ---- the banner -----------------------------------------------------------------------------

void SimulatedAdNetwork::displayBanner() {
  // Kept even without a strip, so that a banner still loading appears when it is done.
  bannerWanted_ = true;
  if (BannerStrip* b = banner_.get()) b->setVisible(true);
}

void SimulatedAdNetwork::hideBanner() {
  bannerWanted_ = false;
  // The strip stays loaded, so displayBanner can bring it back without a new load.
  if (BannerStrip* b = banner_.get()) b->setVisible(false);
}

void SimulatedAdNetwork::destroyBanner() {
  bannerWanted_ = false;
  if (BannerStrip* b = banner_.get()) {
    b->onClicked = nullptr;
    destroy(&b->gameObject());
  }
  banner_.reset();
  // Resets the slot whatever its state: a load in progress is dropped without an event, and
  // loadBanner may start afresh. The next strip stays hidden until displayBanner is called.
  bannerLoad_ = Load{};
}

}  // namespace engine
