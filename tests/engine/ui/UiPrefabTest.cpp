// UI components in prefab files: fields, enumerations by name, click bindings and their checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/CaseName.hpp"

using namespace engine;

namespace {

// Target of the binding that names an object. The operation is registered in the constructor under
// the name the prefab uses, so it is there as soon as the component is.
class Closer : public Component {
 public:
  int closed = 0;
  Closer() {
    defineOperation("close", [this] { ++closed; });
  }
};

// Target of the binding that names only a component type. It is not part of the prefab, so a test
// decides whether the scene has one.
class LevelFlow : public Component {
 public:
  int selected = 0;
  LevelFlow() {
    defineOperation("didSelectClose", [this] { ++selected; });
  }
};

// Shared by all tests below. The fault cases replace exact pieces of this text, spacing included,
// and the serialization checks address children and components by index, so reformatting or
// reordering it breaks them.
const char* kPopup = R"({
  "name": "Popup",
  "components": [ { "type": "Canvas", "match": "width" } ],
  "children": [ {
    "name": "Panel",
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [1, 0, 0, 1], "shape": "roundedRectangle", "cornerRadius": 40,
        "fillMethod": "radial360", "fillAmount": 0.25, "shadow": true },
      { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true },
      { "type": "Closer" } ],
    "children": [ {
      "name": "Close",
      "components": [
        { "type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [0, 0] },
        { "type": "Image", "shape": "circle" },
        { "type": "Button", "onClick": [ { "target": "Panel", "operation": "close" },
                                         { "component": "LevelFlow", "operation": "didSelectClose" } ] },
        { "type": "Text", "text": "X", "alignment": "upperLeft", "outlineWidth": 3, "raycastTarget": false } ]
    } ]
  } ]
})";

class UiPrefab : public ::testing::Test {
 protected:
  // Has to run before a prefab is parsed: a component type that is not registered is a parse
  // error.
  void SetUp() override {
    ComponentRegistry::get().add<Closer>("Closer");
    ComponentRegistry::get().add<LevelFlow>("LevelFlow");
  }
  // Gives null on a fault and then leaves the reason in error.
  std::unique_ptr<Prefab> parse(const std::string& text, std::string& error) {
    return Prefab::fromText("Test/Popup", text, error);
  }
  Runtime rt;
};

