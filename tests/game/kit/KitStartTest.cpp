// The kit's start-up against a real server on 127.0.0.1, on the game clock: the 5 s limit,
// the stored document, what the download replaces, the address it asks, replies that must
// change nothing, and a headless run that gives a slow server real time to answer.

#include <chrono>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/RealTimePacing.hpp"
#include "game/kit/InitState.hpp"
#include "game/kit/KitWorld.hpp"
#include "game/kit/RemoteConfigManager.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "game/state/Var.hpp"
#include "support/CaseName.hpp"

using game::InitState;
using game::Pluvo;
using game::PluvoConfigAccess;
using kittest::KitWorld;
using kittest::readFile;
using kittest::writeFile;

namespace {

TEST_F(KitWorld, AServerThatNeverAnswersIsGivenUpAfterFiveSecondsAndDefaultsStay) {
  testsupport::LocalServer server;
  server.neverAnswer();
  serveFrom(server);
  start();
  // The device facts need no wait here, so the download starts inside init.
  ASSERT_EQ(Pluvo::initState, InitState::RemoteConfig);
  ASSERT_TRUE(server.waitForRequests(1));
  const double took = runUntilDone();
  // 5 s of waiting, then the stage routine's two steps of 0.1 s (and one poll).
  EXPECT_GT(took, 5.0);
  EXPECT_LT(took, 5.45);
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_FLOAT_EQ(Pluvo::initializedProgress(), 1.0f);
  EXPECT_EQ(PluvoConfigAccess::GetRateUsAfterLevel(), 2);
  EXPECT_FLOAT_EQ(PluvoConfigAccess::GetSkipWallButtonAppearDelay(), 20.0f);
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 1);
  EXPECT_EQ(PluvoConfigAccess::GetMaxLevelHeight(), 12);
  EXPECT_EQ(game::Var::getCurrentCharacterType(), game::Var::SPONGE);
  EXPECT_FALSE(std::filesystem::exists(storedDocument()));
  // Nothing waits for the request any more, so it is ended and no longer paces the run.
  EXPECT_FALSE(engine::RealTimePacing::active());
  EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(KitWorld, WithoutAConfigurationAddressTheKitIsDoneWithoutTheNetwork) {
  start();
  const double took = runUntilDone();
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_LT(took, 0.25);  // two stage steps
  EXPECT_TRUE(log.contains("No configuration address is set"));
}

TEST_F(KitWorld, AnAddressThatBreaksTheRuleIsNotUsed) {
  writeFile(data.path() / "settings.json", R"({"configUrl": "http://example.com/config/"})");
  start();
  runUntilDone();
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_TRUE(log.contains("settings.json: \"configUrl\" is not usable"));
  EXPECT_FALSE(log.contains("Getting config from"));
}

TEST_F(KitWorld, ADownloadedDocumentIsSavedAndCurrentFromTheStartOfTheNextRun) {
  const std::string document = R"({"game_settings": {"roller_type": 3, "max_level_height": 8}})";
  {
    testsupport::LocalServer server;
    server.answer(200, document);
    serveFrom(server);
    start();
    // The new values arrive when the kit leaves its download stage, not before.
    while (!game::PluvoInternal::RemoteConfigManager::initialized && engine::Time::time() < 5.0) stepAsTheGameDoes();
    EXPECT_EQ(Pluvo::initState, InitState::RemoteConfig);
    EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 1);
    runUntilDoneAsTheGameDoes();
    EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 3);
    EXPECT_EQ(readFile(storedDocument()), document);
    EXPECT_TRUE(log.contains("Saving config to " + storedDocument().string()));
  }
  restart();
  testsupport::LocalServer silent;
  silent.neverAnswer();
  serveFrom(silent);
  start();
  // Inside init, before any frame or download.
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 3);
  EXPECT_EQ(PluvoConfigAccess::GetMaxLevelHeight(), 8);
  EXPECT_TRUE(log.contains("Success from cached."));
}

