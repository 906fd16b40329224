// The pressed look of a button and the notch marker: ButtonScale's shrink and release on an
// interactable and a non-interactable button and with a content object of another scale,
// and iPhoneXOffset's recorded position.

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/ButtonScale.hpp"
#include "game/ui/iPhoneXOffset.hpp"

using engine::GameObject;

namespace {

// A press sets the content to 0.9 of the button's own scale, not of the content's: a child at 3
// goes to 1.8, 0.9, 0.45 under a button at 2, 1, 0.5. A button that is not interactable skips the
// shrink, yet the release still writes the button's scale to the content, which is why that child
// ends at 2, 1, 0.5 instead of 3.
TEST(ButtonScale, ShrinksTheContentWhilePressedAndRestoresTheButtonsScale) {
  const struct Case {
    const char* what;
    bool interactable;
    bool contentChild;
    glm::vec3 pressed;   // the content's scale while pressed
    glm::vec3 released;  // and after the release
  } cases[] = {
      {"interactable, own object", true, false, {1.8f, 0.9f, 0.45f}, {2.0f, 1.0f, 0.5f}},
      {"not interactable, own object", false, false, {2.0f, 1.0f, 0.5f}, {2.0f, 1.0f, 0.5f}},
      {"interactable, content child", true, true, {1.8f, 0.9f, 0.45f}, {2.0f, 1.0f, 0.5f}},
      {"not interactable, content child", false, true, {3.0f, 3.0f, 3.0f}, {2.0f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime rt;
    GameObject* o = GameObject::create("Button");
    o->transform().setLocalScale({2.0f, 1.0f, 0.5f});
    o->addComponent<engine::Button>()->interactable = c.interactable;
    auto* scale = o->addComponent<game::ButtonScale>();
    EXPECT_FLOAT_EQ(scale->scaleTo, 0.9f);
    GameObject* content = o;
    if (c.contentChild) {
      content = GameObject::create("Content");
      content->transform().setParent(&o->transform(), false);
      // Set after parenting, so the local scale is 3 whatever setParent did to it.
      content->transform().setLocalScale({3.0f, 3.0f, 3.0f});
      scale->content_sprite = content;
    }
    // With content_sprite left unset, the button's own object serves as the content.
    EXPECT_EQ(&scale->getContentSprite(), content);
    scale->onPointerDown({});
    // The press records the button's scale even when it is not interactable.
    EXPECT_EQ(scale->start_scale, glm::vec3(2.0f, 1.0f, 0.5f));
    const glm::vec3 down = content->transform().localScale();
    // The shrunk scale is a rounded product and needs a tolerance; the released one is compared
    // exactly.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(down[i], c.pressed[i], 1e-6f);
    scale->onPointerUp({});
    EXPECT_EQ(content->transform().localScale(), c.released);
    if (c.contentChild) {
      EXPECT_EQ(o->transform().localScale(), glm::vec3(2.0f, 1.0f, 0.5f)) << "the button stays";
    }
  }
}

// Here interactable is left alone and the component itself is disabled, which must also stop the
// shrink.
TEST(ButtonScale, ADisabledButtonComponentShrinksNothing) {
  engine::Runtime rt;
  GameObject* o = GameObject::create("Button");
  o->addComponent<engine::Button>()->setEnabled(false);
  auto* scale = o->addComponent<game::ButtonScale>();
  scale->onPointerDown({});
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1.0f));
}

TEST(IPhoneXOffset, RecordsTheLocalPositionEachTimeItIsEnabled) {
  engine::Runtime rt;
  GameObject* o = GameObject::create("Badge");
  o->transform().setLocalPosition({10.0f, -56.0f, 0.0f});
  auto* offset = o->addComponent<game::iPhoneXOffset>();
  // Adding the component to an active object already counts as enabling, so the position has to be
  // set before it.
  EXPECT_EQ(offset->initial_position, glm::vec3(10.0f, -56.0f, 0.0f));
  EXPECT_FLOAT_EQ(offset->pos_y_offset, 50.0f);
  o->setActive(false);
  o->transform().setLocalPosition({0.0f, -120.0f, 0.0f});
  // A move made while the object is inactive goes unrecorded until it is activated again, when the
  // new position replaces the old one.
  EXPECT_EQ(offset->initial_position, glm::vec3(10.0f, -56.0f, 0.0f));
  o->setActive(true);
  EXPECT_EQ(offset->initial_position, glm::vec3(0.0f, -120.0f, 0.0f));
}

}  // namespace
