#pragma once
// Tests whose steps run on the page's event loop, as GoogleTest tests like the others:
//
//   PAGE_TEST(WebHttp, ABodyArrives) {
//     auto request = HttpClient::get(address);
//     PAGE_ASSERT_TRUE(co_await PageTask::until([&] { return request->done(); }, 5.0));
//     EXPECT_TRUE(request->response().ok);
//   }
//
// The page runs the bodies that --gtest_filter selects one after another, from its event loop
// and before RUN_ALL_TESTS (runThen), and keeps aside what each reports. When GoogleTest then
// runs the test of that name, the test reports the same, at the lines it came from. A body
// that has not ended within 30 s fails and is ended (its locals destroyed).

#include <gtest/gtest.h>

#include "web/backend/PageTask.hpp"

class PageTests {
 public:
  using Body = PageTask (*)();
  // Registers a body under "Suite.Name" (at static initialisation, by PAGE_TEST).
  static bool add(const char* name, Body body);
  // Runs the selected bodies, then calls `then`, all from the page's event loop; returns at
  // once.
  static void runThen(void (*then)());
  // Reports in the running test what the body of `name` reported.
  static void replay(const char* name);
  // Whether --gtest_filter selects "Suite.Name" (GoogleTest's patterns: *, ?, ':' between
  // patterns, '-' before the ones left out).
  static bool selected(const std::string& filter, const std::string& name);
};

#define PAGE_TEST(suite, name)                                     \
  PageTask suite##_##name##_PageBody();                            \
  [[maybe_unused]] static const bool suite##_##name##_PageAdded =  \
      PageTests::add(#suite "." #name, suite##_##name##_PageBody); \
  TEST(suite, name) { PageTests::replay(#suite "." #name); }       \
  PageTask suite##_##name##_PageBody()