TEST_F(KitWorld, TheShippedDocumentStandsInWhenNothingIsStored) {
  writeFile(assets.path() / ("pluvo__" + device->version + ".json"), R"({"game_settings": {"roller_type": 4}})");
  start();
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 4);
  EXPECT_TRUE(log.contains("Success from embedded."));
  // A stored document that does not read is passed over for the shipped one.
  restart();
  writeFile(storedDocument(), "{\"game_settings\": ");
  start();
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 4);
}

// Each download replaces the whole document: absent keys take the built-in defaults, never
// the values of the document it replaces.
struct ReplaceCase {
  const char* what;
  friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.what; }
  const char* downloaded;
  game::Var::CHARACTER_TYPE character;
  int maxLevelHeight;
  int chanceForThirdWall;
};

class Replacing : public KitWorld, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replacing, TheDownloadedDocumentReplacesTheStoredOneWhole) {
  writeFile(storedDocument(),
            R"({"game_settings": {"roller_type": 3, "max_level_height": 8, "chance_for_third_wall": 70}})");
  testsupport::LocalServer server;
  server.answer(200, GetParam().downloaded);
  serveFrom(server);
  start();
  ASSERT_EQ(PluvoConfigAccess::GetMaxLevelHeight(), 8);  // the stored one, at first
  runUntilDoneAsTheGameDoes();
  EXPECT_EQ(game::Var::getCurrentCharacterType(), GetParam().character);
  EXPECT_EQ(PluvoConfigAccess::GetMaxLevelHeight(), GetParam().maxLevelHeight);
  EXPECT_EQ(PluvoConfigAccess::GetChanceForThirdWall(), GetParam().chanceForThirdWall);
}

INSTANTIATE_TEST_SUITE_P(Table, Replacing,
                         ::testing::Values(ReplaceCase{"OnlyRollerType2", R"({"game_settings": {"roller_type": 2}})",
                                                       game::Var::ROLLER, 12, 40},
                                           ReplaceCase{"NoGameSettings", R"({"runtime": {"segment": 2}})",
                                                       game::Var::SPONGE, 12, 40}),
                         testsupport::CaseNameOfWhat{});

TEST_F(KitWorld, TheAddressJoinsTheEmptyAppKeyAndEncodesEveryValue) {
  // A stored identifier that would break the query if it were joined as it is.
  writeFile(data.path() / "pluvo.json",
            R"({"idfv": "a b&version=9", "consetWasGranted": false, "rateAppPopupWasShowed": false})");
  testsupport::LocalServer server;
  server.answer(200, "{}");
  serveFrom(server);
  start();
  runUntilDoneAsTheGameDoes();
  const auto targets = server.targets();
  ASSERT_EQ(targets.size(), 1u);
  const std::string& t = targets[0];
  EXPECT_EQ(t.rfind("/config/?version=7.3.1&device_id=a%20b%26version%3D9&idfa=&_=", 0), 0u) << t;
  const auto params = server.params()[0];
  EXPECT_EQ(params.size(), 4u);
  std::set<std::string> keys;
  for (const auto& [k, v] : params) keys.insert(k);
  EXPECT_EQ(keys, (std::set<std::string>{"version", "device_id", "idfa", "_"}));
  EXPECT_EQ(params.find("device_id")->second, "a b&version=9");
  EXPECT_EQ(params.find("version")->second, "7.3.1");
  const std::string buster = params.find("_")->second;
  EXPECT_EQ(buster.size(), 9u) << buster;
  EXPECT_EQ(buster.find_first_not_of("0123456789"), std::string::npos) << buster;
  // The stored document's name for an empty key: two underscores side by side.
  EXPECT_TRUE(std::filesystem::exists(data.path() / "pluvo__7.3.1"));
}

