// The interstitial placement over an SDK that records its calls: what it asks when it
// starts, when a show is requested, and in answer to each interstitial event.

#include <gtest/gtest.h>

#include "AdsWorld.hpp"
#include "game/ads/AdsSettings.hpp"
#include "game/ads/IronInter.hpp"

using adstest::Calls;
using game::IronInter;

namespace {

// Each test puts an IronInter on an object, steps the runtime so that it starts, and compares the
// SDK calls recorded since the last take() with the exact list expected. take() empties the record
// as it returns it, so a bare take() drops the earlier calls and the next comparison holds only
// what followed. The tests raise the SDK's events by hand, and a call recorded after one is the
// placement's answer to it.
class IronInterTest : public adstest::AdsWorld {};

TEST_F(IronInterTest, StartingWithAnInterstitialReadyShowsIt) {
  sdk->interstitialReady = true;
  place<IronInter>("Ads");
  rt.step();
  EXPECT_EQ(sdk->take(), (Calls{"init(interstitial)", "debug(on)", "loadInterstitial", "showInterstitial"}));
  EXPECT_EQ(sdk->lastKey, game::AdsSettings::appKey());
  EXPECT_TRUE(engine::AdsSdk::isValidAppKey(sdk->lastKey)) << "the build's key has the SDK's form";
}

TEST_F(IronInterTest, ShowInstWithNothingReadyRequestsALoadAndInitialisesAgain) {
  place<IronInter>("Ads");
  rt.step();
  EXPECT_EQ(sdk->take(), (Calls{"init(interstitial)", "debug(on)", "loadInterstitial",  // init
                                "loadInterstitial", "init(interstitial)", "debug(on)", "loadInterstitial"}));
  engine::findObjectOfType<IronInter>()->ShowInst();
  EXPECT_EQ(sdk->take(), (Calls{"loadInterstitial", "init(interstitial)", "debug(on)", "loadInterstitial"}));
}

TEST_F(IronInterTest, AShownInterstitialRequestsNoLoadBeforeItClosesAndItsCloseRequestsTheNext) {
  IronInter* inter = place<IronInter>("Ads");
  rt.step();
  sdk->take();
  sdk->interstitialReady = true;
  inter->ShowInst();
  // The test sets readiness by hand; with nothing ready from here on, the close below has to
  // answer with a load.
  sdk->interstitialReady = false;
  sdk->onInterstitialOpened.raise();
  sdk->onInterstitialShowSucceeded.raise();
  // Thirty more frames leave room for a load made late; the list must still hold the one show.
  rt.step(30);
  EXPECT_EQ(sdk->take(), Calls{"showInterstitial"});
  EXPECT_EQ(log.count("an interstitial opened"), 1u);
  sdk->onInterstitialClosed.raise();
  EXPECT_EQ(sdk->take(), Calls{"loadInterstitial"});
}

struct EventCase {
  // Becomes part of the test's name, so each must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; they reach the SDK
  // through the argument.
  void (*raise)(engine::AdsSdk&);
  Calls expected;
};

class IronInterEvents : public adstest::AdsWorld, public ::testing::WithParamInterface<EventCase> {};

TEST_P(IronInterEvents, EachEventHasItsReaction) {
  place<IronInter>("Ads");
  rt.step();
  // However often it initialised, each handler reacts once.
  for (int i = 0; i < 4; ++i) engine::findObjectOfType<IronInter>()->ShowInst();
  sdk->take();
  // The start initialised twice and the four ShowInst calls once each, so handlers added afresh
  // every time would answer one close with six loads.
  GetParam().raise(*sdk);
  EXPECT_EQ(sdk->take(), GetParam().expected);
}

const engine::AdError kError{1, "no fill"};

INSTANTIATE_TEST_SUITE_P(
    Cases, IronInterEvents,
    ::testing::Values(
        EventCase{
            "loadFailed", [](engine::AdsSdk& s) { s.onInterstitialLoadFailed.raise(kError); }, {"loadInterstitial"}},
        EventCase{
            "showFailed", [](engine::AdsSdk& s) { s.onInterstitialShowFailed.raise(kError); }, {"loadInterstitial"}},
        EventCase{"closed", [](engine::AdsSdk& s) { s.onInterstitialClosed.raise(); }, {"loadInterstitial"}},
        EventCase{"ready", [](engine::AdsSdk& s) { s.onInterstitialReady.raise(); }, {}},
        EventCase{"opened", [](engine::AdsSdk& s) { s.onInterstitialOpened.raise(); }, {}},
        EventCase{"showSucceeded", [](engine::AdsSdk& s) { s.onInterstitialShowSucceeded.raise(); }, {}},
        EventCase{"clicked", [](engine::AdsSdk& s) { s.onInterstitialClicked.raise(); }, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(IronInterTest, ADestroyedPlacementLeavesTheSdk) {
  IronInter* inter = place<IronInter>("Ads");
  rt.step();
  engine::destroy(&inter->gameObject());
  // The step lets the destruction take effect before the events are raised.
  rt.step();
  sdk->take();
  sdk->onInterstitialClosed.raise();
  sdk->onInterstitialLoadFailed.raise(kError);
  EXPECT_TRUE(sdk->take().empty());
  // An empty record could also come from a handler that does nothing; a size of 0 shows that the
  // subscription itself is gone.
  EXPECT_EQ(sdk->onInterstitialClosed.size(), 0u);
}

}  // namespace
