// The simulated ad network as the placements rely on it: loads on the game clock that succeed
// only with reachability, fill and an initialised unit; the advert card with its countdown,
// close and skip; the rewarded video's one reward; the banner strip; events raised during the
// frame on the main thread, in their order; repeated initialisation and subscription.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../ui/UiTestScene.hpp"
#include "engine/ads/AdCard.hpp"
#include "engine/ads/AdsSystem.hpp"
#include "engine/ads/BannerStrip.hpp"
#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/AdEventLog.hpp"

using engine::AdFill;
using engine::AdsSdk;
using engine::SimulatedAdNetwork;
using Strings = std::vector<std::string>;

namespace {

// A runtime with scripted input, the UI system and the simulated network is stepped by hand, and
// the tests compare the events that come out with exact lists. Calls on the network start loads or
// shows, later frames raise the resulting events, and the event log collects them as short strings
// until take() returns and clears them. A test therefore has to step before it reads events, and
// has to empty the log before the part it wants to check. Waits of 4.1 s recur because a load
// lasts at most 4 s plus the frame that notices its end.
constexpr const char* kKey = "0f3a9c21";

class AdNetwork : public ::testing::Test {
 protected:
  // A runtime with scripted input, the UI and the network, and a 1080 x 1920 screen (one pixel
  // per canvas unit).
  void start(AdFill fill = AdFill::Always, std::uint64_t seed = 11) {
    input = rt.addSystem(std::make_unique<engine::ScriptedInput>());
    rt.addSystem(engine::UiSystem::headless());
    SimulatedAdNetwork::Options o;
    o.fill = fill;
    o.seed = seed;
    // Asks for the current value of the flag each time, so a test can change reachability while a
    // load is running.
    o.reachable = [this] { return online; };
    auto sdk = std::make_unique<SimulatedAdNetwork>(o);
    // The plain pointer is taken before ownership moves to the ads system, and stays usable as
    // long as the runtime keeps that system.
    net = sdk.get();
    rt.addSystem(std::make_unique<engine::AdsSystem>(std::move(sdk)));
    rt.step();
    engine::Screen::setSize(1080, 1920);
    events = std::make_unique<testsupport::AdEventLog>(*net);
  }
  // The log was built on the network, so it is released first, while the runtime still holds the
  // network.
  void TearDown() override { events.reset(); }

  // Steps until `done` or `seconds` of game time; the time it took, or -1.
  template <class F>
  double until(F done, double seconds) {
    // The condition is tested after each step, so at least one frame runs even if it already
    // holds, and the returned time includes the frame that met it.
    const double t0 = engine::Time::time();
    while (engine::Time::time() - t0 < seconds) {
      rt.step();
      if (done()) return engine::Time::time() - t0;
    }
    // Negative, so that callers can tell a timeout from success with ASSERT_GE(..., 0.0).
    return -1.0;
  }
  // Leaves an interstitial loaded and the log empty, so the caller's first take() holds only what
  // its own calls caused. Events of other units that were still waiting in the log are dropped
  // too.
  void readyInterstitial() {
    net->init(kKey, {AdsSdk::interstitialUnit});
    net->loadInterstitial();
    ASSERT_GE(until([&] { return net->isInterstitialReady(); }, 4.1), 0.0);
    events->take();
  }
  // Goes through the real pointer path: the button must be active and have a frame, the pointer
  // goes down in one frame and up in the next, and three steps let both arrive and the resulting
  // event be raised.
  void click(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->gameObject().activeInHierarchy());
    auto frame = engine::RectTransform::frameOf(b->gameObject());
    ASSERT_TRUE(frame.has_value());
    const glm::vec2 p = frame->screenBounds().center();
    input->mouseDown(p, 0);
    input->mouseUp(p, 1);
    rt.step(3);
  }