TEST(KitAddress, TheCacheValueAlwaysHasNineDigitsOverItsWholeRange) {
  int lowest = 1000000000, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    const int v = game::PluvoInternal::RemoteConfigManager::cacheBuster();
    ASSERT_EQ(std::to_string(v).size(), 9u) << v;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // 20000 draws from 100000000 ... 899999999 come within 0.2 % of both ends.
  EXPECT_GE(lowest, 100000000);
  EXPECT_LT(lowest, 101600000);
  EXPECT_LE(highest, 899999999);
  EXPECT_GT(highest, 898400000);
}

// A run replayed with --seed replays the game's numbers, not the value that keeps a cache
// between the game and the server from answering with the first run's copy.
TEST_F(KitWorld, TwoRunsWithTheSameSeedAskWithDifferentCacheValues) {
  testsupport::LocalServer server;
  server.answer(200, R"({"game_settings": {"roller_type": 2}})");
  serveFrom(server);
  for (int run = 1; run <= 3; ++run) {
    if (run > 1) restart();
    engine::Random::setSeed(3);  // what --seed 3 does before anything starts
    start();
    runUntilDoneAsTheGameDoes();
  }
  const auto params = server.params();
  ASSERT_EQ(params.size(), 3u);
  std::set<std::string> values;
  for (const auto& p : params) values.insert(p.find("_")->second);
  EXPECT_EQ(values.size(), 3u) << "a value was sent twice: " << server.targets()[0] << " " << server.targets()[1] << " "
                               << server.targets()[2];
}

// Replies that must leave the stored document current and the saved file as it was.
struct HostileCase {
  const char* what;
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }
  std::function<void(httplib::Response&)> reply;
  const char* why;  // in the log: the reply came and was turned away for this
};

std::string deeplyNested(int levels) {
  return R"({"game_settings": {"roller_type": 2}, "x": )" + std::string(static_cast<std::size_t>(levels), '[') +
         std::string(static_cast<std::size_t>(levels), ']') + "}";
}

// A valid document that a careless reader would take: 10 MB of it.
std::string tenMegabytes() {
  return R"({"game_settings": {"roller_type": 2}, "pad": ")" + std::string(10 * 1024 * 1024, 'x') + "\"}";
}

void send(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "application/json");
}

class Hostile : public KitWorld, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(Hostile, RepliesThatAreNotAGoodDocumentChangeNothing) {
  const std::string stored = R"({"game_settings": {"roller_type": 3}})";
  writeFile(storedDocument(), stored);
  testsupport::LocalServer server;
  server.onGet([](const httplib::Request&, httplib::Response& res) { GetParam().reply(res); });
  serveFrom(server);
  start();
  runUntilDoneAsTheGameDoes();
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 3);
  EXPECT_EQ(readFile(storedDocument()), stored);
  EXPECT_EQ(server.targets().size(), 1u);
  EXPECT_TRUE(log.contains(GetParam().why)) << "the reply was not turned away for its fault";
  EXPECT_FALSE(log.contains("No configuration came within"));
  // The reply's bytes reach the log only as printable text.
  for (const auto& line : log.lines())
    for (const char c : line)
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Hostile,
    ::testing::Values(
        HostileCase{"NotJson", [](httplib::Response& r) { send(r, 200, "<html>roller_type: 2</html>"); },
                    "it does not begin with"},
        HostileCase{"Truncated", [](httplib::Response& r) { send(r, 200, R"({"game_settings": {"roller_type": 2)"); },
                    "it does not parse"},
        HostileCase{"TenMegabytes", [](httplib::Response& r) { send(r, 200, tenMegabytes()); }, "larger than 1048576"},
        HostileCase{"TenMegabytesWithoutALength",
                    [](httplib::Response& r) {
                      auto text = std::make_shared<std::string>(tenMegabytes());
                      r.set_chunked_content_provider("application/json", [text](std::size_t offset,
                                                                                httplib::DataSink& sink) {
                        if (offset >= text->size()) {
                          sink.done();
                          return true;
                        }
                        return sink.write(text->data() + offset, std::min<std::size_t>(65536, text->size() - offset));
                      });
                    },
                    "larger than 1048576"},
        HostileCase{"WrongTypes",
                    [](httplib::Response& r) {
                      send(r, 200, R"({"game_settings": "roller_type=2", "game_messages": {"code": "x"}})");
                    },
                    "\"game_settings\" is not an object"},
        HostileCase{"HundredThousandLevels", [](httplib::Response& r) { send(r, 200, deeplyNested(100000)); },
                    "it nests deeper than 64 levels"},
        HostileCase{"InvalidUtf8",
                    [](httplib::Response& r) {
                      send(r, 200, "{\"game_settings\": {\"roller_type\": 2}, \"x\": \"\xff\xfe\"}");
                    },
                    "it does not parse"},
        HostileCase{"ServerError",
                    [](httplib::Response& r) { send(r, 500, R"({"game_settings": {"roller_type": 2}})"); },
                    "status 500"},
        HostileCase{"Redirect", [](httplib::Response& r) { r.set_redirect("/config/elsewhere"); }, "status 302"}),
    testsupport::CaseNameOfWhat{});

