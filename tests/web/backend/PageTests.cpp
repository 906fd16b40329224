/*
 * Drives the registered coroutine bodies from a browser timer and stores their results for
 * GoogleTest to report later. Registration fills one list; a single shared record then tracks the
 * current body, its position in the list and the reporter catching its failures. Each timer turn
 * advances that body, moves on to the next selected one when it ends, and either sets the timer
 * again or calls the final callback. Replay reads the stored results, so it has to come after that
 * callback.
 */
#include "web/backend/PageTests.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <gtest/gtest-spi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double limitSeconds = 30.0;

struct Entry {
  std::string name;
  PageTests::Body body = nullptr;
  bool ran = false;
  std::vector<testing::TestPartResult> reported;
};

// A function-local static, so the list exists for the first registration whatever order the source
// files are initialised in.
std::vector<Entry>& entries() {
  static std::vector<Entry> all;
  return all;
}

// The body running now, and where what it reports goes meanwhile.
struct Running {
  std::size_t next = 0;  // the next entry to look at
  Entry* entry = nullptr;
  PageTask task;
  double started = 0.0;
  std::unique_ptr<testing::TestPartResultArray> reported;
  std::unique_ptr<testing::ScopedFakeTestPartResultReporter> reporter;
  void (*then)() = nullptr;
};

Running& running() {
  static Running r;
  return r;
}

void finish(Running& r) {
  // Rethrown while the fake reporter is still installed, so the failure lands in this body's
  // results.
  if (const std::exception_ptr error = r.task.error()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the body threw: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "the body threw";
    }
  }
  r.task = PageTask();  // a body that ran out of time ends here, still reporting into its own
  r.reporter.reset();
  for (int i = 0; i < r.reported->size(); ++i) r.entry->reported.push_back(r.reported->GetTestPartResult(i));
  r.entry->ran = true;
  std::printf("[   PAGE   ] %s (%.0f ms on the page)\n", r.entry->name.c_str(), emscripten_get_now() - r.started);
  r.entry = nullptr;
}

void turn(void*) {
  Running& r = running();
  const double now = emscripten_get_now();
  if (r.entry) {
    const bool ended = r.task.turn(now);
    // Checked only between turns: a body that never suspends cannot be cut off. The failure is
    // added before finish() so that it is recorded with the body's own.
    if (!ended && now - r.started > limitSeconds * 1000.0)
      ADD_FAILURE() << "the body did not end within " << limitSeconds << " s";
    if (ended || now - r.started > limitSeconds * 1000.0) finish(r);
  }
  const std::string filter = GTEST_FLAG_GET(filter);
  // Bodies that end on their first turn are finished here one after another, without going back to
  // the browser in between.
  while (!r.entry && r.next < entries().size()) {
    Entry& e = entries()[r.next++];
    if (!PageTests::selected(filter, e.name)) continue;
    r.entry = &e;
    r.reported = std::make_unique<testing::TestPartResultArray>();
    r.reporter = std::make_unique<testing::ScopedFakeTestPartResultReporter>(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, r.reported.get());
    r.task = e.body();
    r.started = now;
    // Up to its first wait now; a body that never waits ends here.
    if (r.task.turn(now)) finish(r);
  }
  if (r.entry) {
    // Returning to the browser between turns is what lets fetches and timers progress.
    emscripten_set_timeout(turn, 4.0, nullptr);
  } else {
    r.then();
  }
}

bool globMatches(const char* pattern, const char* end, const char* name) {
  if (pattern == end) return *name == '\0';
  // A star either matches nothing more or swallows one character and is tried again.
  if (*pattern == '*') return globMatches(pattern + 1, end, name) || (*name && globMatches(pattern, end, name + 1));
  if (*name == '\0') return false;
  return (*pattern == '?' || *pattern == *name) && globMatches(pattern + 1, end, name + 1);
}

bool anyMatches(const std::string& patterns, const std::string& name) {
  std::size_t from = 0;
  while (true) {
    const std::size_t colon = patterns.find(':', from);
    const std::size_t to = colon == std::string::npos ? patterns.size() : colon;
    if (globMatches(patterns.data() + from, patterns.data() + to, name.c_str())) return true;
    if (colon == std::string::npos) return false;
    from = colon + 1;
  }
}

}  // namespace

bool PageTests::add(const char* name, Body body) {
  Entry e;
  e.name = name;
  e.body = body;
  entries().push_back(std::move(e));
  return true;
}

void PageTests::runThen(void (*then)()) {
  running().then = then;
  emscripten_set_timeout(turn, 0.0, nullptr);
}

void PageTests::replay(const char* name) {
  for (const Entry& e : entries()) {
    if (e.name != name) continue;
    if (!e.ran) ADD_FAILURE() << "its steps on the page did not run";
    // Each temporary helper, when assigned a message, reports one stored result at its original
    // file and line.
    for (const testing::TestPartResult& r : e.reported)
      testing::internal::AssertHelper(r.type(), r.file_name(), r.line_number(), r.message()) = testing::Message();
    return;
  }
  ADD_FAILURE() << name << " has no steps on the page";
}

bool PageTests::selected(const std::string& filter, const std::string& name) {
  const std::size_t dash = filter.find('-');
  if (dash == std::string::npos) return anyMatches(filter, name);
  const std::string positive = filter.substr(0, dash);
  // With "-A.b:A.c" the positive part is empty and becomes "*", so all names but those two are
  // selected.
  return anyMatches(positive.empty() ? "*" : positive, name) && !anyMatches(filter.substr(dash + 1), name);
}
