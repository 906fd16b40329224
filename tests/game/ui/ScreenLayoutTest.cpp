// Layout faults a player sees, measured on the shipped screens at the screen shapes the game
// is looked at in (9:16 phones small and large, a 3:4 tablet, a landscape desktop window):
// labels that run into their button's edge or icon, an amount drawn over its coin, a prompt
// that wraps a word onto a line of its own, a two-state button whose edge keeps the other
// state's colour, a wheel prize without its coin.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "game/rewards/coin_manager.hpp"
#include "game/ui/LevelScreens.hpp"
#include "game/ui/MenuScreens.hpp"
#include "support/HeadlessScreens.hpp"

using namespace engine;
using game::LevelScreens;
using game::MenuScreens;

namespace {

// DejaVu Sans Bold's capital letters stand 1493 / 2048 of the em high.
constexpr float capHeightPerEm = 1493.0f / 2048.0f;

const std::pair<int, int> shapes[] = {{405, 720}, {540, 960}, {768, 1024}, {1280, 720}};

UiRect boundsOf(const GameObject& o) {
  const auto frame = RectTransform::frameOf(o);
  EXPECT_TRUE(frame.has_value()) << o.name();
  return frame ? frame->screenBounds() : UiRect{};
}

float pixelsPerUnit(const GameObject& o) {
  const Canvas* canvas = UiLayout::rootCanvasOf(o);
  return canvas ? canvas->scaleFactor() : 1.0f;
}

// Where a centred label's glyphs reach across, in screen pixels.
std::pair<float, float> inkAcross(Text& label) {
  const float centre = boundsOf(label.gameObject()).center().x;
  const float half = label.preferredSize().x * pixelsPerUnit(label.gameObject()) * 0.5f;
  return {centre - half, centre + half};
}

class ScreenLayout : public ::testing::Test, protected testsupport::HeadlessScreens {
 protected:
  void TearDown() override { game::coin_manager::coin = 0.0f; }

  // The level's screens and the menu's, built for a screen of this size.
  void build(int width, int height) {
    for (GameObject* o : built) destroy(o);
    built.clear();
    rt.step();
    Screen::setSize(width, height);
    GameObject* camera = GameObject::create("Main Camera");
    level = LevelScreens::build(*camera);
    menu = MenuScreens::build();
    built = {camera, &level->gameObject(), &menu->gameObject()};
    rt.step();
  }
  GameObject& levelElement(const std::string& path) {
    GameObject* o = level->gameObject().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : level->gameObject();
  }
  GameObject& menuElement(const std::string& path) {
    GameObject* o = menu->gameObject().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : menu->gameObject();
  }

  LevelScreens* level = nullptr;
  MenuScreens* menu = nullptr;
  std::vector<GameObject*> built;
};

struct Labelled {
  bool onMenu;
  const char* button;
  const char* label;  // under the button
  const char* icon;   // under the button, left of the label; nullptr when none
};

// Every label keeps at least its cap height of air to its button's left and right edges and
// to the icon beside it.
TEST_F(ScreenLayout, LabelsKeepTheirCapHeightFromTheirButtonsEdgesAndIcons) {
  const Labelled cases[] = {
      {false, "LevelCompleted/DubbleButton", "Content/Label", "Content/Video"},
      {false, "LevelCompleted/NextButton", "Content/Label", nullptr},
      {false, "Tutorial", "Label", nullptr},
      {false, "SettingsLayer/Panel/SoundButton", "On/Label", nullptr},
      {false, "SettingsLayer/Panel/SoundButton", "Off/Label", nullptr},
      {false, "SettingsLayer/Panel/GdprButton", "Label", nullptr},
      {false, "SettingsLayer/Panel/BackButton", "Label", nullptr},
      {false, "AndroidRateLayer/Panel/RateButton", "Active/Label", nullptr},
      {false, "ExitLayer/Panel/YesButton", "Label", nullptr},
      {false, "ExitLayer/Panel/NoButton", "Label", nullptr},
      {true, "MainMenu/Play", "Label", nullptr},
      {true, "MainMenu/Payout", "Label", "Icon"},
      {true, "MainMenu/Wheel", "Label", "Icon"},
      {true, "PayoutSelection/Card/BankCard", "Label", nullptr},
      {true, "PayoutSelection/Card/EWallet", "Label", nullptr},
      {true, "PayoutSelection/Card/GiftCard", "Label", nullptr},
      {true, "PayoutPanel/Card/CashOut", "Label", nullptr},
      {true, "NoCoinsPanel/Card/Ok", "Label", nullptr},
  };
  for (const auto& [width, height] : shapes) {
    build(width, height);
    for (const Labelled& c : cases) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " " << c.button << "/" << c.label);
      GameObject& button = c.onMenu ? menuElement(c.button) : levelElement(c.button);
      GameObject* labelObject = button.find(c.label);
      ASSERT_NE(labelObject, nullptr);
      Text* label = labelObject->getComponent<Text>();
      ASSERT_NE(label, nullptr);
      ASSERT_FALSE(label->text.empty());
      const float cap = label->fontSize * capHeightPerEm * pixelsPerUnit(button);
      const UiRect edges = boundsOf(button);
      float left = edges.min.x;
      if (c.icon) {
        GameObject* icon = button.find(c.icon);
        ASSERT_NE(icon, nullptr);
        left = boundsOf(*icon).max().x;
      }
      const auto [inkLeft, inkRight] = inkAcross(*label);
      EXPECT_GE(inkLeft - left, cap) << "\"" << label->text << "\" too close on the left";
      EXPECT_GE(edges.max().x - inkRight, cap) << "\"" << label->text << "\" too close on the right";
    }
  }
}

