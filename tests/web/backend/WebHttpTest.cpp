// The HTTP GET through the page's fetch, against the test server's /http/ routes
// (backend.test.mjs): the same promises as the desktop's libcurl backend. A fetch moves on
// only while the browser's event loop runs, so these are PAGE_TESTs, which hand the page
// control at each co_await.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.hpp"
#include "engine/platform/web/WebHttpClient.hpp"
#include "web/backend/PageTests.hpp"

using namespace engine;

namespace {

// clang-format off
EM_JS(char*, pageOrigin, (), { return allocateUTF8(location.origin); });
// The page's entries of requests in flight, as the backend keeps them.
EM_JS(int, pageEntries, (), { return Module.coatworkFetches ? Module.coatworkFetches.entries.size : 0; });
// Counts the page's calls of fetch from now on.
EM_JS(void, countFetches, (), {
  if (!window.coatworkRealFetch) window.coatworkRealFetch = window.fetch;
  window.coatworkFetchCalls = 0;
  window.fetch = function() {
    ++window.coatworkFetchCalls;
    return window.coatworkRealFetch.apply(window, arguments);
  };
});
EM_JS(int, fetchCalls, (), { return window.coatworkFetchCalls; });
EM_JS(void, uncountFetches, (), {
  if (window.coatworkRealFetch) window.fetch = window.coatworkRealFetch;
});
EM_JS(void, setPageCookie, (), { document.cookie = "coatwork=1; path=/"; });
// clang-format on

std::string origin() {
  char* s = pageOrigin();
  std::string out = s;
  std::free(s);
  return out;
}

std::string at(const std::string& path) { return origin() + path; }

// co_await: hands the page control until the request is done; false when it is not done
// within `seconds`.
PageTask::Wait finished(HttpRequest& request, double seconds) {
  return PageTask::until([&request] { return request.done(); }, seconds);
}

HttpClient::Limits limits(double timeoutSeconds, std::size_t maxBytes = 1024 * 1024) {
  HttpClient::Limits l;
  l.maxBytes = maxBytes;
  l.timeoutSeconds = timeoutSeconds;
  return l;
}

// The bytes of /http/bytes?n=N: byte i is i % 251, so a chunk out of place or lost shows.
::testing::AssertionResult patterned(const std::string& body, std::size_t n) {
  if (body.size() != n) return ::testing::AssertionFailure() << body.size() << " bytes, not " << n;
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(body[i]) != i % 251)
      return ::testing::AssertionFailure() << "byte " << i << " is " << int(static_cast<unsigned char>(body[i]));
  }
  return ::testing::AssertionSuccess();
}

// The browser's backend for one test; when the test ends (its requests gone before it), no
// entry may be left in the page.
struct Backend {
  Backend() { HttpClient::install(std::make_unique<WebHttpClient>()); }
  ~Backend() {
    EXPECT_EQ(pageEntries(), 0) << "a request left its entry in the page";
    HttpClient::install(nullptr);
  }
};

PAGE_TEST(WebHttp, ABodyArrivesByteForByteAndItsEntryGoesWithTheOutcome) {
  Backend backend;
  auto request = HttpClient::get(at("/http/ok"), limits(10.0));
  EXPECT_EQ(pageEntries(), 1);
  PAGE_ASSERT_TRUE(co_await finished(*request, 5.0));
  const HttpResponse& r = request->response();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.error, "");
  // UTF-8 text, then every byte value from 0 to 255, NUL and the bytes UTF-8 never holds too.
  std::string expected = "Coatwork \xC3\xA9\xE6\xBC\x86\n";
  for (int i = 0; i < 256; ++i) expected.push_back(static_cast<char>(i));
  EXPECT_EQ(r.body, expected);
  // The outcome is C++'s now: the page keeps nothing of it, while the request lives on.
  EXPECT_EQ(pageEntries(), 0);
}

