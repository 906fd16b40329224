// The kit's language code and its message map: the text in the player's language where the
// document has one, the random pick among a code's texts, and the placeholders.

#include <set>

#include "engine/core/Random.hpp"
#include "game/kit/KitWorld.hpp"
#include "game/kit/RuntimeInfoManager.hpp"
#include "support/CaseName.hpp"

using game::Pluvo;
using kittest::KitWorld;
using kittest::writeFile;

namespace {

// The tests follow a message from the system locale to the finished text: the locale is reduced to
// a language code, one of the entries with the wanted message code is drawn at random, its text in
// that language is taken, and the values fill its placeholders. The locale table calls
// languageCode() directly, while the message tests store a document, start the kit and ask through
// Pluvo. A test that starts the kit twice calls restart() in between.
struct LanguageCase {
  const char* what;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of its raw bytes.
  friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.what; }
  const char* locale;
  const char* code;
};

class Languages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Languages, TheKitsCodeOfASystemLocale) {
  EXPECT_EQ(game::PluvoInternal::RuntimeInfoManager::languageCode(GetParam().locale), GetParam().code);
}

// The language part is matched whole and without regard to case: "DE_DE" gives "de", but "deu"
// does not and falls to English, as "nl_NL" does. Script and region are ignored, so "zh_CN",
// "zh_TW" and "zh-Hant" all give "zh".
INSTANTIATE_TEST_SUITE_P(
    Table, Languages,
    ::testing::Values(LanguageCase{"Arabic", "ar_EG.UTF-8", "ar"}, LanguageCase{"SimplifiedChinese", "zh_CN", "zh"},
                      LanguageCase{"TraditionalChinese", "zh_TW.UTF-8", "zh"},
                      LanguageCase{"ChineseScriptTag", "zh-Hant", "zh"}, LanguageCase{"French", "fr_CA", "fr"},
                      LanguageCase{"German", "de_AT.UTF-8", "de"}, LanguageCase{"GermanUpperCase", "DE_DE", "de"},
                      LanguageCase{"Italian", "it", "it"}, LanguageCase{"Japanese", "ja_JP.eucJP", "ja"},
                      LanguageCase{"Korean", "ko_KR", "ko"}, LanguageCase{"Portuguese", "pt-BR", "pt"},
                      LanguageCase{"Russian", "ru_RU.KOI8-R", "ru"}, LanguageCase{"Spanish", "es_419", "es"},
                      LanguageCase{"English", "en_US.UTF-8", "en"}, LanguageCase{"Dutch", "nl_NL", "en"},
                      LanguageCase{"Serbian", "sr@latin", "en"}, LanguageCase{"ThreeLetters", "deu", "en"},
                      LanguageCase{"C", "C", "en"}, LanguageCase{"Posix", "POSIX", "en"},
                      LanguageCase{"Unknown", "", "en"}),
    testsupport::CaseNameOfWhat{});

class Messages : public KitWorld {
 protected:
  void startWithMessages(const char* locale) {
    // The locale and the document must both be in place before start(), as the tests ask for texts
    // straight after it.
    device->localeTag = locale;
    writeFile(storedDocument(), R"({"game_messages": [
      {"code": "hello", "text_en": "Hello {1}", "text_de": "Hallo {1}", "text_ru": "Привет {1}"},
      {"code": "hello", "text_en": "Hi {1}", "text_de": ""},
      {"code": "bye", "text_en": "Bye", "text_ja": "さようなら"},
      {"code": "five", "text_en": "{1}{2}{3}{4}{5} {1}"}]})");
    start();
  }
  // Gathers the different texts that come up, so a check does not depend on their order. If two
  // texts are drawn evenly, the chance that 200 draws miss one is 2 in 2^200.
  std::set<std::string> draws(const std::string& code, const std::string& value) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Pluvo::getLocalizedString(code, value));
    return seen;
  }
};

TEST_F(Messages, EachTextIsInThePlayersLanguageWhereTheDocumentHasIt) {
  engine::Random::setSeed(5);
  startWithMessages("de_DE.UTF-8");
  // Both texts of "hello" come up; the second has no German one, so it is the English one.
  EXPECT_EQ(draws("hello", "Ann"), (std::set<std::string>{"Hallo Ann", "Hi Ann"}));
  // "bye" has no German text at all and gives the English one, just as the empty German text of
  // the second "hello" does.
  EXPECT_EQ(Pluvo::getLocalizedString("bye"), "Bye");
  runUntilDone();  // the same once the kit is done and knows the device's language
  EXPECT_EQ(draws("hello", "Ann"), (std::set<std::string>{"Hallo Ann", "Hi Ann"}));
}

TEST_F(Messages, OtherLanguagesReadTheirOwnTextOrEnglish) {
  startWithMessages("ru_RU.UTF-8");
  EXPECT_EQ(draws("hello", "Ann"), (std::set<std::string>{"Привет Ann", "Hi Ann"}));
  restart();
  startWithMessages("nl_NL");
  EXPECT_EQ(draws("hello", "Ann"), (std::set<std::string>{"Hello Ann", "Hi Ann"}));
  restart();
  startWithMessages("ja_JP");
  // The entry's own Japanese text is used although it has no German or Russian one; each language
  // is looked up by itself.
  EXPECT_EQ(Pluvo::getLocalizedString("bye"), "さようなら");
}

TEST_F(Messages, PlaceholdersTakeTheValuesGivenAndUnknownCodesAnswerThemselves) {
  startWithMessages("en_GB");
  EXPECT_EQ(Pluvo::getLocalizedString("five", "a", "b", "c", "d", "e"), "abcde a");
  // A placeholder with no value stays as written, while the one value given fills both places of
  // {1}.
  EXPECT_EQ(Pluvo::getLocalizedString("five", "a"), "a{2}{3}{4}{5} a");
  // An empty optional counts as not given, so a later value can be set without the first.
  EXPECT_EQ(Pluvo::getLocalizedString("five", std::nullopt, "b"), "{1}b{3}{4}{5} {1}");
  // A value is not searched for placeholders again; a replacement that started over after each
  // change would never finish here.
  EXPECT_EQ(Pluvo::getLocalizedString("five", "{1}"), "{1}{2}{3}{4}{5} {1}");
  EXPECT_EQ(Pluvo::getLocalizedString("gdpr_popup_title"), "gdpr_popup_title");
  EXPECT_TRUE(Pluvo::hasLocalizedMessage("bye"));
  // An unknown code comes back as its own text, so this query is what tells a missing message from
  // a real one.
  EXPECT_FALSE(Pluvo::hasLocalizedMessage("gdpr_popup_title"));
}

}  // namespace