TEST_F(KitWorld, ADocumentNestedAsDeepAsTheLimitStillReads) {
  // 64 levels: the document itself, then 63 arrays under "x".
  const std::string text =
      R"({"game_settings": {"roller_type": 2}, "x": )" + std::string(63, '[') + std::string(63, ']') + "}";
  EXPECT_TRUE(game::PluvoInternal::RemoteConfigManager::read(text).has_value());
  EXPECT_FALSE(game::PluvoInternal::RemoteConfigManager::read(deeplyNested(64)).has_value());
}

TEST_F(KitWorld, AnAdvertisingIdentifierTheDeviceOffersIsWaitedForAndSent) {
  device->hasAdvertisingId = true;
  testsupport::LocalServer server;
  server.answer(200, "{}");
  serveFrom(server);
  start();
  rt.runFor(1.0);
  EXPECT_EQ(Pluvo::initState, InitState::Platform);
  EXPECT_TRUE(log.contains("Waiting for RuntimeInfoManager"));
  EXPECT_TRUE(server.targets().empty());
  ASSERT_TRUE(device->answerAdvertisingId);
  device->answerAdvertisingId("ad-id 1");
  runUntilDoneAsTheGameDoes();
  ASSERT_EQ(server.targets().size(), 1u);
  EXPECT_NE(server.targets()[0].find("&idfa=ad-id%201&"), std::string::npos) << server.targets()[0];
  EXPECT_EQ(Pluvo::runtimeInfo().idfa, "ad-id 1");
  EXPECT_EQ(Pluvo::runtimeInfo().deviceModel, "Test Phone 3");
  EXPECT_EQ(Pluvo::runtimeInfo().deviceOs, "TestOS 14.2");
  EXPECT_EQ(Pluvo::runtimeInfo().version, "7.3.1");
}

// A headless run steps its clock as fast as it can; while the download is outstanding it
// keeps to real time, so a server that needs 0.6 s of real time is still heard. Unpaced, the
// 5 s of game time would pass in a few milliseconds and the kit would give up on it.
TEST_F(KitWorld, AHeadlessRunGivesASlowServerRealTimeToAnswer) {
  testsupport::LocalServer server;
  server.answerAfter(std::chrono::milliseconds(600), 200, R"({"game_settings": {"roller_type": 2}})");
  serveFrom(server);
  start();
  rt.setMaxFrames(400);  // 6.7 s of game time
  const auto wallStart = std::chrono::steady_clock::now();
  rt.run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  EXPECT_TRUE(Pluvo::isInitialized());
  EXPECT_EQ(PluvoConfigAccess::GetRollerType(), 2);
  EXPECT_GE(wall, 0.55);
  // The pacing ends with the request: the rest of the run is not held to real time.
  EXPECT_LT(wall, 4.0);
}

}  // namespace