PAGE_TEST(WebHttp, RepliesUpToTheCapArriveWholeWithOrWithoutTheirLength) {
  Backend backend;
  struct Whole {
    const char* path;
    std::size_t bytes;
  };
  for (const Whole& w : {Whole{"/http/bytes?n=1048576", 1048576}, Whole{"/http/bytes?n=1048576&length=1", 1048576},
                         Whole{"/http/bytes?n=0", 0}}) {
    SCOPED_TRACE(w.path);
    auto request = HttpClient::get(at(w.path), limits(10.0));
    PAGE_ASSERT_TRUE(co_await finished(*request, 8.0));
    EXPECT_TRUE(request->response().ok) << request->response().error;
    EXPECT_EQ(request->response().status, 200);
    EXPECT_TRUE(patterned(request->response().body, w.bytes));
  }
  // A cap of the caller's own.
  auto small = HttpClient::get(at("/http/bytes?n=1000"), limits(10.0, 1000));
  PAGE_ASSERT_TRUE(co_await finished(*small, 5.0));
  EXPECT_TRUE(small->response().ok) << small->response().error;
  EXPECT_TRUE(patterned(small->response().body, 1000));
}

struct Failure {
  const char* path;
  double timeoutSeconds;
  std::size_t maxBytes;
  long status;
  const char* error;
  double notBefore;  // seconds: the request must not end sooner
};

PAGE_TEST(WebHttp, EveryFailureEndsWithItsStatusAReasonAndNoBody) {
  Backend backend;
  const char* large = "the reply is larger than 1048576 bytes; refused";
  const Failure failures[] = {
      {"/http/missing", 10.0, 1048576, 404, "the server answered with status 404", 0.0},
      {"/http/moved", 10.0, 1048576, 0, "the server answered with a redirect (not followed)", 0.0},
      // Without a length: refused at the first chunk past the cap...
      {"/http/bytes?n=1048577", 10.0, 1048576, 0, large, 0.0},
      // ...a long way before the end (the driver checks the server was cut off).
      {"/http/bytes?n=67108864&tag=cut", 10.0, 1048576, 0, large, 0.0},
      {"/http/bytes?n=1001&length=1", 10.0, 1000, 0, "the reply is larger than 1000 bytes; refused", 0.0},
      // Announced over the cap, then silent: refused at the headers, not at the time limit.
      {"/http/announced", 10.0, 1048576, 0, large, 0.0},
      // No answer, and an answer that stops halfway: both end at the time limit.
      {"/http/silent", 0.5, 1048576, 0, "no complete reply within 0.5 s", 0.45},
      {"/http/stalls", 0.5, 1048576, 0, "no complete reply within 0.5 s", 0.45},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.path);
    const double started = emscripten_get_now();
    auto request = HttpClient::get(at(f.path), limits(f.timeoutSeconds, f.maxBytes));
    PAGE_ASSERT_TRUE(co_await finished(*request, 3.0));
    EXPECT_GE((emscripten_get_now() - started) / 1000.0, f.notBefore);
    const HttpResponse& r = request->response();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, f.status);
    EXPECT_EQ(r.error, f.error);
    EXPECT_EQ(r.body.size(), 0u);  // its size: a body of megabytes would fill the report
  }
}

PAGE_TEST(WebHttp, ABrowserThatCannotReadTheReplySaysSo) {
  Backend backend;
  // Nothing listens on port 2, nor on [::1] (the server listens on 127.0.0.1 alone); browsers
  // refuse to reach port 1 at all; and a page may not read another origin's reply that does
  // not allow it (to the browser, localhost is another origin than 127.0.0.1).
  const std::string port = origin().substr(origin().rfind(':'));
  for (const std::string& address : {std::string("http://127.0.0.1:2/"), "http://[::1]" + port + "/http/ok",
                                     std::string("http://127.0.0.1:1/"), "http://localhost" + port + "/http/ok"}) {
    SCOPED_TRACE(address);
    auto request = HttpClient::get(address, limits(5.0));
    PAGE_ASSERT_TRUE(co_await finished(*request, 4.0));
    EXPECT_FALSE(request->response().ok);
    EXPECT_EQ(request->response().status, 0);
    EXPECT_EQ(request->response().error.rfind("the browser's fetch failed (", 0), 0u) << request->response().error;
  }
}

