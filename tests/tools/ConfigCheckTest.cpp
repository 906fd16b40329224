// The publisher's configuration check: a document with one fault of each kind gets each
// reported at its JSON path, documents the kit would ignore are said to be ignored, and the
// shipped default document (the one the kit falls back on) has nothing to report and reads
// as the built-in defaults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/kit/RemoteConfigManager.hpp"
#include "game/state/PluvoConfigAccess.hpp"
#include "tools/config/ConfigCheck.hpp"

using configtool::ConfigCheck;
using configtool::Finding;

namespace {

// Keeps order and repeats, so the size of the result is the number of findings and the list can be
// printed when an expectation fails.
std::vector<std::string> paths(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(f.path);
  return out;
}

// Returns the first finding at exactly this path, or null. The pointer goes into `findings`, so
// the vector has to outlive it and stay unchanged while it is used.
const Finding* at(const std::vector<Finding>& findings, const std::string& path) {
  for (const auto& f : findings)
    if (f.path == path) return &f;
  return nullptr;
}

class ConfigCheckTest : public ::testing::Test {
 protected:
  // Assets are looked up under this root; the last test loads the shipped document through it.
  void SetUp() override { engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS); }
  // The current configuration is shared by the whole process. Two tests replace it, and without
  // this reset their values would carry over into whichever test runs next.
  void TearDown() override { game::Pluvo::resetRemoteConfig(); }
};

TEST_F(ConfigCheckTest, OneFaultOfEachKindIsReportedAtItsPath) {
  const char* document = R"({
    "game_settings": {
      "roller_type": 9,
      "sound_enabled": "on",
      "skip_wall_button_appear_delay": -3.5,
      "colour": "red",
      "levels_from_launchcer": "{\"houses\":[{\"level\":1,\"walls\":[\"Walls/4x4/1\",\"Walls/4x4/13\",\"Walls/4x4/filled/1\",\"Walls/4x5/filled/2\"]},{\"level\":2,\"walls\":[\"Walls/4x4/1\"]}]}",
      "banned_walls": "{\"banned_walls\":[\"Walls/4x5/3\",\"UI/Menu\"]}"
    },
    "game_messages": [{"code": "a", "text_en": 4}, 7],
    "extra": true
  })";
  const auto findings = ConfigCheck::check(document);
  // Ten findings for the ten distinct paths listed below: once each of those is found, nothing
  // else can have been reported. A new fault in the document needs both a new row and a higher
  // count.
  EXPECT_EQ(paths(findings).size(), 10u) << ::testing::PrintToString(paths(findings));

  struct Expect {
    const char* path;
    const char* says;
  };
  // A path with `#` has two halves: the setting that holds JSON as text, then the place inside
  // that text. Indices count from 0, so `/houses/0/walls/1` is the second wall of the first house,
  // "Walls/4x4/13", and `/houses/1/walls` is the list of level 2, which has a single entry.
  for (const Expect& e : {
           Expect{"/extra", "unknown key"},
           Expect{"/game_settings/colour", "unknown key"},
           Expect{"/game_settings/sound_enabled", "keeps the default 1"},
           Expect{"/game_messages/0/text_en", "expected a text"},
           Expect{"/game_messages/1", "skips this element"},
           Expect{"/game_settings/roller_type", "9 is outside the game's range; the game uses 4"},
           Expect{"/game_settings/skip_wall_button_appear_delay", "-3.5 is outside the game's range; the game uses 0"},
           Expect{"/game_settings/levels_from_launchcer#/houses/0/walls/1", "\"Walls/4x4/13\" names no shipped wall"},
           Expect{"/game_settings/levels_from_launchcer#/houses/1/walls", "has 1 walls, not 4"},
           Expect{"/game_settings/banned_walls#/banned_walls/1", "\"UI/Menu\" names no shipped wall"},
       }) {
    const Finding* f = at(findings, e.path);
    // Stops the test at a missing path, because the next line dereferences the pointer.
    ASSERT_NE(f, nullptr) << e.path;
    // Looks only for a part of the message, so the wording around it may change without breaking
    // the test.
    EXPECT_NE(f->message.find(e.says), std::string::npos) << e.path << ": " << f->message;
  }
}

