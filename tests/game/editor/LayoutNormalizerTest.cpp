// The walls normaliser applies every kind of layout editing helper, named in a template by
// its registered type and fields, without edit mode, depth first and in component order.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "game/editor/LayoutNormalizer.hpp"
#include "game/scenes/GameComponents.hpp"

namespace {

// One object of each helper kind, each set off its rule. Board comes first, so what reads
// its scale (the Environment, Frame, the z of YX and the x of YZ) sees it already whole.
constexpr const char* everyHelperKind = R"({
  "name": "Wall",
  "children": [
    {"name": "Board", "scale": [4.7, 1, 3.2], "components": [{"type": "BoardScaleHelper"}]},
    {"name": "Environment", "position": [9, 9, 9],
     "components": [{"type": "StartPositionHelper", "board": "Board"}],
     "children": [{"name": "Window", "position": [1.6, 0.5, 2.2]}]},
    {"name": "Frame", "position": [7, 7, 7],
     "components": [{"type": "WallPositionHelper", "board": "Board", "positionSnaping": true}]},
    {"name": "Deco", "scale": [4, 2, 5], "children": [
      {"name": "Whole", "scale": [3, 3, 3], "components": [{"type": "FixedScale", "FixeScale": 1, "parent": "Deco"}]},
      {"name": "Y", "scale": [3, 3, 3], "components": [{"type": "FixedScale_Y", "FixeScale": 0.5, "parent": "Deco"}]},
      {"name": "YX", "scale": [3, 3, 3],
       "components": [{"type": "FixedScale_Y_X", "FixeScale": 1, "parent_X_Y": "Deco", "parent_Z": "Board"}]},
      {"name": "YZ", "scale": [3, 3, 3],
       "components": [{"type": "FixedScale_Y_Z", "FixeScale": 2, "parent": "Deco", "parent2": "Board"}]}
    ]}
  ]
})";

// Two helpers on one object whose result depends on their order: FixedScale makes the
// scale 1.25 / 0.5 = 2.5, then BoardScaleHelper floors x and z. The other way round the
// floor would come first and be undone.
constexpr const char* twoHelpersOnOneObject = R"({
  "name": "Wall",
  "children": [
    {"name": "Half", "scale": [0.5, 0.5, 0.5]},
    {"name": "Both", "components": [
      {"type": "FixedScale", "FixeScale": 1.25, "parent": "Half"},
      {"type": "BoardScaleHelper"}
    ]}
  ]
})";

class LayoutNormalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerGameComponents();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
  }
  void TearDown() override { runtime_.reset(); }

  static std::unique_ptr<engine::Prefab> parse(const char* text) {
    std::string error;
    auto prefab = engine::Prefab::fromText("Walls/test", text, error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
  }

  // The normal form of `text`, read back as an instance to look at.
  engine::GameObject* normalised(const char* text) {
    const auto prefab = parse(text);
    if (!prefab) return nullptr;
    const auto out = parse(game::LayoutNormalizer::normalizedText(*prefab).c_str());
    return out ? out->instantiate() : nullptr;
  }

  static void expectNear(const engine::GameObject& root, const char* path, bool position, glm::vec3 want) {
    const engine::GameObject* o = root.find(path);
    ASSERT_NE(o, nullptr) << path;
    const glm::vec3 got = position ? o->transform().localPosition() : o->transform().localScale();
    EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f)
        << path << (position ? " position" : " scale") << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
  }

  engine::LogCapture log_;
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(LayoutNormalizerTest, AppliesEveryHelperKindOutsideEditMode) {
  ASSERT_FALSE(engine::Runtime::isEditMode());
  engine::GameObject* root = normalised(everyHelperKind);
  ASSERT_NE(root, nullptr);
  expectNear(*root, "Board", false, {4, 1, 3});
  expectNear(*root, "Environment", true, {-2, 0, -1.5f});
  expectNear(*root, "Environment/Window", true, {1, 0.5f, 2});
  expectNear(*root, "Frame", true, {2, 0, 1.5f});
  expectNear(*root, "Deco/Whole", false, {0.25f, 0.5f, 0.2f});
  expectNear(*root, "Deco/Y", false, {4, 0.25f, 5});
  expectNear(*root, "Deco/YX", false, {0.25f, 0.5f, 3});
  expectNear(*root, "Deco/YZ", false, {4, 1, 0.4f});
  EXPECT_EQ(log_.count("layout: "), 0u) << "no helper should have found a reference missing";
  engine::destroy(root);
}

TEST_F(LayoutNormalizerTest, HelpersOfOneObjectApplyInComponentOrder) {
  engine::GameObject* root = normalised(twoHelpersOnOneObject);
  ASSERT_NE(root, nullptr);
  expectNear(*root, "Both", false, {2, 2.5f, 2});
  engine::destroy(root);
}

}  // namespace