  engine::Runtime rt;
  engine::ScriptedInput* input = nullptr;
  SimulatedAdNetwork* net = nullptr;
  // Read by the reachability callback given to the network in start().
  bool online = true;
  std::unique_ptr<testsupport::AdEventLog> events;
};

TEST_F(AdNetwork, LoadsTakeTwoToFourSecondsDrawnPerLoad) {
  start();
  net->init(kKey, {AdsSdk::bannerUnit});
  std::vector<double> took;
  for (int i = 0; i < 30; ++i) {
    net->loadBanner(AdsSdk::BannerSize::Standard, AdsSdk::BannerPosition::Bottom);
    const double t = until([&] { return !net->bannerLoading(); }, 5.0);
    ASSERT_GE(t, 0.0) << "load " << i << " never ended";
    ASSERT_EQ(events->take(), Strings{"banner.loaded"});
    took.push_back(t);
    // Clears the loaded banner so that the next round starts a load of its own.
    net->destroyBanner();
  }
  for (double t : took) {
    EXPECT_GE(t, 2.0);
    // A load that is due at 4.0 s is noticed by the next frame, up to 1/60 s later, which makes
    // about 4.017 s; the last term absorbs rounding.
    EXPECT_LE(t, 4.0 + 1.0 / 60.0 + 1e-6);
  }
  // Drawn per load, over the whole range: not one fixed time.
  EXPECT_LT(*std::min_element(took.begin(), took.end()), 2.5);
  // With the seed fixed at 11 the thirty draws repeat from run to run, so this check does not pass
  // or fail by chance.
  EXPECT_GT(*std::max_element(took.begin(), took.end()), 3.5);
}

// Reachability is given separately for the start and the end of the load, to show which of the two
// decides.
struct LoadCase {
  const char* name;
  AdFill fill;
  bool initialised;
  bool onlineAtStart;
  bool onlineAtEnd;
  Strings expected;
};

// Joins the fixture with the parameter interface, so the cases can use start() and the network
// directly.
class AdNetworkLoads : public AdNetwork, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdNetworkLoads, SucceedOnlyWithAnInitialisedUnitReachabilityAndFill) {
  const LoadCase& c = GetParam();
  start(c.fill);
  if (c.initialised) net->init(kKey, {AdsSdk::interstitialUnit});
  online = c.onlineAtStart;
  net->loadInterstitial();
  // One second is less than the shortest load of 2 s, so reachability changes while the load is
  // still running.
  rt.runFor(1.0);
  online = c.onlineAtEnd;  // reachability counts when the load ends
  // Brings the total to 4.1 s, past the longest load.
  rt.runFor(3.1);
  EXPECT_EQ(events->take(), c.expected);
  EXPECT_EQ(net->isInterstitialReady(), c.expected == Strings{"int.ready"});
}

