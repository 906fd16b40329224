// Opening web addresses: only http(s) addresses reach the opener, refused ones are logged,
// and the desktop opener starts its program with the address as one argument, no shell.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/platform/sdl/XdgOpenUrlOpener.hpp"
#include "support/TestRuntime.hpp"

namespace {

// Accepts whatever it is given and reports success, so when a call in these tests returns false
// with this opener installed, the refusal came from the checks in front of it.
class RecordingOpener final : public engine::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  // Kept in call order with duplicates, so comparing the whole vector also catches an address that
  // was opened twice.
  std::vector<std::string> opened;
};

struct AddressCase {
  const char* url;
  bool web;
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyAbsoluteHttpAndHttpsWithAHost) {
  EXPECT_EQ(engine::UrlOpener::isWebAddress(GetParam().url), GetParam().web) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddress,
    ::testing::Values(AddressCase{"https://example.org/privacy", true}, AddressCase{"http://example.org", true},
                      AddressCase{"HTTPS://Example.org/a?b=c#d", true},
                      AddressCase{"https://user@example.org:8443/x", true}, AddressCase{"https://", false},
                      AddressCase{"https:///path", false}, AddressCase{"https://@host", false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://example.org", false}, AddressCase{"example.org", false},
                      AddressCase{"", false}, AddressCase{"-https://example.org", false},
                      AddressCase{"https://example.org/a b", false}, AddressCase{"https://example.org/\n--help", false},
                      AddressCase{"https://example.org/\t", false}, AddressCase{"https://example.org/\x7f", false},
                      AddressCase{"https://example.org:8443/x", true}, AddressCase{"data:text/html,hi", false},
                      AddressCase{"mailto:a@example.org", false}, AddressCase{"//example.org", false},
                      AddressCase{"httpx://example.org", false}, AddressCase{" https://example.org", false}));

TEST(UrlOpener, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
  // The test keeps its own shared pointer so that it can read the recorded addresses after
  // installing the opener.
  auto opener = std::make_shared<RecordingOpener>();
  engine::UrlOpener::install(opener);
  engine::LogCapture log;
  EXPECT_FALSE(engine::UrlOpener::openUrl("file:///home/me/.ssh/id_rsa"));
  EXPECT_FALSE(engine::UrlOpener::openUrl("javascript:alert(1)"));
  EXPECT_TRUE(engine::UrlOpener::openUrl("https://example.org/privacy"));
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.org/privacy"});
  // One message for each of the two refused addresses; the accepted one must not add a third.
  EXPECT_EQ(log.count("only http and https addresses are opened"), 2u);
  EXPECT_TRUE(log.contains("file:///home/me/.ssh/id_rsa"));

  // The address is a valid one, so the false result can only come from having no opener. This also
  // leaves none installed for later tests.
  engine::UrlOpener::install(nullptr);
  EXPECT_FALSE(engine::UrlOpener::openUrl("https://example.org/privacy"));
  EXPECT_TRUE(log.contains("no browser on this platform"));
}

TEST(XdgOpenUrlOpener, StartsItsProgramWithTheAddressAsOneArgumentAndNoShell) {
  testsupport::TempDir dir;
  const auto script = dir.path() / "opener.sh";
  const auto record = dir.path() / "argv.txt";
  // Exists only if something executes one of the touch commands embedded in the address.
  const auto pwned = dir.path() / "pwned";
  {
    std::ofstream s(script);
    // The arguments go to a ".part' file that is then renamed, so the wait below cannot see a
    // half-written record. Quoting "$@" keeps each argument whole, one per line.
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << ".part'\n"
      << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
  }
  ::chmod(script.c_str(), 0755);

  // Characters that a shell would act on: a command separator, a substitution and a glob.
  const std::string url =
      "https://example.org/?a=1;touch${IFS}" + pwned.string() + "&b=$(touch " + pwned.string() + ")&c=*";
  engine::XdgOpenUrlOpener opener(script.string());
  // Called directly on the opener: the address contains a space, which the web address check would
  // refuse.
  ASSERT_TRUE(opener.open(url));
  // The script runs on its own, so its record is awaited for at most 500 x 10 ms = 5 s. After that
  // the list read below stays empty and the comparison fails instead of hanging.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  EXPECT_EQ(args, std::vector<std::string>{url});
  EXPECT_FALSE(std::filesystem::exists(pwned));

  engine::LogCapture log;
  // Nothing creates this path, so the failed start has to show in the return value as well as in
  // the log.
  engine::XdgOpenUrlOpener missing((dir.path() / "no-such-program").string());
  EXPECT_FALSE(missing.open("https://example.org"));
  EXPECT_TRUE(log.contains("cannot start"));
}

}  // namespace

// A store page is opened only for a package identifier: anything that could add a query,
// a path or an argument to the address is refused before it reaches the opener.
TEST(UrlOpener, AStorePageOpensForAPackageIdentifierOnly) {
  // An identifier needs at least two non-empty parts separated by dots, and "com.2game" shows that
  // a part may not begin with a digit.
  const struct Case {
    const char* id;
    bool opens;
  } cases[] = {
      {"com.coatwork.game", true}, {"org.example.My_Game2", true}, {"game", false},       {"com..game", false},
      {".com.game", false},        {"com.game.", false},           {"com.2game", false},  {"com.game&x=1", false},
      {"com.game/../x", false},    {"com.game --help", false},     {"com.game\n", false}, {"", false},
  };
  auto opener = std::make_shared<RecordingOpener>();
  engine::UrlOpener::install(opener);
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // One opener serves all the rows, so an address left from an accepted row would break the next
    // row's check.
    opener->opened.clear();
    EXPECT_EQ(engine::UrlOpener::isPackageIdentifier(c.id), c.opens);
    EXPECT_EQ(engine::UrlOpener::openStorePage(c.id), c.opens);
    if (c.opens)
      EXPECT_EQ(opener->opened, std::vector<std::string>{std::string("market://details?id=") + c.id});
    else
      EXPECT_TRUE(opener->opened.empty());
  }
  // Ten rows are refused, and each passes through both functions above, so only one message per
  // row is expected. Adding a refused row changes this number.
  EXPECT_EQ(log.count("not a package identifier"), 10u);
  engine::UrlOpener::install(nullptr);
  EXPECT_FALSE(engine::UrlOpener::openStorePage("com.coatwork.game"));
  EXPECT_TRUE(log.contains("nothing opens store pages"));
}
