// The desktop's device facts: the user's language read from the locale environment as
// gettext reads it, fresh random identifiers, and no advertising identifier.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/sdl/DesktopDeviceFacts.hpp"
#include "support/CaseName.hpp"

namespace {

// The locale table clears these variables, sets those its row names and compares what locale()
// makes of them. The order here is shared by the saved values, the columns of LocaleCase and the
// loop that sets them, so a change must be made in all of them together. The other tests ask for
// identifiers and for facts about the machine, and need no environment.
const char* const localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Restores the locale environment after the test.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) {
      const char* v = std::getenv(localeVariables[i]);
      // Copied into a string before the variable is unset, since the pointer from getenv may not
      // outlive that. nullopt keeps a variable that was unset apart from one that was empty.
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      ::unsetenv(localeVariables[i]);
    }
  }
  // Being a destructor, it also runs when an expectation fails or the test returns early.
  ~LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) {
      if (saved_[i])
        ::setenv(localeVariables[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(localeVariables[i]);
    }
  }

 private:
  std::optional<std::string> saved_[4];
};

struct LocaleCase {
  const char* what;
  friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.what; }
  const char* language;  // "" for unset, in the order of localeVariables
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* locale;
};

class DesktopLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopLocale, FollowsGettextsOrder) {
  LocaleEnvironment restore;
  const LocaleCase& c = GetParam();
  const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
  for (int i = 0; i < 4; ++i)
    if (*values[i]) ::setenv(localeVariables[i], values[i], 1);
  EXPECT_EQ(engine::DesktopDeviceFacts().locale(), c.locale);
}

// LANGUAGE is a list and its first entry wins: pt_BR:en over de_DE.UTF-8 gives pt_BR. It counts
// for nothing when the locale is C or C.UTF-8, but does count when no locale is set at all.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopLocale,
    ::testing::Values(LocaleCase{"Nothing", "", "", "", "", ""},
                      LocaleCase{"LangAlone", "", "", "", "de_DE.UTF-8", "de_DE.UTF-8"},
                      LocaleCase{"MessagesBeforeLang", "", "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"},
                      LocaleCase{"AllBeforeMessages", "", "ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8"},
                      LocaleCase{"LanguageListFirst", "pt_BR:en", "", "", "de_DE.UTF-8", "pt_BR"},
                      LocaleCase{"CLocaleIgnoresLanguage", "pt_BR:en", "C", "", "", "C"},
                      LocaleCase{"CUtf8IgnoresLanguage", "ru", "", "", "C.UTF-8", "C.UTF-8"},
                      LocaleCase{"LanguageWithoutALocale", "es", "", "", "", "es"}),
    testsupport::CaseNameOfWhat{});

TEST(DesktopDeviceFacts, IdentifiersAreFreshRandomVersion4Uuids) {
  engine::DesktopDeviceFacts facts;
  // The third group must start with 4, the version, and the fourth with 8, 9, a or b, whose top
  // two bits are 10, the variant.
  const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string id = facts.newDeviceIdentifier();
    EXPECT_TRUE(std::regex_match(id, uuid4)) << id;
    seen.insert(id);
  }
  // A set drops duplicates, so one repeated identifier would leave 49.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(DesktopDeviceFacts, HasNoAdvertisingIdentifierAndSaysWhatItRunsOn) {
  engine::DesktopDeviceFacts facts;
  bool answered = false;
  EXPECT_FALSE(facts.requestAdvertisingIdentifier([&answered](std::string) { answered = true; }));
  // A false return also means that the callback was not called during the request.
  EXPECT_FALSE(answered);
  EXPECT_FALSE(facts.model().empty());
  EXPECT_NE(facts.operatingSystem().find("Linux"), std::string::npos) << facts.operatingSystem();
  EXPECT_EQ(facts.appVersion(), COATWORK_VERSION);
}

}  // namespace