// The number in a failure tells the cause: 1 for no fill, 2 for no reachability, 3 for a unit that
// was not initialised. The pair wentOffline and cameOnline differs only in when the network is
// reachable, and only the end counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkLoads,
    ::testing::Values(LoadCase{"filled", AdFill::Always, true, true, true, {"int.ready"}},
                      LoadCase{"noFill", AdFill::Never, true, true, true, {"int.loadFailed(1)"}},
                      LoadCase{"offline", AdFill::Always, true, false, false, {"int.loadFailed(2)"}},
                      LoadCase{"wentOffline", AdFill::Always, true, true, false, {"int.loadFailed(2)"}},
                      LoadCase{"cameOnline", AdFill::Always, true, false, true, {"int.ready"}},
                      LoadCase{"notInitialised", AdFill::Always, false, true, true, {"int.loadFailed(3)"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdNetwork, FlakyFillFailsAboutOneLoadInThree) {
  start(AdFill::Flaky, 5);
  net->init(kKey, {AdsSdk::bannerUnit});
  int failed = 0;
  const int loads = 300;
  for (int i = 0; i < loads; ++i) {
    net->loadBanner(AdsSdk::BannerSize::Standard, AdsSdk::BannerPosition::Bottom);
    ASSERT_GE(until([&] { return !net->bannerLoading(); }, 5.0), 0.0);
    rt.step();
    const Strings e = events->take();
    // A load ends in exactly one event, either loaded or failed.
    ASSERT_EQ(e.size(), 1u);
    if (e[0] == "banner.loadFailed(1)") ++failed;
    net->destroyBanner();
  }
  // A third of 300 is 100, so 71 to 129 failures pass. The spread expected of such draws is about
  // 8, which makes the band wide enough for other seeds too.
  EXPECT_GT(failed, loads / 3 - 30);
  EXPECT_LT(failed, loads / 3 + 30);
}

TEST_F(AdNetwork, AnInterstitialCountsDownThenClosesWithItsEventsInOrder) {
  start();
  readyInterstitial();
  net->showInterstitial();
  EXPECT_TRUE(events->take().empty()) << "nothing is raised inside the call";
  rt.step();
  // The order is part of the check: opened comes before showSucceeded.
  EXPECT_EQ(events->take(), (Strings{"int.opened", "int.showSucceeded"}));
  engine::AdCard* card = net->card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->kind(), engine::AdCard::Kind::Interstitial);
  EXPECT_FALSE(net->isInterstitialReady()) << "the shown one is used up";

  // With the one step already run this is just under the 5 s countdown, and the 0.15 s below
  // carries it just over.
  rt.runFor(4.9);
  EXPECT_FALSE(card->closable());
  EXPECT_FALSE(card->closeButton()->gameObject().activeInHierarchy()) << "no close button during the countdown";
  rt.runFor(0.15);
  EXPECT_TRUE(card->closable());
  EXPECT_TRUE(events->take().empty()) << "the countdown raises nothing";

  // Following the advert does not close the card; the same card is closed by the next click.
  click(card->learnMoreButton());
  EXPECT_EQ(events->take(), Strings{"int.clicked"});
  click(card->closeButton());
  EXPECT_EQ(events->take(), Strings{"int.closed"});
  // The card itself is gone one step after its closed event, so the pointer held here must not be
  // used from now on.
  rt.step();
  EXPECT_EQ(net->card(), nullptr);
  EXPECT_FALSE(net->isInterstitialReady());

  net->showInterstitial();
  rt.step();
  EXPECT_EQ(events->take(), Strings{"int.showFailed(4)"}) << "nothing ready: the failure alone";
}

TEST_F(AdNetwork, AShowWhileAnAdvertCoversTheScreenFails) {
  start();
  // The video loads by itself after init, while the interstitial also needs the load call made in
  // readyInterstitial().
  net->init(kKey, {AdsSdk::rewardedVideoUnit});
  readyInterstitial();
  ASSERT_GE(until([&] { return net->isRewardedVideoAvailable(); }, 4.1), 0.0);
  events->take();
  net->showInterstitial();
  rt.step();
  events->take();
  EXPECT_FALSE(net->isRewardedVideoAvailable()) << "nothing can be shown over the card";
  net->showRewardedVideo();
  net->showInterstitial();
  rt.step();
  // The interstitial has been used up as well, yet it fails with 5 and not with the 4 for nothing
  // ready, so the covering card is what gets reported.
  EXPECT_EQ(events->take(), (Strings{"rv.showFailed(5)", "int.showFailed(5)"}));
}

TEST_F(AdNetwork, ARewardedVideoThatPlaysToItsEndRewardsOnce) {
  start();
  net->init(kKey, {AdsSdk::rewardedVideoUnit});  // the video loads by itself
  ASSERT_GE(until([&] { return net->isRewardedVideoAvailable(); }, 4.1), 0.0);
  // The video can already be available before its event has been raised; this step delivers the
  // event.
  rt.step();
  EXPECT_EQ(events->take(), Strings{"rv.available(true)"});

  net->showRewardedVideo();
  rt.step();
  // Availability is withdrawn before the video opens, so a listener never sees it offered while it
  // plays.
  EXPECT_EQ(events->take(), (Strings{"rv.available(false)", "rv.opened", "rv.started"}));
  engine::AdCard* card = net->card();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->skipButton()->gameObject().activeInHierarchy());
  // Just short of the 15 s video, counting the step above; the 0.15 s that follows crosses its
  // end.
  rt.runFor(14.9);
  EXPECT_TRUE(events->take().empty());
  rt.runFor(0.15);
  EXPECT_EQ(events->take(), (Strings{"rv.ended", "rv.rewarded"}));
  // After the end there is nothing left to skip, and the close button takes over.
  EXPECT_FALSE(card->skipButton()->gameObject().activeInHierarchy());
  rt.runFor(10.0);
  EXPECT_TRUE(events->take().empty()) << "the reward comes once";

  click(card->closeButton());
  EXPECT_EQ(events->take(), Strings{"rv.closed"});
  // The next video loads by itself.
  ASSERT_GE(until([&] { return net->isRewardedVideoAvailable(); }, 4.1), 0.0);
  rt.step();
  EXPECT_EQ(events->take(), Strings{"rv.available(true)"});
}

