// The component lifecycle as the engine contract states it, checked as event logs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"

using namespace engine;

namespace {

// Shared by every Probe and every test in this file, so it may still hold an earlier test's
// entries. A test that reads it clears it first.
std::vector<std::string> events;

// Logs each callback as its id, a dot and the callback's name, so one list shows the order across
// several components and objects.
class Probe : public Component {
 public:
  explicit Probe(std::string i = "p") : id(std::move(i)) {}
  std::string id;
  std::function<void()> onUpdate;

 protected:
  void awake() override { events.push_back(id + ".awake"); }
  void onEnable() override { events.push_back(id + ".enable"); }
  void start() override { events.push_back(id + ".start"); }
  void update() override {
    // Logged before the hook runs, so whatever the hook causes stands after this update in the
    // list.
    events.push_back(id + ".update");
    if (onUpdate) onUpdate();
  }
  void onDisable() override { events.push_back(id + ".disable"); }
  void onDestroy() override { events.push_back(id + ".destroy"); }
};

// Overrides no callback. It serves where a component must merely exist, or must cost nothing per
// frame.
class Quiet : public Component {};

Probe* probe(GameObject* o, const std::string& id) { return o->addComponent<Probe>(id); }

using Steps = std::vector<std::string>;

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Drives the frames itself, because the cases differ in what they do between steps.
  std::function<void(Runtime&)> script;
  Steps expected;
};

class Lifecycle : public ::testing::TestWithParam<Case> {};

