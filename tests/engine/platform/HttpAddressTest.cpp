// The address rule of every HTTP request (https anywhere, plain http to loopback hosts only)
// and the percent-encoding of joined values.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/platform/HttpAddress.hpp"
#include "support/CaseName.hpp"

using engine::HttpAddress;

namespace {

struct AddressCase {
  const char* what;
  friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.what; }
  const char* address;
  bool accepted;
  const char* host;  // when accepted
  bool secure;
  const char* reason = "";  // part of the refusal's reason, where it matters which rule refused it
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, FollowTheRule) {
  const AddressCase& c = GetParam();
  std::string why;
  const auto a = HttpAddress::parse(c.address, &why);
  ASSERT_EQ(a.has_value(), c.accepted) << c.address << ": " << why;
  if (a) {
    EXPECT_EQ(a->host(), c.host);
    EXPECT_EQ(a->secure(), c.secure);
    EXPECT_EQ(a->text(), c.address);
  } else {
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    ::testing::Values(AddressCase{"HttpsAnyHost", "https://example.com/config/", true, "example.com", true},
                      AddressCase{"SchemeAndHostInAnyCase", "HTTPS://Config.Example.COM:8443/config/", true,
                                  "config.example.com", true},
                      AddressCase{"HttpsIpv6", "https://[2001:db8::1]/c/", true, "[2001:db8::1]", true},
                      AddressCase{"HttpLoopback", "http://127.0.0.1:8080/config/", true, "127.0.0.1", false},
                      AddressCase{"HttpWholeLoopbackNet", "http://127.200.3.4/", true, "127.200.3.4", false},
                      AddressCase{"HttpLocalhost", "http://localhost:9/x", true, "localhost", false},
                      AddressCase{"HttpIpv6Loopback", "http://[::1]:9/x", true, "[::1]", false},
                      AddressCase{"HttpElsewhere", "http://example.com/config/", false, "", false, "only for loopback"},
                      AddressCase{"HttpPrivateNet", "http://192.168.1.2/config/", false, "", false},
                      AddressCase{"HttpLoopbackLookalike", "http://127.0.0.1.example.com/", false, "", false},
                      AddressCase{"HttpShortLoopbackForm", "http://127.1/", false, "", false},
                      AddressCase{"HttpHexLoopbackForm", "http://0x7f.0.0.1/", false, "", false},
                      AddressCase{"HttpOtherIpv6", "http://[::2]/", false, "", false},
                      AddressCase{"UserBeforeLoopback", "http://127.0.0.1@example.com/", false, "", false, "user name"},
                      AddressCase{"UserAndPassword", "https://user:secret@example.com/", false, "", false, "user name"},
                      AddressCase{"OtherScheme", "ftp://example.com/config/", false, "", false, "only https"},
                      AddressCase{"FileScheme", "file:///etc/passwd", false, "", false},
                      AddressCase{"NoScheme", "example.com/config/", false, "", false},
                      AddressCase{"NoHost", "https:///config/", false, "", false},
                      AddressCase{"Space", "https://exa mple.com/", false, "", false},
                      AddressCase{"Backslash", "https://example.com\\@127.0.0.1/", false, "", false},
                      AddressCase{"NonAscii", "https://ex\xc3\xa4mple.com/", false, "", false},
                      AddressCase{"LineBreak", "https://example.com/\r\nHost: x", false, "", false},
                      AddressCase{"PortZero", "https://example.com:0/", false, "", false},
                      AddressCase{"PortTooLarge", "https://example.com:65536/", false, "", false},
                      AddressCase{"PortNotANumber", "https://example.com:http/", false, "", false},
                      AddressCase{"EmptyPort", "https://example.com:/", false, "", false},
                      AddressCase{"OpenIpv6", "https://[::1/", false, "", false}),
    testsupport::CaseNameOfWhat{});

struct EncodeCase {
  const char* what;
  friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.what; }
  const char* value;
  const char* encoded;
};

class Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, LeavesOnlyUnreservedCharacters) {
  EXPECT_EQ(HttpAddress::percentEncode(GetParam().value), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Encoding,
    ::testing::Values(EncodeCase{"Version", "0.1.0", "0.1.0"}, EncodeCase{"Unreserved", "Az09-._~", "Az09-._~"},
                      EncodeCase{"Empty", "", ""}, EncodeCase{"FieldBreakers", "a b&c=d", "a%20b%26c%3Dd"},
                      EncodeCase{"PathAndQuery", "x/y?z#w", "x%2Fy%3Fz%23w"},
                      EncodeCase{"PercentAndPlus", "50%+1", "50%25%2B1"}, EncodeCase{"Utf8", "\xc3\xbc", "%C3%BC"},
                      EncodeCase{"ControlBytes", "\r\n\x01", "%0D%0A%01"}),
    testsupport::CaseNameOfWhat{});

}  // namespace