TEST_F(AdNetwork, ARewardedVideoClosedBeforeItsEndGrantsNothing) {
  start();
  net->init(kKey, {AdsSdk::rewardedVideoUnit});
  ASSERT_GE(until([&] { return net->isRewardedVideoAvailable(); }, 4.1), 0.0);
  net->showRewardedVideo();
  // A third of the way through the 15 s video, so the skip comes well before the reward.
  rt.runFor(5.0);
  events->take();
  click(net->card()->skipButton());
  EXPECT_EQ(events->take(), Strings{"rv.closed"});
  // Runs well past the moment the video would have ended. The next video may load meanwhile and
  // raise events of its own, so only the ended and rewarded events are ruled out.
  rt.runFor(20.0);
  for (const auto& e : events->take()) {
    EXPECT_NE(e, "rv.ended");
    EXPECT_NE(e, "rv.rewarded");
  }
}

TEST_F(AdNetwork, InitialisingAgainForAnyUnitIsHarmless) {
  start();
  net->init(kKey, {AdsSdk::rewardedVideoUnit});
  readyInterstitial();
  ASSERT_GE(until([&] { return net->isRewardedVideoAvailable(); }, 4.1), 0.0);
  rt.step();
  events->take();
  // The count is taken once both adverts are ready, so any further load shows up as a difference.
  const int loads = net->loadsStarted();
  for (int i = 0; i < 3; ++i)
    for (const char* unit : {AdsSdk::interstitialUnit, AdsSdk::rewardedVideoUnit, AdsSdk::bannerUnit})
      net->init(kKey, {unit});
  rt.step();
  // This includes the banner unit, initialised here for the first time: init alone does not load a
  // banner.
  EXPECT_EQ(net->loadsStarted(), loads) << "nothing reloads";
  EXPECT_TRUE(net->isInterstitialReady());
  EXPECT_TRUE(net->isRewardedVideoAvailable());
  EXPECT_TRUE(events->take().empty());
}

TEST_F(AdNetwork, AfterAFailedRewardedLoadTheNextInitLoadsAgain) {
  start(AdFill::Never);
  net->init(kKey, {AdsSdk::rewardedVideoUnit});
  // Long enough for the single automatic load to end without fill.
  rt.runFor(4.1);
  EXPECT_EQ(events->take(), Strings{"rv.available(false)"});
  EXPECT_FALSE(net->rewardedVideoLoading()) << "no retry of its own";
  const int loads = net->loadsStarted();
  // The same call that does nothing while a video is available starts a new load after a failure.
  net->init(kKey, {AdsSdk::rewardedVideoUnit});
  EXPECT_TRUE(net->rewardedVideoLoading());
  EXPECT_EQ(net->loadsStarted(), loads + 1);
}

