/*
 * Ties component type names and field names to C++ classes and member pointers, all in one
 * function that fills the registry returned by engine::ComponentRegistry::get(). Each add call
 * names one type, and the field calls chained to it expose its members. The strings repeat the C++
 * identifiers letter for letter, odd spellings included, but renaming a member does not change its
 * string.
 */
#include "game/puzzle/PuzzleComponents.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/BoardScaleHelper.hpp"
#include "game/puzzle/CharacterColorController.hpp"
#include "game/puzzle/CharacterController.hpp"
#include "game/puzzle/ComposerController.hpp"
#include "game/puzzle/FixedScale.hpp"
#include "game/puzzle/FixedScale_Y.hpp"
#include "game/puzzle/FixedScale_Y_X.hpp"
#include "game/puzzle/FixedScale_Y_Z.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"
#include "game/puzzle/PainterController.hpp"
#include "game/puzzle/StartPositionHelper.hpp"
#include "game/puzzle/TileController.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/puzzle/WallPositionHelper.hpp"

namespace game {

// The puzzle subsystem's component types, each with the fields its prefabs may set.
// Object references are paths relative to the prefab's root (the wall, the painter, the
// skin); templates are resource paths.
void registerPuzzleComponents() {
  // Bound by reference, so the add calls below act on the registry itself and not on a copy.
  auto& registry = engine::ComponentRegistry::get();

  // The board and what stands on it.
  registry.add<TileController>("TileController")
      .field("x_pos", &TileController::x_pos)
      .field("z_pos", &TileController::z_pos)
      .field("isUsed", &TileController::isUsed)
      .field("isPainted", &TileController::isPainted)
      .field("isPainterStartTile", &TileController::isPainterStartTile);
  // size_y counts cells along z, the board's rows, and is read through footprintZ(). A prefab
  // value of 0 still covers one cell, because both footprint methods raise anything below 1 to 1.
  registry.add<HouseObjectInfo>("HouseObjectInfo")
      .field("size_x", &HouseObjectInfo::size_x)
      .field("size_y", &HouseObjectInfo::size_y);
  // Both kinds of value meet here: the two prefab fields name templates, the two parent fields
  // point at objects inside the prefab.
  registry.add<BoardController>("BoardController")
      .field("tilePrefab", &BoardController::tilePrefab)
      .field("painterPrefab", &BoardController::painterPrefab)
      .field("tilesParent", &BoardController::tilesParent)
      .field("environmentParent", &BoardController::environmentParent);
  registry.add<WallController>("WallController")
      .field("board", &WallController::board)
      .field("canPaint", &WallController::canPaint);

  // The painter and its skins.
  registry.add<PainterController>("PainterController").field("paintParticles", &PainterController::paintParticles);
  // PainterController::prepare looks for this component on the root object of the skin it creates;
  // a skin without it there keeps its own colours and logs a warning.
  registry.add<CharacterColorController>("CharacterColorController")
      .field("materials", &CharacterColorController::materials);
  registry.add<CharacterController>("CharacterController").field("rotator", &CharacterController::rotator);

  // Layout editing helpers (inert in play) and the layout preview.
  registry.add<StartPositionHelper>("StartPositionHelper").field("board", &StartPositionHelper::board);
  registry.add<WallPositionHelper>("WallPositionHelper")
      .field("board", &WallPositionHelper::board)
      .field("positionSnaping", &WallPositionHelper::positionSnaping);
  // No field is exposed, so a prefab has nothing to set on this helper here.
  registry.add<BoardScaleHelper>("BoardScaleHelper");
  // The parent references differ across this family: one parent here and in FixedScale_Y,
  // parent_X_Y and parent_Z in FixedScale_Y_X, parent and parent2 in FixedScale_Y_Z.
  registry.add<FixedScale>("FixedScale")
      .field("FixeScale", &FixedScale::FixeScale)
      .field("parent", &FixedScale::parent);
  registry.add<FixedScale_Y>("FixedScale_Y")
      .field("FixeScale", &FixedScale_Y::FixeScale)
      .field("parent", &FixedScale_Y::parent);
  registry.add<FixedScale_Y_X>("FixedScale_Y_X")
      .field("FixeScale", &FixedScale_Y_X::FixeScale)
      .field("parent_X_Y", &FixedScale_Y_X::parent_X_Y)
      .field("parent_Z", &FixedScale_Y_X::parent_Z);
  registry.add<FixedScale_Y_Z>("FixedScale_Y_Z")
      .field("FixeScale", &FixedScale_Y_Z::FixeScale)
      .field("parent", &FixedScale_Y_Z::parent)
      .field("parent2", &FixedScale_Y_Z::parent2);
  registry.add<ComposerController>("ComposerController").field("levelParent", &ComposerController::levelParent);
}

}  // namespace game
