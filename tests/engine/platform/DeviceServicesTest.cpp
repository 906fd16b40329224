// Opening addresses outside the game: only http and https, whoever asks, and only through the
// backend that is installed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/DeviceServices.hpp"

using namespace engine;

namespace {

// Stands in for the backend and notes each address that DeviceServices::openUrl lets through, so a
// test can compare what was asked with what arrived. The first test runs a table of addresses past
// the check, the opening and the log; the second does the same without a backend. The list belongs
// to the test and is held by reference, so it must outlive the backend's use.
class RecordingServices final : public DeviceServices {
 public:
  explicit RecordingServices(std::vector<std::string>& opened) : opened_(opened) {}

 protected:
  bool open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  bool reachable() const override { return true; }

 private:
  std::vector<std::string>& opened_;
};

TEST(DeviceServices, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme may be in capitals, but a host must follow it, and a space, a line break or the
  // control character 0x7f anywhere refuses the address.
  const Case cases[] = {
      {"https://example.org/", true},       {"http://example.org", true},    {"HTTPS://Example.org/a?b=c#d", true},
      {"https://example.org:8443/x", true}, {"javascript:alert(1)", false},  {"file:///etc/passwd", false},
      {"data:text/html,hi", false},         {"mailto:a@example.org", false}, {"https://", false},
      {"https:///etc/passwd", false},       {"https://exa mple.org", false}, {"https://example.org/\n", false},
      {"https://example.org/\x7f", false},  {"//example.org", false},        {"", false},
      {"httpx://example.org", false},       {" https://example.org", false},
  };
  std::vector<std::string> opened;
  DeviceServices::install(std::make_unique<RecordingServices>(opened));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    // A new capture for each address, so the count below starts from zero.
    LogCapture log;
    EXPECT_EQ(DeviceServices::isWebAddress(c.url), c.opened);
    EXPECT_EQ(DeviceServices::openUrl(c.url), c.opened);
    EXPECT_EQ(log.count("device: refused to open"), c.opened ? 0u : 1u);
  }
  // Addresses arrive in order and unaltered, capitals, query and fragment included.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/", "http://example.org",
                                              "HTTPS://Example.org/a?b=c#d", "https://example.org:8443/x"}));
  EXPECT_TRUE(DeviceServices::networkReachable());
  DeviceServices::install(nullptr);
}

TEST(DeviceServices, WithoutABackendNothingOpensAndTheNetworkIsUnreachable) {
  // The backend is shared by the whole process, so this does not rely on what an earlier test
  // left.
  DeviceServices::install(nullptr);
  LogCapture log;
  EXPECT_FALSE(DeviceServices::openUrl("https://example.org/"));
  EXPECT_TRUE(log.contains("device: nothing here opens addresses"));
  EXPECT_FALSE(DeviceServices::networkReachable());
}

}  // namespace
