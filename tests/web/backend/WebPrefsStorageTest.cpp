// The preference store over the page's local storage: the same contract as on the desktop.

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/web/WebPrefsStorage.hpp"

using namespace engine;

namespace {

constexpr const char* key = "coatwork.test.prefs";

// clang-format off
EM_JS(void, setItem, (const char* k, const char* v), { localStorage.setItem(UTF8ToString(k), UTF8ToString(v)); });
EM_JS(char*, getItem, (const char* k), {
  const v = localStorage.getItem(UTF8ToString(k));
  return v === null ? 0 : allocateUTF8(v);
});
EM_JS(int, keysStartingWith, (const char* prefix), {
  const p = UTF8ToString(prefix);
  let n = 0;
  for (let i = 0; i < localStorage.length; ++i) if (localStorage.key(i).startsWith(p)) ++n;
  return n;
});
EM_JS(void, clearStorage, (), { localStorage.clear(); });
// Local storage that refuses every write, as a browser over its quota does, until allowed again.
EM_JS(void, refuseWrites, (int refuse), {
  if (!Storage.prototype.coatworkSetItem) Storage.prototype.coatworkSetItem = Storage.prototype.setItem;
  Storage.prototype.setItem = refuse ? function() { throw new DOMException("the quota is exceeded", "QuotaExceededError"); }
                                     : Storage.prototype.coatworkSetItem;
});
// clang-format on

std::string item(const char* k) {
  char* v = getItem(k);
  std::string s = v ? v : "<none>";
  free(v);
  return s;
}

class WebPrefs : public testing::Test {
 protected:
  void SetUp() override { clearStorage(); }
  void TearDown() override {
    refuseWrites(0);
    Prefs::close();
    clearStorage();
  }
  static void open() { Prefs::open(std::make_unique<WebPrefsStorage>(key)); }
};

TEST_F(WebPrefs, ValuesSurviveAReopenWithTheirTypes) {
  open();
  EXPECT_EQ(Prefs::getInt("level", 1), 1);
  Prefs::setInt("level", 7);
  Prefs::setFloat("volume", 0.25f);
  Prefs::setString("wall_1", "Walls/4x5/7");
  Prefs::setString("note", "caf\xc3\xa9 \"quoted\"\n");
  Prefs::deleteKey("nothing");
  Prefs::close();
  // What a reload finds: the page's storage holds the document, and a new store reads it.
  EXPECT_NE(item(key).find("\"level\":{\"i\":7}"), std::string::npos) << item(key);
  open();
  EXPECT_EQ(Prefs::getInt("level", 1), 7);
  EXPECT_FLOAT_EQ(Prefs::getFloat("volume", 1.0f), 0.25f);
  EXPECT_EQ(Prefs::getString("wall_1"), "Walls/4x5/7");
  EXPECT_EQ(Prefs::getString("note"), "caf\xc3\xa9 \"quoted\"\n");
  EXPECT_EQ(Prefs::getString("level", "none"), "none");  // another type gives the default
  Prefs::deleteKey("wall_1");
  Prefs::close();
  open();
  EXPECT_FALSE(Prefs::hasKey("wall_1"));
  EXPECT_TRUE(Prefs::hasKey("level"));
}

TEST_F(WebPrefs, ABatchIsOneWrite) {
  open();
  Prefs::setInt("level", 4);
  int rows = 0;
  Prefs::setRowWrittenHookForTests([&](const std::string&) {
    ++rows;
    // Inside the commit nothing of the batch has reached the page's storage yet.
    EXPECT_EQ(item(key).find("wall_"), std::string::npos);
  });
  Prefs::batch([] {
    Prefs::setString("wall_1", "Walls/4x5/1");
    Prefs::setString("wall_2", "Walls/4x5/2");
    Prefs::setInt("level", 5);
  });
  Prefs::setRowWrittenHookForTests(nullptr);
  EXPECT_EQ(rows, 3);
  Prefs::close();
  open();
  EXPECT_EQ(Prefs::getString("wall_2"), "Walls/4x5/2");
  EXPECT_EQ(Prefs::getInt("level"), 5);
}

// Text that is not the store's document is damaged: moved aside, the store starts empty, with
// log lines saying so; a document with a kind it does not know keeps everything else.
TEST_F(WebPrefs, ADamagedDocumentIsMovedAsideAndAnEmptyStoreTakesOver) {
  struct Case {
    const char* text;
    bool damaged;
  };
  for (const Case& c : {Case{"not json at all {", true}, Case{"[1, 2, 3]", true}, Case{"{\"level\": 3}", true},
                        Case{"{\"level\": {\"i\": \"three\"}}", true}, Case{"{\"level\": {\"i\": 3, \"f\": 2}}", true},
                        Case{"{\"level\": {\"i\": 99999999999}}", true},
                        Case{"{\"level\": {\"i\": 3}, \"future\": {\"blob\": [1]}}", false}}) {
    SCOPED_TRACE(c.text);
    clearStorage();
    setItem(key, c.text);
    LogCapture log;
    open();
    if (c.damaged) {
      EXPECT_EQ(log.count("is damaged"), 1u) << testing::PrintToString(log.lines());
      EXPECT_EQ(log.count("moved the damaged store local storage \"coatwork.test.prefs\" to local storage "
                          "\"coatwork.test.prefs.damaged-"),
                1u)
          << testing::PrintToString(log.lines());
      EXPECT_EQ(keysStartingWith("coatwork.test.prefs.damaged-"), 1);
      EXPECT_EQ(Prefs::getInt("level", 1), 1);
      Prefs::setInt("level", 2);
      Prefs::close();
      open();
      EXPECT_EQ(Prefs::getInt("level", 1), 2);
    } else {
      EXPECT_FALSE(log.contains("damaged"));
      EXPECT_EQ(Prefs::getInt("level", 1), 3);
      EXPECT_FALSE(Prefs::hasKey("future"));
    }
    Prefs::close();
  }
}

// Storage that refuses writes (over its quota): the values stay in memory, one log line says
// so, and the next change after the storage takes writes again writes everything.
TEST_F(WebPrefs, RefusedWritesKeepTheValuesAndAreWrittenLater) {
  open();
  Prefs::setInt("level", 3);
  refuseWrites(1);
  {
    LogCapture log;
    Prefs::setInt("level", 4);
    Prefs::setString("wall_1", "Walls/5x6/2");
    EXPECT_EQ(log.count("cannot write the store"), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("QuotaExceededError"));
  }
  EXPECT_EQ(Prefs::getInt("level"), 4);
  EXPECT_TRUE(Prefs::hasUnwrittenChanges());
  EXPECT_NE(item(key).find("\"level\":{\"i\":3}"), std::string::npos);
  refuseWrites(0);
  {
    LogCapture log;
    Prefs::setInt("moves", 1);
    EXPECT_TRUE(log.contains("takes writes again; nothing was lost"));
  }
  EXPECT_FALSE(Prefs::hasUnwrittenChanges());
  Prefs::close();
  open();
  EXPECT_EQ(Prefs::getInt("level"), 4);
  EXPECT_EQ(Prefs::getString("wall_1"), "Walls/5x6/2");
}

TEST(WebPrefsDocument, WritesAndReadsEachKind) {
  const PrefValues values{{"a", 1}, {"b", 0.5f}, {"c", std::string("x")}};
  EXPECT_EQ(WebPrefsStorage::toDocument(values), "{\"a\":{\"i\":1},\"b\":{\"f\":0.5},\"c\":{\"s\":\"x\"}}");
  std::string why;
  const auto back = WebPrefsStorage::fromDocument(WebPrefsStorage::toDocument(values), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, values);
}

}  // namespace
