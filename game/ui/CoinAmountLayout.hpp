#pragma once
// A coin beside an amount, centred together in their rectangle: the coin stands `gap` canvas
// units to the left of the amount's text, wherever the text's width puts it, so a wider
// amount ("30.50", "123.45") pushes the coin aside instead of being drawn over it. Placed on
// the object that holds both; it lays them out every frame from the text's measured width
// (the text is measured at its canvas's scale, so the layout holds at every screen size).
//
// The coin keeps its size; the amount's rectangle spans the holder's height and is moved so
// that its centred text ends where the pair's right edge is.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CoinAmountLayout : public engine::Component {
 public:
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::Text> amount;
  float gap = 16.0f;

  // Lays the pair out now (update does it every frame).
  void layout();

 protected:
  void start() override { layout(); }
  void update() override { layout(); }
};

}  // namespace game
