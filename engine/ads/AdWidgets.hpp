#pragma once
// Small builders for the advert card and the banner strip, which are made in code (the
// SDK's screens are not the game's content). Sizes and positions are canvas units.

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/UiEnums.hpp"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

namespace adwidgets {

// A child of `parent` with the anchors, pivot, anchored position and size given.
GameObject* child(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A child stretched over its parent.
GameObject* stretched(GameObject& parent, const std::string& name);
Image* image(GameObject& o, glm::vec4 color, ImageShape shape = ImageShape::Rectangle, float cornerRadius = 0.0f);
// A label that does not catch the pointer, white with a dark outline by default.
Text* text(GameObject& o, const std::string& s, float fontSize, glm::vec4 color = glm::vec4(1.0f), float outline = 0.0f,
           TextAlignment alignment = TextAlignment::MiddleCenter);
// A pill-shaped button with a label; its click calls `onClick`.
Button* pillButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, const std::string& label, float fontSize);

}  // namespace adwidgets
}  // namespace engine