TEST_F(UiPrefab, FieldsReadAndBindingsCallTheirTargetsOnClick) {
  std::string error;
  auto prefab = parse(kPopup, error);
  ASSERT_TRUE(prefab) << error;
  auto* input = rt.addSystem(std::make_unique<ScriptedInput>());
  rt.addSystem(UiSystem::headless());
  rt.step();
  Screen::setSize(540, 960);

  GameObject* root = prefab->instantiate();
  // Created after the popup and not connected to it: the binding looks for the component in the
  // scene when the click happens.
  auto* flow = GameObject::create("Flow")->addComponent<LevelFlow>();
  GameObject* panel = root->find("Panel");
  ASSERT_NE(panel, nullptr);
  auto* img = panel->getComponent<Image>();
  EXPECT_EQ(img->shape, ImageShape::RoundedRectangle);
  EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  EXPECT_TRUE(img->shadow);
  EXPECT_FLOAT_EQ(panel->getComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_EQ(root->getComponent<Canvas>()->match, CanvasMatch::Width);
  auto* text = root->find("Panel/Close")->getComponent<Text>();
  EXPECT_EQ(text->alignment, TextAlignment::UpperLeft);
  EXPECT_FLOAT_EQ(text->outlineWidth, 3.0f);
  EXPECT_FALSE(text->raycastTarget);

  // The canvas matches the width, 540 / 1080 = 0.5, so the 200 unit button is 100 pixels across,
  // centred on the screen at (270, 480).
  input->mouseDown({270, 480}, 0);
  input->mouseUp({270, 480}, 1);
  rt.step(3);
  EXPECT_EQ(panel->getComponent<Closer>()->closed, 1);
  EXPECT_EQ(flow->selected, 1);

  // The circle's corners are outside the button: a press there reaches the panel only.
  input->mouseDown({270 + 48, 480 + 48}, 0);
  // An offset of 48 in both directions is inside the button's 100 pixel square but about 68 from
  // the centre, beyond the circle's radius of 50.
  input->mouseUp({270 + 48, 480 + 48}, 1);
  rt.step(3);
  EXPECT_EQ(panel->getComponent<Closer>()->closed, 1);

  // Written back, the bindings and enumerations keep their prefab form.
  const Json doc = Prefab::serialize(*root);
  const Json& close = doc["children"][0]["children"][0];
  // Guards the loop below, which would pass without a single check if no Button had been written.
  bool sawButton = false;
  for (const auto& c : close["components"]) {
    if (c["type"] != "Button") continue;
    sawButton = true;
    EXPECT_EQ(c["onClick"][0]["target"], "Panel");
    EXPECT_EQ(c["onClick"][0]["operation"], "close");
    // The second binding was given by component type, so no target may appear when it is written
    // back.
    EXPECT_FALSE(c["onClick"][1].contains("target"));
    EXPECT_EQ(c["onClick"][1]["component"], "LevelFlow");
  }
  EXPECT_TRUE(sawButton);
  // Index 1 is the panel's Image, which follows its RectTransform in the prefab.
  EXPECT_EQ(doc["children"][0]["components"][1]["shape"], "roundedRectangle");
}

// The click is made directly on the component, so neither input nor a UI system is needed. A
// binding that finds no receiver costs only itself: click still returns true.
TEST_F(UiPrefab, BindingWhoseTargetIsGoneLogsAndClicksOn) {
  std::string error;
  auto prefab = parse(kPopup, error);
  ASSERT_TRUE(prefab) << error;
  GameObject* root = prefab->instantiate();
  auto* button = root->find("Panel/Close")->getComponent<Button>();
  // Begins after the prefab is set up, so the message is known to come from the click and not from
  // loading.
  LogCapture log;
  // No LevelFlow in the scene: the first binding still runs, the second is reported.
  EXPECT_TRUE(button->click());
  EXPECT_EQ(root->find("Panel")->getComponent<Closer>()->closed, 1);
  EXPECT_TRUE(log.contains("ui: button \"Close\": no active LevelFlow")) << testing::PrintToString(log.lines());
}

// One edit of the popup text and a part of the error it must cause. The text to replace has to
// occur in kPopup, and only its first occurrence is changed.
struct BadCase {
  const char* what;
  const char* from;
  const char* to;
  const char* message;
};

// Takes the registered components and parse from UiPrefab, so each fault is the only thing wrong
// with its prefab.
class UiPrefabFaults : public UiPrefab, public ::testing::WithParamInterface<BadCase> {};

TEST_P(UiPrefabFaults, AreReportedWithTheirPlace) {
  const BadCase& c = GetParam();
  std::string text = kPopup;
  const auto at = text.find(c.from);
  // Stops a case whose text no longer occurs in kPopup, which would otherwise parse the unchanged
  // popup and fail with a misleading result.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string(c.from).size(), c.to);
  std::string error;
  EXPECT_FALSE(parse(text, error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  // Every fault sits in the panel or in the Close button below it, whose path also starts with
  // /children/0, so this one prefix fits all cases.
  EXPECT_NE(error.find("/children/0"), std::string::npos) << error;
}

// Bindings are checked when the prefab is read: a target must exist inside it and a component type
// must be registered. Whether the scene holds such a component shows only at the click, as the
// test of the missing LevelFlow has it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPrefabFaults,
    ::testing::Values(
        BadCase{"unknown shape", R"("shape": "roundedRectangle")", R"("shape": "hexagon")", "expected one of"},
        BadCase{"fill method as a number", R"("fillMethod": "radial360")", R"("fillMethod": 2)", "\"radial360\""},
        BadCase{"binding without target or component", R"({ "target": "Panel", "operation": "close" })",
                R"({ "operation": "close" })", "needs \"target\" or \"component\""},
        BadCase{"dangling target", R"("target": "Panel")", R"("target": "Nowhere")", "dangling reference \"Nowhere\""},
        BadCase{"unknown component type", R"("component": "LevelFlow")", R"("component": "LevelFlw")",
                "unknown component type \"LevelFlw\""},
        BadCase{"misspelt key", R"("operation": "close")", R"("operaton": "close")", "unknown key \"operaton\""},
        BadCase{"empty operation", R"("operation": "close")", R"("operation": "")", "non-empty"}),
    testsupport::CaseNameOfWhat());

}  // namespace
