// The deployment's settings: the install-attribution key and the configuration address, each
// from the command line (the address), the environment or settings.json, first found wins.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/kit/PluvoConfig.hpp"
#include "support/TestRuntime.hpp"

using namespace game;

namespace {

// The tests point the data directory at a temporary folder, write settings.json there or set
// environment variables, and read the settings again after each change, which shows at the next
// read. The data directory, the environment and the command-line address belong to the whole
// process, so they are put back at the end. A value that cannot be used is logged and replaced by
// an empty text or the default.
TEST(PluvoConfigTest, InstallAttributionKeyIsADeploymentSetting) {
  testsupport::TempDir dir;
  engine::Files::setDataDir(dir.path());
  ::unsetenv("COATWORK_ATTRIBUTION_KEY");
  EXPECT_EQ(PluvoConfig::forThisGame().tenjinApiKey, "");
  { std::ofstream(dir.path() / "settings.json") << R"({"attributionKey": "ABCDEF0123456789ABCDEF0123456789"})"; }
  // Capturing starts before the first read that finds a key, so the check below covers both the
  // file and the environment.
  engine::LogCapture log;
  EXPECT_EQ(PluvoConfig::forThisGame().tenjinApiKey, "ABCDEF0123456789ABCDEF0123456789");
  ::setenv("COATWORK_ATTRIBUTION_KEY", "FROMENV", 1);
  EXPECT_EQ(PluvoConfig::forThisGame().tenjinApiKey, "FROMENV");
  ::unsetenv("COATWORK_ATTRIBUTION_KEY");
  // Looks for the first sixteen characters only, so a shortened key in the log would fail the test
  // too.
  EXPECT_FALSE(log.contains("ABCDEF0123456789")) << "the key is never logged";
  { std::ofstream(dir.path() / "settings.json") << "not json"; }
  // The variable was removed just before, so a file that does not parse leaves no source and the
  // key is empty.
  EXPECT_EQ(PluvoConfig::forThisGame().tenjinApiKey, "");
  EXPECT_TRUE(log.contains("settings.json is not a JSON object"));
  engine::Files::setDataDir(engine::Files::defaultDataDir());
}

class ConfigAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Files::setDataDir(dir.path());
    ::unsetenv("COATWORK_CONFIG_URL");
  }
  void TearDown() override {
    ::unsetenv("COATWORK_CONFIG_URL");
    // This static outranks the other two sources, so an address left in it would decide the reads
    // of later tests.
    DeploymentSettings::commandLineConfigUrl.clear();
    engine::Files::setDataDir(engine::Files::defaultDataDir());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next read. An earlier file is overwritten, not added to.
  void settingsFile(const char* text) { std::ofstream(dir.path() / "settings.json") << text; }
  testsupport::TempDir dir;
  engine::LogCapture log;
};

TEST_F(ConfigAddress, CommandLineThenEnvironmentThenSettingsFile) {
  EXPECT_EQ(DeploymentSettings::read().configUrl, "");
  settingsFile(R"({"configUrl": "https://file.example.com/config/"})");
  EXPECT_EQ(DeploymentSettings::read().configUrl, "https://file.example.com/config/");
  ::setenv("COATWORK_CONFIG_URL", "https://env.example.com/config/", 1);
  EXPECT_EQ(DeploymentSettings::read().configUrl, "https://env.example.com/config/");
  DeploymentSettings::commandLineConfigUrl = "http://127.0.0.1:8080/config/";
  EXPECT_EQ(DeploymentSettings::read().configUrl, "http://127.0.0.1:8080/config/");
}

TEST_F(ConfigAddress, AnAddressThatCannotBeUsedIsLoggedAndLeftEmpty) {
  struct Case {
    const char* settings;
    const char* logged;
  };
  for (const Case& c : {Case{R"({"configUrl": "http://example.com/config/"})", "plain http is only for loopback"},
                        Case{R"({"configUrl": "https://example.com/config/?a=1"})", "must not hold a query"},
                        Case{R"({"configUrl": "ftp://example.com/config/"})", "only https addresses"},
                        Case{R"({"configUrl": 17})", "\"configUrl\" must be a text"}}) {
    settingsFile(c.settings);
    EXPECT_EQ(DeploymentSettings::read().configUrl, "") << c.settings;
    // The log is not emptied between cases, so each case needs a message that no earlier case
    // produces.
    EXPECT_TRUE(log.contains(c.logged)) << c.settings;
  }
  std::string why;
  EXPECT_TRUE(DeploymentSettings::usableConfigUrl("https://example.com/config/", &why)) << why;
  // A fragment is refused as a query is: the download appends its own query to the address, and
  // whatever follows a '#' is not sent to a server.
  EXPECT_FALSE(DeploymentSettings::usableConfigUrl("https://example.com/config/#top", &why));
}

TEST_F(ConfigAddress, ThePackageIdentifierComesFromTheEnvironmentOrTheSettingsFileElseTheGamesOwn) {
  ::unsetenv("COATWORK_PACKAGE_ID");
  EXPECT_EQ(DeploymentSettings::packageIdentifier(), "com.coatwork.game");
  settingsFile(R"({"packageId": "org.example.paint"})");
  EXPECT_EQ(DeploymentSettings::packageIdentifier(), "org.example.paint");
  ::setenv("COATWORK_PACKAGE_ID", "net.example.env", 1);
  EXPECT_EQ(DeploymentSettings::packageIdentifier(), "net.example.env");
  ::setenv("COATWORK_PACKAGE_ID", "net.example.env&evil=1", 1);
  // The '&' makes the variable's value unusable, and the answer is the game's own identifier, not
  // the org.example.paint still in the file: a bad value ends the search and does not pass it on.
  EXPECT_EQ(DeploymentSettings::packageIdentifier(), "com.coatwork.game");
  EXPECT_TRUE(log.contains("COATWORK_PACKAGE_ID is not a package identifier"));
  ::unsetenv("COATWORK_PACKAGE_ID");
  settingsFile(R"({"packageId": 5})");
  // With the variable removed the file is read again, and a number in place of a text also gives
  // the game's own identifier.
  EXPECT_EQ(DeploymentSettings::packageIdentifier(), "com.coatwork.game");
  EXPECT_TRUE(log.contains("\"packageId\" must be a text"));
}

}  // namespace
