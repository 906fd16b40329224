// The desktop HTTP backend against a real server on 127.0.0.1: what counts as a reply, the
// size limit with and without an announced length, no redirects, certificates verified, and
// the address rule before anything reaches the network. These wait in real time for the
// server, a few milliseconds each, bounded.

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/RealTimePacing.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/curl/CurlHttpClient.hpp"
#include "support/CaseName.hpp"
#include "support/LocalServer.hpp"
#include "support/SelfSignedCert.hpp"
#include "support/TestRuntime.hpp"

using engine::HttpClient;
using engine::HttpRequest;

namespace {

// These tests start transfers through HttpClient::get and poll the returned request until it is
// done, then judge ok, status, body and error text. The local server records the targets it was
// asked for, so a test can also show that a request did or did not arrive. The backend is
// installed for the whole process, so the fixture puts it in before a test and takes it out after.
// A table covers replies the server finishes; the single tests cover requests that are refused,
// cut off, unverified or dropped while waiting.
constexpr std::size_t MiB = 1024 * 1024;

// Polls like the game does, every 10 ms, for at most 10 s of real time.
bool settle(HttpRequest& request) {
  for (int i = 0; i < 1000; ++i) {
    if (request.done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Asked once more, because the request may have finished during the last sleep.
  return request.done();
}

class CurlHttp : public ::testing::Test {
 protected:
  void SetUp() override { HttpClient::install(std::make_unique<engine::CurlHttpClient>()); }
  // Runs before the fixture's members are destroyed, so the backend is gone while the server still
  // stands, and the next test does not inherit it.
  void TearDown() override { HttpClient::install(nullptr); }
  testsupport::LocalServer server;
};

struct ReplyCase {
  const char* what;
  friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.what; }
  std::function<void(httplib::Response&)> reply;
  bool ok;
  // 0 leaves the status unchecked, as in the rows over the size limit.
  long status;
  std::size_t bodySize;   // when ok
  const char* errorPart;  // when not ok
};

class Replies : public CurlHttp, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(Replies, OnlyACompleteSuccessWithinTheLimitIsOk) {
  const ReplyCase& c = GetParam();
  server.onGet([&c](const httplib::Request&, httplib::Response& res) { c.reply(res); });
  auto request = HttpClient::get(server.url("/config/x"));
  ASSERT_TRUE(settle(*request));
  const auto& r = request->response();
  EXPECT_EQ(r.ok, c.ok) << r.error;
  if (c.ok) {
    EXPECT_EQ(r.body.size(), c.bodySize);
  } else {
    // A failed reply hands out no body, even where the server sent one: the 404 row sends 10 bytes
    // and none may show.
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
  if (c.status) {
    EXPECT_EQ(r.status, c.status);
  }
  // Redirects are not followed: the server sees one request whatever it answered.
  EXPECT_EQ(server.targets().size(), 1u);
}

void body(httplib::Response& res, int status, std::size_t size) {
  res.status = status;
  res.set_content(std::string(size, 'x'), "text/plain");
}

// `size` bytes sent in 64 KiB pieces, with no length announced (chunked, or up to the close).
void unannounced(httplib::Response& res, std::size_t size, bool chunked) {
  // The server calls this again with a growing offset until done() is called. The size is captured
  // by value because the calls come after unannounced() has returned.
  auto provider = [size](std::size_t offset, httplib::DataSink& sink) {
    if (offset >= size) {
      sink.done();
      return true;
    }
    // The last piece is cut to what remains: 1 MiB goes out as exactly 16 pieces, 10 MiB as 160. A
    // failed write returns false and ends the sending, as when the client hangs up at its limit.
    const std::string piece(std::min<std::size_t>(64 * 1024, size - offset), 'x');
    return sink.write(piece.data(), piece.size());
  };
  if (chunked)
    res.set_chunked_content_provider("application/json", provider);
  else
    res.set_content_provider("application/json", provider);
}

// The limit itself is allowed: 1048576 bytes pass and 1048577 fail. Without an announced length
// the client can only find the excess by counting what arrives, so both ways of ending such a body
// have a row.
INSTANTIATE_TEST_SUITE_P(
    Table, Replies,
    ::testing::Values(
        ReplyCase{"Ok", [](httplib::Response& r) { body(r, 200, 5); }, true, 200, 5, ""},
        ReplyCase{"ExactlyTheLimit", [](httplib::Response& r) { body(r, 200, MiB); }, true, 200, MiB, ""},
        ReplyCase{"ExactlyTheLimitChunked", [](httplib::Response& r) { unannounced(r, MiB, true); }, true, 200, MiB,
                  ""},
        ReplyCase{"OneByteOverWithLength", [](httplib::Response& r) { body(r, 200, MiB + 1); }, false, 0, 0,
                  "larger than 1048576"},
        ReplyCase{"TenMegabytesChunked", [](httplib::Response& r) { unannounced(r, 10 * MiB, true); }, false, 0, 0,
                  "larger than 1048576"},
        ReplyCase{"TenMegabytesUpToTheClose", [](httplib::Response& r) { unannounced(r, 10 * MiB, false); }, false, 0,
                  0, "larger than 1048576"},
        ReplyCase{"NotFound", [](httplib::Response& r) { body(r, 404, 10); }, false, 404, 0, "status 404"},
        ReplyCase{"ServerError", [](httplib::Response& r) { body(r, 500, 10); }, false, 500, 0, "status 500"},
        ReplyCase{"Redirect", [](httplib::Response& r) { r.set_redirect("/elsewhere"); }, false, 302, 0, "status 302"}),
    testsupport::CaseNameOfWhat{});

TEST_F(CurlHttp, RefusedAddressesNeverReachTheNetwork) {
  for (const char* address : {"http://example.com/config/", "http://127.0.0.1@example.com/", "ftp://127.0.0.1/"}) {
    auto request = HttpClient::get(address);
    ASSERT_TRUE(request->done()) << address;  // at once, without a thread
    EXPECT_FALSE(request->response().ok);
    EXPECT_NE(request->response().error.find("refused address"), std::string::npos) << request->response().error;
  }
  EXPECT_TRUE(server.targets().empty());
}

TEST_F(CurlHttp, ATimeLimitOfNoneIsRefusedBeforeTheNetwork) {
  server.neverAnswer();
  // NaN compares false with every number, so a plain test for zero or less would not catch it;
  // infinity has no whole number of milliseconds to become.
  for (const double seconds : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    HttpClient::Limits limits;
    limits.timeoutSeconds = seconds;
    auto request = HttpClient::get(server.url("/config/"), limits);
    ASSERT_TRUE(request->done()) << seconds;  // at once, without a thread
    EXPECT_NE(request->response().error.find("refused time limit"), std::string::npos) << request->response().error;
  }
  // The shortest limit that is taken ends the transfer, rather than meaning none.
  HttpClient::Limits shortest;
  // A microsecond is 0.001 ms. libcurl takes a timeout of 0 ms as no limit, so rounding this down
  // would wait forever on a server that never answers, and settle() would give up.
  shortest.timeoutSeconds = 1e-6;
  auto request = HttpClient::get(server.url("/config/"), shortest);
  ASSERT_TRUE(settle(*request));
  EXPECT_FALSE(request->response().ok);
}

TEST_F(CurlHttp, WithoutABackendEveryRequestFailsAtOnce) {
  // Takes out the backend that SetUp installed; get() must still return a request that can be
  // asked, not a null one.
  HttpClient::install(nullptr);
  auto request = HttpClient::get(server.url("/config/"));
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->response().ok);
  EXPECT_NE(request->response().error.find("no HTTP backend"), std::string::npos);
}

TEST_F(CurlHttp, AnUntrustedCertificateIsRefused) {
  testsupport::TempDir dir;
  testsupport::SelfSignedCert cert;
  if (!cert.make(dir.path())) GTEST_SKIP() << "OpenSSL cannot make a certificate here";
  httplib::SSLServer tls(cert.certFile.c_str(), cert.keyFile.c_str());
  ASSERT_TRUE(tls.is_valid());
  // Written on the server's thread and read only after join(), which is what lets a plain bool do.
  bool served = false;
  tls.Get(".*", [&served](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("{}", "application/json");
  });
  // The port is bound before the thread starts, so its number is known here and the address can be
  // built from it.
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread thread([&tls] { tls.listen_after_bind(); });
  for (int i = 0; i < 5000 && !tls.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto request = HttpClient::get("https://127.0.0.1:" + std::to_string(port) + "/config/");
  // Kept in a variable rather than asserted at once: an ASSERT that returned before join() would
  // destroy a running std::thread, which ends the whole process.
  const bool settled = settle(*request);
  tls.stop();
  thread.join();
  ASSERT_TRUE(settled);
  EXPECT_FALSE(request->response().ok);
  EXPECT_FALSE(request->response().error.empty());
  EXPECT_FALSE(served) << "the request went through an unverified connection";
}

TEST_F(CurlHttp, AnOutstandingRequestPacesHeadlessRunsUntilItIsSeenDoneOrEnded) {
  server.neverAnswer();
  {
    auto waiting = HttpClient::get(server.url("/config/"));
    // Makes sure the request has reached the server, so what follows looks at a transfer truly
    // under way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(waiting->done());
    EXPECT_TRUE(engine::RealTimePacing::active());
  }  // ended while the server still holds it
  EXPECT_FALSE(engine::RealTimePacing::active());

  auto refused = HttpClient::get("http://example.com/");
  EXPECT_TRUE(engine::RealTimePacing::active()) << "made and not yet looked at";
  // This call to done() is part of what is tested: a refused request is finished from the start,
  // yet it keeps the pacing active until someone has seen that.
  ASSERT_TRUE(refused->done());
  EXPECT_FALSE(engine::RealTimePacing::active());
}

}  // namespace
