/*
 * Checks scene switching through the manager reached by SceneManager::get() once a Runtime exists.
 * Scenes are registered as build functions; a load requested with loadScene or loadSceneAsync
 * waits for the frame that rt.step(1) runs, whereas loadSceneNow acts at once. Results are read
 * from names found, destroy counts and a log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"

using namespace engine;

namespace {

class Marker : public Component {
 public:
  // Static, so the count outlives any one runtime and has to be zeroed before the load being
  // measured.
  static inline int destroyed = 0;

 protected:
  void onDestroy() override { ++destroyed; }
};

TEST(SceneManager, LoadKeepsSurvivorsAndNotifiesAfterTheBuild) {
  Runtime rt;
  auto& sm = SceneManager::get();
  std::vector<std::string> log;
  sm.registerScene("A", [&] {
    log.push_back("build A");
    GameObject::create("a1")->addComponent<Marker>();
    GameObject::create("a2")->addComponent<Marker>();
  });
  sm.registerScene("B", [&] {
    log.push_back("build B");
    GameObject::create("b1");
  });
  sm.sceneLoaded.add(&log, "loaded", [&](const std::string& n) {
    // The root count is taken during the notification, so it shows whether the build and the
    // removal of old objects came first.
    log.push_back("loaded " + n + " objects=" + std::to_string(sm.rootObjects().size()));
  });
  sm.loadSceneNow("A");
  auto* keeper = GameObject::create("sound");
  auto* keeperChild = GameObject::create("child");
  keeperChild->transform().setParent(&keeper->transform());
  sm.dontDestroyOnLoad(keeperChild);  // marks its root

  Marker::destroyed = 0;
  sm.loadScene("B");
  EXPECT_EQ(sm.findByName("a1")->name(), "a1");  // nothing happens before the end of the frame
  rt.step(1);
  EXPECT_EQ(Marker::destroyed, 2);
  EXPECT_EQ(sm.findByName("a1"), nullptr);
  EXPECT_NE(sm.findByName("sound"), nullptr);
  EXPECT_NE(sm.findByName("child"), nullptr);
  EXPECT_NE(sm.findByName("b1"), nullptr);
  EXPECT_EQ(sm.activeSceneName(), "B");
  // Two roots each time: a1 and a2 for A, then sound and b1 for B. The child hangs under sound and
  // is not counted.
  EXPECT_EQ(log, (std::vector<std::string>{"build A", "loaded A objects=2", "build B", "loaded B objects=2"}));
}

TEST(SceneManager, AsyncLoadCompletesAtTheEndOfTheFrame) {
  Runtime rt;
  auto& sm = SceneManager::get();
  sm.registerScene("menu", [] { GameObject::create("menu"); });
  auto op = sm.loadSceneAsync("menu");
  EXPECT_FALSE(op->isDone());
  EXPECT_LT(op->progress(), 1.0f);
  rt.step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(sm.findByName("menu"), nullptr);
}

TEST(SceneManager, UnknownSceneIsLoggedAndIgnored) {
  Runtime rt;
  LogCapture log;
  // Shows that a failed load leaves the current objects in place.
  GameObject::create("stays");
  SceneManager::get().loadScene("Nowhere");
  rt.step(1);
  EXPECT_TRUE(log.contains("no scene named \"Nowhere\""));
  EXPECT_NE(SceneManager::get().findByName("stays"), nullptr);
}

}  // namespace