PAGE_TEST(WebHttp, NoCookieReferrerOrCacheGoesWithARequest) {
  Backend backend;
  setPageCookie();
  auto headers = HttpClient::get(at("/http/headers"), limits(5.0));
  PAGE_ASSERT_TRUE(co_await finished(*headers, 4.0));
  EXPECT_EQ(headers->response().body, "cookie: -\nreferer: -\n");
  // The counter's replies say they may be cached for an hour; each GET still reaches it.
  std::string first, second;
  for (std::string* into : {&first, &second}) {
    auto counter = HttpClient::get(at("/http/counter"), limits(5.0));
    PAGE_ASSERT_TRUE(co_await finished(*counter, 4.0));
    EXPECT_TRUE(counter->response().ok) << counter->response().error;
    *into = counter->response().body;
  }
  EXPECT_EQ(std::stoi(second), std::stoi(first) + 1);
}

PAGE_TEST(WebHttp, DestroyingARequestAbortsItsFetchAndFreesItsEntry) {
  Backend backend;
  // Waiting on the server: ended, its connection is closed, and the server sees that.
  auto held = HttpClient::get(at("/http/held"), limits(10.0));
  co_await PageTask::sleep(0.1);
  EXPECT_EQ(pageEntries(), 1);
  held.reset();
  EXPECT_EQ(pageEntries(), 0);
  co_await PageTask::sleep(0.2);
  auto closed = HttpClient::get(at("/http/closed?path=held"), limits(5.0));
  PAGE_ASSERT_TRUE(co_await finished(*closed, 4.0));
  EXPECT_EQ(closed->response().body, "1");
  // Ended just before its reply comes: nothing of it lands in the page afterwards.
  auto late = HttpClient::get(at("/http/late"), limits(10.0));
  co_await PageTask::sleep(0.02);
  late.reset();
  co_await PageTask::sleep(0.5);
  EXPECT_EQ(pageEntries(), 0);
  // A reply that came in whole but was never polled goes with its request.
  auto unread = HttpClient::get(at("/http/ok"), limits(10.0));
  co_await PageTask::sleep(0.3);
  EXPECT_EQ(pageEntries(), 1);
  unread.reset();
  EXPECT_EQ(pageEntries(), 0);
}

PAGE_TEST(WebHttp, ARefusedAddressNeverReachesFetch) {
  Backend backend;
  countFetches();
  struct Refused {
    const char* address;
    const char* error;
  };
  const Refused refused[] = {
      {"http://example.org/config",
       "refused address: plain http is only for loopback hosts (127.0.0.1, [::1], localhost); use https"},
      {"ftp://127.0.0.1/", "refused address: only https addresses are used (plain http for loopback hosts alone)"},
      // Our check reads these hosts as names; the browser reads them as 127.0.0.1.
      {"https://127.1/config", "the browser reads the address differently; refused"},
      {"https://0x7f.0.0.1/config", "the browser reads the address differently; refused"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.address);
    auto request = HttpClient::get(r.address, limits(5.0));
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->response().ok);
    EXPECT_EQ(request->response().error, r.error);
  }
  EXPECT_EQ(fetchCalls(), 0);
  EXPECT_EQ(pageEntries(), 0);
  // ...while an address that passes does.
  auto passed = HttpClient::get(at("/http/ok"), limits(5.0));
  EXPECT_TRUE(co_await finished(*passed, 4.0));
  EXPECT_EQ(fetchCalls(), 1);
  uncountFetches();
}

}  // namespace