TEST_F(ConfigCheckTest, DocumentsTheKitIgnoresAreSaidToBeIgnored) {
  for (const char* text : {"", "[1, 2]", "<html/>", R"({"game_settings": {"roller_type": 2)", R"({"game_settings": 5})",
                           R"({"ads_places": {}})"}) {
    const auto findings = ConfigCheck::check(text);
    // A rejected document gives one finding for the whole of it. A check that went on to list
    // single keys after that would fail here.
    ASSERT_EQ(findings.size(), 1u) << text;
    EXPECT_EQ(findings[0].path, "") << text;
    EXPECT_NE(findings[0].message.find("the kit ignores this document"), std::string::npos) << text;
  }
}

TEST_F(ConfigCheckTest, ACatalogueTextThatDoesNotReadIsReported) {
  // The outer document is sound JSON; only the text inside the setting is broken. The finding
  // therefore sits at the setting itself, with no `#` half, as there is no inner document to point
  // into.
  const auto findings = ConfigCheck::check(R"({"game_settings": {"levels_from_launchcer": "{houses"}})");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].path, "/game_settings/levels_from_launchcer");
  EXPECT_NE(findings[0].message.find("does not read"), std::string::npos);
}

TEST_F(ConfigCheckTest, TheCheckLeavesTheCurrentDocumentAsItWas) {
  game::RemoteConfig current;
  // 3 differs both from the 2 in the checked document and from the shipped 1, so neither applying
  // the checked document nor resetting to the defaults could pass unnoticed.
  current.game_settings.roller_type = 3;
  game::Pluvo::setRemoteConfig(current);
  ConfigCheck::check(R"({"game_settings": {"roller_type": 2}})");
  EXPECT_EQ(game::PluvoConfigAccess::GetRollerType(), 3);
}

TEST_F(ConfigCheckTest, TheShippedDefaultDocumentHasNoFindingsAndReadsAsTheDefaults) {
  // The two literals are joined at compile time, which works only while COATWORK_VERSION is itself
  // a string literal. A new version therefore needs a default document under its new name.
  const std::string name = "pluvo__" COATWORK_VERSION;
  const auto text = engine::Resources::loadBytes(name, ".json");
  ASSERT_TRUE(text) << "assets/" << name << ".json is missing: is it named after this build's version?";
  // The check runs a second time only to print the paths if the first result is not empty.
  EXPECT_TRUE(ConfigCheck::check(*text).empty()) << ::testing::PrintToString(paths(ConfigCheck::check(*text)));
  const auto doc = game::PluvoInternal::RemoteConfigManager::read(*text);
  ASSERT_TRUE(doc);
  // The getters below answer from the current configuration, so the document has to be installed
  // before they say anything about it.
  game::Pluvo::setRemoteConfig(*doc);
  using A = game::PluvoConfigAccess;
  // These values are written out by hand, so a deliberate change to a default in the shipped
  // document has to be made here as well.
  EXPECT_EQ(A::GetRateUsAfterLevel(), 2);
  EXPECT_FLOAT_EQ(A::GetSkipWallButtonAppearDelay(), 20.0f);
  EXPECT_EQ(A::GetRollerType(), 1);
  EXPECT_EQ(A::GetChanceForThirdWall(), 40);
  EXPECT_EQ(A::GetChanceForFourthWall(), 10);
  EXPECT_EQ(A::GetSoundEnabled(), 1);
  EXPECT_EQ(A::GetInterstitial_show_min_level(), 3);
  EXPECT_FLOAT_EQ(A::GetAndroidRatePopupCloseDelay(), 2.0f);
  EXPECT_EQ(A::GetMaxLevelHeightForBeginners(), 9);
  EXPECT_EQ(A::GetMaxLevelHeight(), 12);
  EXPECT_EQ(A::GetBeginnerLevelThreshold(), 15);
  // This setting is text that happens to hold JSON, and it is compared character by character:
  // another spacing or key order would fail even with the same meaning.
  EXPECT_EQ(
      doc->game_settings.levels_from_launchcer,
      R"({"houses":[{"level":1,"walls":["Walls/4x4/1","Walls/4x5/12","Walls/4x4/filled/1","Walls/4x5/filled/2"]}]})");
  EXPECT_EQ(doc->game_settings.banned_walls, R"({"banned_walls":[]})");
  EXPECT_TRUE(doc->game_messages.empty());
}

}  // namespace