TEST_F(AdNetwork, AHandlerSubscribedTwiceReactsOnce) {
  start();
  int calls = 0;
  int other = 0;
  // A subscription is identified by its owner and name together, so the repeat below is refused
  // and the handler named other is accepted.
  EXPECT_TRUE(net->onInterstitialClosed.subscribe(this, "closed", [&] { ++calls; }));
  EXPECT_FALSE(net->onInterstitialClosed.subscribe(this, "closed", [&] { ++calls; }));
  EXPECT_TRUE(net->onInterstitialClosed.subscribe(this, "other", [&] { ++other; }));
  // raise() calls the handlers at once, without a step; raiseLater() is the one that waits for the
  // frame.
  net->onInterstitialClosed.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, 1);
  net->unsubscribeAll(this);
  net->onInterstitialClosed.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(net->onInterstitialClosed.subscribe(this, "closed", [&] { ++calls; })) << "subscribable again";
}

TEST_F(AdNetwork, EventsPostedFromAnotherThreadAreRaisedOnTheMainThreadInTheFrame) {
  start();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> seen;
  net->onBannerClicked.subscribe(this, "t", [&] { seen.push_back(std::this_thread::get_id()); });
  // The thread is joined before anything is checked, so all three events have been posted by then
  // and the list is not read while another thread runs.
  std::thread([this] {
    for (int i = 0; i < 3; ++i) net->raiseLater(net->onBannerClicked);
  }).join();
  EXPECT_TRUE(seen.empty()) << "not raised by the posting thread";
  rt.step();
  // All three posted events arrive in a single step.
  ASSERT_EQ(seen.size(), 3u);
  for (auto id : seen) EXPECT_EQ(id, main);
  // The handler refers to the local list, so it is removed before that list goes away.
  net->unsubscribeAll(this);
}

TEST_F(AdNetwork, TheBannerIsAStripAtTheBottomShownHiddenAndDestroyedAsAsked) {
  start();
  net->init(kKey, {AdsSdk::bannerUnit});
  net->loadBanner(AdsSdk::BannerSize::Standard, AdsSdk::BannerPosition::Bottom);
  net->displayBanner();  // asked before it has loaded: it shows once it has
  EXPECT_EQ(net->banner(), nullptr);
  rt.runFor(4.1);
  EXPECT_EQ(events->take(), Strings{"banner.loaded"});
  engine::BannerStrip* strip = net->banner();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->visible());
  auto frame = engine::RectTransform::frameOf(strip->button()->gameObject());
  ASSERT_TRUE(frame.has_value());
  const engine::UiRect r = frame->screenBounds();
  // Screen y counts up from the bottom edge, so 0 means the strip touches it; 150 is its height
  // and 1080 the full width.
  EXPECT_NEAR(r.min.y, 0.0f, 0.01f);
  EXPECT_NEAR(r.size.y, 150.0f, 0.01f);
  EXPECT_NEAR(r.min.x, 0.0f, 0.01f);
  EXPECT_NEAR(r.size.x, 1080.0f, 0.01f);
  // The centre of the strip, half of 1080 by half of 150; the point at y 300 lies above it.
  EXPECT_TRUE(engine::EventSystem::raycast({540, 75})) << "the banner takes the pointer where it lies";
  EXPECT_FALSE(engine::EventSystem::raycast({540, 300}));
  click(strip->button());
  EXPECT_EQ(events->take(), Strings{"banner.clicked"});

  net->hideBanner();
  // Hiding keeps the strip alive, so the same pointer can be asked again and displaying it needs
  // no new load.
  EXPECT_FALSE(strip->visible());
  EXPECT_FALSE(engine::EventSystem::raycast({540, 75}));
  net->displayBanner();
  EXPECT_TRUE(strip->visible());
  net->destroyBanner();
  rt.step();
  EXPECT_EQ(net->banner(), nullptr);
  net->displayBanner();
  // Long enough for any load to have finished, so the missing strip shows that displayBanner()
  // started none.
  rt.runFor(4.1);
  EXPECT_EQ(net->banner(), nullptr) << "a destroyed banner needs a new load";
}