// The coin stands clear to the left of the amount, whatever its width, and the pair is
// centred where the amount used to be.
TEST_F(ScreenLayout, TheCoinMovesAsideForWiderAmounts) {
  const char* holders[] = {"PayoutPanel/Card/Amount", "PayoutSelection/Card/Amount", "NoCoinsPanel/Card/Amount"};
  const std::pair<float, const char*> balances[] = {{0.0f, "0.00"}, {30.5f, "30.50"}, {123.45f, "123.45"}};
  for (const auto& [width, height] : shapes) {
    build(width, height);
    for (const char* panel : {MenuScreens::payoutPanel, MenuScreens::payoutSelection, MenuScreens::noCoinsPanel})
      menu->stack()->show(panel);
    for (const auto& [balance, shown] : balances) {
      game::coin_manager::coin = balance;
      rt.step(40);  // the label counts up to the balance, then the pair is laid out
      for (const char* path : holders) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " " << path << " " << shown);
        GameObject& holder = menuElement(path);
        Text* amount = holder.find("Value")->getComponent<Text>();
        ASSERT_EQ(amount->text, shown);
        const UiRect coin = boundsOf(*holder.find("Coin"));
        const auto [inkLeft, inkRight] = inkAcross(*amount);
        EXPECT_LE(coin.max().x, inkLeft) << "the amount is drawn over its coin";
        EXPECT_NEAR((coin.min.x + inkRight) * 0.5f, boundsOf(holder).center().x, 2.0f) << "the pair is centred";
      }
    }
  }
}

// The pay-out screen's prompt breaks where its own line breaks are, never inside a line.
TEST_F(ScreenLayout, TheCashOutPromptKeepsItsLinesWhole) {
  for (const auto& [width, height] : shapes) {
    build(width, height);
    menu->stack()->show(MenuScreens::payoutSelection);
    for (const float balance : {12.4f, 30.0f}) {
      game::coin_manager::coin = balance;
      rt.step();
      SCOPED_TRACE(testing::Message() << width << "x" << height << " balance " << balance);
      Text* prompt = menuElement("PayoutSelection/Card/Text").getComponent<Text>();
      ASSERT_TRUE(prompt->wrap);
      const float wrapped = prompt->preferredSize().y;
      prompt->wrap = false;
      const float asWritten = prompt->preferredSize().y;
      prompt->wrap = true;
      EXPECT_EQ(wrapped, asWritten) << "\"" << prompt->text << "\" wraps a line";
    }
  }
}

// A two-state button shows the look of one state only: with either state shown, every
// visible image of the button belongs to that state, its lower edge included.
TEST_F(ScreenLayout, TwoStateButtonsShowOneStatesColoursOnly) {
  build(540, 960);
  const struct {
    const char* button;
    const char* states[2];
  } cases[] = {{"SettingsLayer/Panel/SoundButton", {"On", "Off"}},
               {"AndroidRateLayer/Panel/RateButton", {"Active", "Inactive"}}};
  for (const char* popup : {LevelScreens::settingsPopup, LevelScreens::ratePopup})
    level->setPopupShown(*level->screen(popup), true);
  rt.step();
  for (const auto& c : cases) {
    GameObject& button = levelElement(c.button);
    ASSERT_TRUE(button.activeInHierarchy());
    for (int shown = 0; shown < 2; ++shown) {
      SCOPED_TRACE(testing::Message() << c.button << " " << c.states[shown]);
      GameObject* state = button.find(c.states[shown]);
      GameObject* other = button.find(c.states[1 - shown]);
      ASSERT_TRUE(state && other);
      state->setActive(true);
      other->setActive(false);
      int ownImages = 0;
      for (Image* image : button.getComponentsInChildren<Image>()) {
        if (!image->gameObject().activeInHierarchy() || image->color.a <= 0.0f) continue;
        const bool own = image->gameObject().transform().isChildOf(state->transform());
        EXPECT_TRUE(own) << image->gameObject().name() << " shows beside the state's own look";
        ownImages += own ? 1 : 0;
      }
      EXPECT_GE(ownImages, 2) << "the state brings its edge and its face";
    }
  }
}

// The wheel's prizes show the coin every other screen shows beside an amount, and the amount
// in the balance's money format.
TEST_F(ScreenLayout, TheWheelsPrizesShowTheCoinAndTheAmount) {
  build(540, 960);
  const char* amounts[8] = {"0.02", "0.06", "0.02", "0.30", "0.80", "0.10", "0.05", "0.03"};
  GameObject& wheel = *menu->screen(MenuScreens::wheel);
  int segments = 0;
  const std::vector<Text*> texts = wheel.getComponentsInChildren<Text>(true);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(testing::Message() << "segment " << k);
    GameObject* amount = nullptr;
    for (Text* t : texts)
      if (t->gameObject().name() == "Amount" && t->gameObject().transform().parent() &&
          t->gameObject().transform().parent()->gameObject().name() == "Segment" + std::to_string(k))
        amount = &t->gameObject();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getComponent<Text>()->text, amounts[k]);
    GameObject* coin = amount->transform().parent()->gameObject().find("Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->getComponent<Image>(), nullptr);
    EXPECT_EQ(coin->getComponent<Image>()->texture, "UI/Coin");
    ++segments;
  }
  EXPECT_EQ(segments, 8);
}

}  // namespace