TEST_P(Lifecycle, CallbacksInOrder) {
  Runtime rt;
  events.clear();
  GetParam().script(rt);
  // Compared while the Runtime is still alive, so nothing its destruction may log can reach the
  // expected list.
  EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(
        Case{"AddToActiveObject",
             [](Runtime& rt) {
               probe(GameObject::create("a"), "a");
               // Start comes once, ahead of the first update; the second frame adds only an
               // update.
               rt.step(2);
             },
             {"a.awake", "a.enable", "a.start", "a.update", "a.update"}},
        Case{"AddToInactiveWaitsForActivation",
             [](Runtime& rt) {
               auto* o = GameObject::create("a");
               o->setActive(false);
               o->addComponent<Probe>("a");
               // A whole frame passes with the object off and logs nothing: even awake waits for
               // the activation.
               rt.step(1);
               // Entries that begin with "--" come from the script and fix the moment of its
               // action among the callbacks.
               events.push_back("-- activate");
               o->setActive(true);
               rt.step(1);
             },
             {"-- activate", "a.awake", "a.enable", "a.start", "a.update"}},
        Case{"DeactivateAndReactivate",
             [](Runtime& rt) {
               auto* o = GameObject::create("a");
               probe(o, "a");
               rt.step(1);
               o->setActive(false);
               rt.step(1);
               // Only enable is logged this time: awake and start come once in a component's life.
               o->setActive(true);
               rt.step(1);
             },
             {"a.awake", "a.enable", "a.start", "a.update", "a.disable", "a.enable", "a.update"}},
        Case{"DestroyIsDeferredToTheEndOfTheFrame",
             [](Runtime& rt) {
               auto* o = GameObject::create("a");
               auto* p = probe(o, "a");
               rt.step(1);
               // Captures the script's locals by reference, which holds because every step that
               // runs the hook happens before the script returns.
               p->onUpdate = [&] {
                 destroy(o);
                 events.push_back("-- destroy requested");
               };
               rt.step(1);
               rt.step(1);
             },
             {"a.awake", "a.enable", "a.start", "a.update", "a.update", "-- destroy requested", "a.disable",
              "a.destroy"}},
        Case{"ReparentUnderInactiveParent",
             [](Runtime& rt) {
               auto* parent = GameObject::create("parent");
               parent->setActive(false);
               auto* child = GameObject::create("child");
               probe(child, "c");
               rt.step(1);
               // The child's own active flag stays on. The inactive parent alone disables it, and
               // switching the parent on enables it again without a second awake or start.
               child->transform().setParent(&parent->transform());
               rt.step(1);
               events.push_back("-- parent on");
               parent->setActive(true);
               rt.step(1);
             },
             {"c.awake", "c.enable", "c.start", "c.update", "c.disable", "-- parent on", "c.enable", "c.update"}},
        Case{"ObjectsCreatedDuringUpdateStartNextFrame",
             [](Runtime& rt) {
               auto* o = GameObject::create("a");
               auto* p = probe(o, "a");
               bool once = true;
               // The flag is copied into the closure, and mutable lets the first call clear that
               // copy for later frames. Without it, each update of "a" would create another "b".
               p->onUpdate = [&, once]() mutable {
                 if (!once) return;
                 once = false;
                 auto* n = GameObject::create("b");
                 n->addComponent<Probe>("b");
               };
               rt.step(2);
             },
             {"a.awake", "a.enable", "a.start", "a.update", "b.awake", "b.enable", "b.start", "a.update", "b.update"}},
        Case{"DestroyDuringUpdateOfAnotherStillEndsTheFrame",
             [](Runtime& rt) {
               auto* a = GameObject::create("a");
               auto* b = GameObject::create("b");
               auto* pa = probe(a, "a");
               probe(b, "b");
               rt.step(1);
               // In the second frame "a" updates first and destroys "b", which then gets no update
               // in that frame, only disable and destroy. The third frame shows "a" running on
               // alone.
               pa->onUpdate = [&] {
                 if (b) destroy(b);
                 b = nullptr;  // gone at the end of the frame: never touch it again
               };
               rt.step(1);
               rt.step(1);
             },
             {"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start", "a.update", "b.update", "a.update",
              "b.disable", "b.destroy", "a.update"}},
        Case{"DisabledComponentAwakesButNeverStarts",
             [](Runtime& rt) {
               auto* o = GameObject::create("a");
               o->setActive(false);
               auto* p = o->addComponent<Probe>("a");
               // Done while the object is still inactive, so that activation finds the component
               // already off: it awakes but gets no enable or start, and later no disable before
               // its destroy.
               p->setEnabled(false);
               o->setActive(true);
               rt.step(2);
               destroy(o);
               rt.step(1);
             },
             {"a.awake", "a.destroy"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LifecycleCost, ComponentsWithoutUpdateAreNotInTheFrameList) {
  Runtime rt;
  auto* o = GameObject::create("a");
  for (int i = 0; i < 100; ++i) o->addComponent<Quiet>();
  o->addComponent<Probe>();
  rt.step(1);
  // Only the Probe counts. The hundred Quiet components would make this 101 if they were listed
  // too.
  EXPECT_EQ(SceneManager::get().updatableCount(), 1u);
}

TEST(Lookup, ChildrenByNameTagsAndType) {
  Runtime rt;
  auto* root = GameObject::create("House");
  auto* wall = GameObject::create("Wall");
  auto* env = GameObject::create("Environment");
  wall->transform().setParent(&root->transform());
  env->transform().setParent(&wall->transform());
  env->setTag("PainterStartPos");
  env->addComponent<Quiet>();
  // A path is followed from the object's direct children, one name per slash. That is why the bare
  // name of a grandchild finds nothing below.
  EXPECT_EQ(root->find("Wall/Environment"), env);
  EXPECT_EQ(root->find("Environment"), nullptr);
  EXPECT_EQ(wall->find("Environment"), env);
  EXPECT_EQ(SceneManager::get().findWithTag("PainterStartPos"), env);
  EXPECT_NE(findObjectOfType<Quiet>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Quiet>(), env->getComponent<Quiet>());
  // Switching off the parent hides the component beneath it from the plain type search; passing
  // true includes inactive objects.
  wall->setActive(false);
  EXPECT_EQ(findObjectOfType<Quiet>(), nullptr);
  EXPECT_NE(findObjectOfType<Quiet>(true), nullptr);
}

TEST(Refs, ReadEmptyOnceTheTargetIsDestroyed) {
  Runtime rt;
  auto* o = GameObject::create("a");
  Ref<GameObject> ref(o);
  Ref<Quiet> comp(o->addComponent<Quiet>());
  // Only queues the object, so both references stay filled until the next frame has run its
  // destroys.
  destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  rt.step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref.get(), nullptr);
}

// A component that looks up a sibling during its object's teardown and adds it when missing
// (as a layout lookup does): the new ones go down with the object, with their whole lifecycle,
// and never run after it. Sixteen of them make the object's list grow under the teardown.
class AddsWhenDisabled : public Component {
 protected:
  void onDisable() override {
    // The "late" prefix is what the test below counts by.
    for (int i = 0; i < 16; ++i) gameObject().addComponent<Probe>("late" + std::to_string(i));
  }
};

TEST(Teardown, ComponentsAddedWhileAnObjectIsDestroyedGoDownWithIt) {
  Runtime rt;
  auto* o = GameObject::create("a");
  o->addComponent<AddsWhenDisabled>();
  probe(o, "p");
  rt.step(1);
  // Drops the events of the first frame, in which "p" did update, so that the count of updates
  // covers only the time after the destroy.
  events.clear();
  destroy(o);
  // The second frame gives any late component that survived the teardown a chance to update and be
  // counted.
  rt.step(2);
  int destroyed = 0, updated = 0;
  for (const auto& e : events) {
    if (e.starts_with("late") && e.ends_with(".destroy")) ++destroyed;
    if (e.ends_with(".update")) ++updated;
  }
  EXPECT_EQ(destroyed, 16) << "every component added during the teardown was destroyed with it";
  EXPECT_EQ(updated, 0) << "nothing of the destroyed object ran after it";
  EXPECT_NE(std::find(events.begin(), events.end(), "p.destroy"), events.end());
}

TEST(Invoke, CallsTheNamedOperationLaterUnlessDestroyed) {
  Runtime rt;
  auto* o = GameObject::create("a");
  auto* q = o->addComponent<Quiet>();
  int calls = 0;
  q->defineOperation("destroyMe", [&] { ++calls; });
  q->invoke("destroyMe", 0.5f);
  rt.step(29);  // 0.483 s
  EXPECT_EQ(calls, 0);
  // Frame 31 is at 0.517 s. Going one frame past the due time of 0.5 s keeps the check clear of
  // rounding in the summed frame times.
  rt.step(2);
  EXPECT_EQ(calls, 1);
  // Due in 0.1 s, but the object is gone after the next frame, so the pending call is dropped and
  // the count stays at one. After that, q must not be used.
  q->invoke("destroyMe", 0.1f);
  destroy(o);
  rt.runFor(0.5);
  EXPECT_EQ(calls, 1);
}

}  // namespace