TEST_F(AdNetwork, TheAppKeyIsCheckedAndNeverLogged) {
  // The keys go wrong in different ways, among them capitals, seven characters, nine characters
  // and a letter outside the hexadecimal digits.
  for (const char* bad : {"0F3A9C21", "0f3a9c2", "0f3a9c211", "0f3a9g21", ""}) {
    engine::LogCapture log;
    SimulatedAdNetwork n({});
    n.setAdaptersDebug(true);
    n.init(bad, {AdsSdk::interstitialUnit});
    // The second call must not log the message again; the count below stays at one.
    n.init(bad, {AdsSdk::interstitialUnit});
    EXPECT_FALSE(n.initialised(AdsSdk::interstitialUnit)) << bad;
    EXPECT_EQ(log.count("the app key is not 8 lowercase hexadecimal characters"), 1u) << bad;
    // An empty search text is found in every line, so an empty key is left out of this check.
    if (*bad) {
      for (const auto& line : log.lines()) EXPECT_EQ(line.find(bad), std::string::npos) << line;
    }
  }
  start();
  engine::LogCapture log;
  net->setAdaptersDebug(true);
  net->init(kKey, {AdsSdk::interstitialUnit, AdsSdk::rewardedVideoUnit, AdsSdk::bannerUnit});
  net->loadInterstitial();
  rt.runFor(4.1);
  net->showInterstitial();
  rt.step();
  EXPECT_TRUE(net->initialised(AdsSdk::bannerUnit));
  // Without any lines the loop below would pass without having checked anything.
  EXPECT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(AdNetwork, TheCardTakesEveryPointerAndKeyFromTheGame) {
  start();
  // A game screen with a button over the whole canvas.
  engine::GameObject* canvas = uitest::makeCanvas();
  engine::GameObject* under = uitest::makeStretched(canvas, "GameButton");
  uitest::addImage(under);
  int gameClicks = 0;
  under->addComponent<engine::Button>()->onClick.add(this, "c", [&] { ++gameClicks; });
  readyInterstitial();
  net->showInterstitial();
  rt.step();
  // Two opposite corners, the centre and a point near another corner, so a card that left an edge
  // uncovered would be noticed.
  for (const glm::vec2 p : {glm::vec2(1, 1), glm::vec2(1079, 1919), glm::vec2(540, 960), glm::vec2(20, 1900)}) {
    engine::GameObject* hit = engine::EventSystem::raycast(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, under) << p.x << "," << p.y;
    input->mouseDown(p, 0);
    input->mouseUp(p, 1);
    rt.step(3);
  }
  EXPECT_EQ(gameClicks, 0);
  bool sawKey = false;
  input->keyPress(engine::Key::Left);
  // Looks at several frames, so a key that got through a frame late would be seen too.
  for (int i = 0; i < 3; ++i) {
    rt.step();
    sawKey = sawKey || engine::Input::getKeyDown(engine::Key::Left);
  }
  EXPECT_FALSE(sawKey) << "a key press under the card does not reach the game";

  // Lets the 5 s countdown run out, since click() requires the close button to be active.
  rt.runFor(5.1);
  click(net->card()->closeButton());
  // Gives the closed card a frame to go away before the same key and pointer input is tried again.
  rt.step();
  input->keyPress(engine::Key::Left);
  rt.step();
  EXPECT_TRUE(engine::Input::getKeyDown(engine::Key::Left));
  input->mouseDown({540, 960}, 0);
  input->mouseUp({540, 960}, 1);
  rt.step(3);
  EXPECT_EQ(gameClicks, 1) << "with the card gone the game takes the pointer again";
}

}  // namespace
