// The layout editing helpers: their rules in the tools' edit mode, and nothing in play.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/puzzle/BoardScaleHelper.hpp"
#include "game/puzzle/FixedScale.hpp"
#include "game/puzzle/FixedScale_Y.hpp"
#include "game/puzzle/FixedScale_Y_X.hpp"
#include "game/puzzle/FixedScale_Y_Z.hpp"
#include "game/puzzle/PuzzleWorld.hpp"
#include "game/puzzle/StartPositionHelper.hpp"
#include "game/puzzle/WallPositionHelper.hpp"
#include "support/CaseName.hpp"

using namespace game;

namespace {

// The scale is set after the parent, so it is the local scale that ends up with the given value,
// whatever the parent's scale is.
engine::GameObject* object(const char* name, glm::vec3 scale = glm::vec3(1.0f), engine::GameObject* parent = nullptr) {
  auto* o = engine::GameObject::create(name);
  if (parent) o->transform().setParent(&parent->transform(), false);
  o->transform().setLocalScale(scale);
  return o;
}

// Compares by distance with a small tolerance, since quotients such as 1 / 5 have no exact float
// value.
void expectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// One helper set up on a small scene; the rule checked on its object.
struct HelperCase {
  const char* what;
  // Builds the scene and returns the object whose transform the rule changes.
  std::function<engine::GameObject*()> build;
  bool checkPosition;  // else the scale
  // The value expected in play, which is what the build function left on the object.
  glm::vec3 before;
  glm::vec3 edited;
};

std::vector<HelperCase> helperCases() {
  return {
      {"board scale is floored on x and z",
       [] {
         // 4.7 and 3.2 drop to 4 and 3; the y scale is not touched.
         auto* board = object("Board", {4.7f, 1.0f, 3.2f});
         board->addComponent<BoardScaleHelper>();
         return board;
       },
       false,
       {4.7f, 1.0f, 3.2f},
       {4, 1, 3}},
      {"environment follows the board",
       [] {
         // The environment moves by minus half the board, here -4 / 2 and -6 / 2, which puts its
         // origin at the corner of a board centred on its parent.
         auto* board = object("Board", {4, 1, 6});
         auto* env = object("Environment");
         env->addComponent<StartPositionHelper>()->board = board;
         return env;
       },
       true,
       {0, 0, 0},
       {-2, 0, -3}},
      {"wall position follows the board",
       [] {
         auto* board = object("Board", {5, 1, 3});
         auto* o = object("Wall");
         // Starts well away from the result, so a rule that did not run cannot pass. The rule
         // gives half the board, 5 / 2 and 3 / 2, and sets y to 0.
         o->transform().setLocalPosition({7, 7, 7});
         o->addComponent<WallPositionHelper>()->board = board;
         return o;
       },
       true,
       {7, 7, 7},
       {2.5f, 0, 1.5f}},
      {"wall position without snapping stays",
       [] {
         auto* board = object("Board", {5, 1, 3});
         auto* o = object("Wall");
         o->transform().setLocalPosition({7, 7, 7});
         auto* h = o->addComponent<WallPositionHelper>();
         h->board = board;
         // The flag turns the rule off although the reference is set.
         h->positionSnaping = false;
         return o;
       },
       true,
       {7, 7, 7},
       {7, 7, 7}},
      {"fixed scale cancels the parent",
       [] {
         // Each axis becomes the fixed scale over the parent's, 1 / 4, 1 / 1 and 1 / 5, so the
         // object keeps its size under a stretched parent.
         auto* parent = object("Parent", {4, 1, 5});
         auto* o = object("Deco", glm::vec3(3.0f), parent);
         o->addComponent<FixedScale>()->parent = parent;
         return o;
       },
       false,
       glm::vec3(3.0f),
       {0.25f, 1, 0.2f}},
      {"fixed scale y copies x and z",
       [] {
         // Only y is divided, 0.5 / 2 = 0.25; x and z take the parent's 4 and 5 as they are.
         auto* parent = object("Parent", {4, 2, 5});
         auto* o = object("Deco", glm::vec3(3.0f), parent);
         auto* h = o->addComponent<FixedScale_Y>();
         h->parent = parent;
         h->FixeScale = 0.5f;
         return o;
       },
       false,
       glm::vec3(3.0f),
       {4, 0.25f, 5}},
      {"fixed scale y x takes z from the second reference",
       [] {
         // x and y are divided by the first reference, 1 / 4 and 1 / 2, while z is copied from the
         // second, 9.
         auto* a = object("A", {4, 2, 5});
         auto* b = object("B", {7, 8, 9});
         auto* o = object("Deco", glm::vec3(3.0f), a);
         auto* h = o->addComponent<FixedScale_Y_X>();
         h->parent_X_Y = a;
         h->parent_Z = b;
         return o;
       },
       false,
       glm::vec3(3.0f),
       {0.25f, 0.5f, 9}},
      {"fixed scale y z takes x from the second reference",
       [] {
         // y and z are divided by the first reference, 2 / 2 and 2 / 5, while x is copied from the
         // second, 7.
         auto* a = object("A", {4, 2, 5});
         auto* b = object("B", {7, 8, 9});
         auto* o = object("Deco", glm::vec3(3.0f), a);
         auto* h = o->addComponent<FixedScale_Y_Z>();
         h->parent = a;
         h->parent2 = b;
         h->FixeScale = 2.0f;
         return o;
       },
       false,
       glm::vec3(3.0f),
       {7, 1, 0.4f}},
      {"a flattened reference axis keeps its value",
       [] {
         // A reference scale of 0 cannot be divided by, so y stays at 3 while x and z become 1.
         auto* env = object("Environment", {1, 0, 1});
         auto* o = object("Deco", glm::vec3(3.0f), env);
         o->addComponent<FixedScale>()->parent = env;
         return o;
       },
       false,
       glm::vec3(3.0f),
       {1, 3, 1}},
  };
}

class LayoutHelpers : public ::testing::TestWithParam<HelperCase> {};

glm::vec3 value(engine::GameObject* o, bool position) {
  return position ? o->transform().localPosition() : o->transform().localScale();
}

// Each mode has its own block, so the first Runtime is gone before the second one starts.
TEST_P(LayoutHelpers, RuleHoldsInEditModeOnly) {
  const HelperCase& c = GetParam();
  engine::LogCapture log;
  {
    engine::Runtime play;
    engine::GameObject* o = c.build();
    play.step(3);
    expectNear(value(o, c.checkPosition), c.before, std::string(c.what) + " (play)");
  }
  {
    engine::Runtime edit(engine::RuntimeOptions{.editMode = true});
    engine::GameObject* o = c.build();
    edit.step(1);
    expectNear(value(o, c.checkPosition), c.edited, std::string(c.what) + " (edit)");
    // The rule runs again on its own result, so it has to be repeatable: a second pass must not
    // shift or shrink the object further.
    edit.step(2);
    expectNear(value(o, c.checkPosition), c.edited, std::string(c.what) + " (edit, again)");
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, LayoutHelpers, ::testing::ValuesIn(helperCases()), testsupport::CaseNameOfWhat());

TEST(StartPositionHelperRule, ChildrenSnapToWholeCellsAndKeepTheirHeight) {
  // This Runtime is not in edit mode, so the snapping below comes from the direct call and not
  // from a frame.
  engine::Runtime rt;
  auto* board = object("Board", {4, 1, 5});
  auto* env = object("Environment");
  auto* helper = env->addComponent<StartPositionHelper>();
  helper->board = board;
  auto* a = object("Window", glm::vec3(1.0f), env);
  // Cells are found by flooring, not by cutting off the fraction: 2.6 becomes 2, but -0.2 becomes
  // -1 and the door's -1.5 becomes -2. The y value of 0.3 is kept.
  a->transform().setLocalPosition({2.6f, 0.3f, -0.2f});
  auto* b = object("Door", glm::vec3(1.0f), env);
  b->transform().setLocalPosition({-1.5f, 0.0f, 3.0f});
  auto* grandchild = object("Frame", glm::vec3(1.0f), a);
  grandchild->transform().setLocalPosition({0.4f, 0.1f, 0.4f});

  helper->applyEditRule();  // what the content tool's normaliser calls
  expectNear(a->transform().localPosition(), {2, 0.3f, -1}, "window");
  expectNear(b->transform().localPosition(), {-2, 0, 3}, "door");
  expectNear(grandchild->transform().localPosition(), {0.4f, 0.1f, 0.4f}, "only direct children snap");
  expectNear(env->transform().localPosition(), {-2, 0, -2.5f}, "environment");
}

TEST(LayoutHelperFaults, AMissingReferenceIsReportedOnceAndChangesNothing) {
  engine::LogCapture log;
  engine::Runtime edit(engine::RuntimeOptions{.editMode = true});
  auto* o = object("Deco", glm::vec3(3.0f));
  // One of the two references is left unset. That stops the whole rule, so x and y keep their
  // value too although their reference exists, and five frames produce a single message.
  o->addComponent<FixedScale_Y_X>()->parent_X_Y = object("A", {2, 2, 2});
  edit.step(5);
  expectNear(o->transform().localScale(), glm::vec3(3.0f), "unchanged");
  EXPECT_EQ(log.count("FixedScale_Y_X on \"Deco\" has no reference object"), 1u);
}

}  // namespace
