/*
 * Builds two developer scenes: a gallery of the wall templates in a folder, and an editor that
 * opens one wall at a time. The gallery instantiates its walls first, sizes one grid cell to hold
 * the largest, picks the grid that lets the camera stand closest, and only then places walls and
 * camera. The editor scene loads no wall itself; it gives ComposerEditor the level parent, the
 * folder and pointers to the texts and buttons, which small UI helpers build.
 */
#include "game/scenes/ComposerScene.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/editor/ComposerEditor.hpp"
#include "game/puzzle/ComposerController.hpp"
#include "game/puzzle/WallController.hpp"

namespace game {

namespace {

constexpr float gap = 1.5f;  // between two walls, in cells
// Vertical angle in degrees, used by both cameras; the gallery's distance is worked out from it,
// so a change here moves that camera too.
constexpr float fieldOfView = 30.0f;

const glm::vec4 panelColor{0.10f, 0.12f, 0.24f, 0.55f};
const glm::vec4 buttonColor{0.35f, 0.55f, 1.0f, 1.0f};
const glm::vec4 saveColor{0.01f, 0.70f, 0.45f, 1.0f};
const glm::vec4 textOutline{0.12f, 0.12f, 0.18f, 1.0f};

// A UI rectangle of `size` canvas units whose centre sits at `position` from the anchor.
engine::GameObject* uiNode(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
  engine::GameObject* o = engine::GameObject::create(name);
  o->transform().setParent(&parent->transform(), false);
  auto& rt = engine::RectTransform::of(*o);
  // Both anchors are the same point, so the rectangle does not stretch with its parent and
  // sizeDelta is its full size.
  rt.setAnchors(anchor, anchor);
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

engine::Text* uiText(engine::GameObject* parent, const std::string& name, float size, engine::TextAlignment alignment) {
  engine::GameObject* o = engine::GameObject::create(name);
  o->transform().setParent(&parent->transform(), false);
  engine::RectTransform::of(*o).stretch(18.0f);
  auto* t = o->addComponent<engine::Text>();
  t->fontSize = size;
  t->alignment = alignment;
  t->wrap = true;
  t->outlineWidth = 3.0f;
  t->outlineColor = textOutline;
  // The label lies over its button's image and must not take the clicks meant for it.
  t->raycastTarget = false;
  return t;
}

// The result lets a caller replace the default radius, as uiButton does.
engine::Image* uiPanel(engine::GameObject* o, glm::vec4 color) {
  auto* img = o->addComponent<engine::Image>();
  img->color = color;
  img->shape = engine::ImageShape::RoundedRectangle;
  img->cornerRadius = 28.0f;
  return img;
}

// Everything scales with the height: a button 96 high gets a radius of 48, which rounds its ends
// fully, and a font size of 40.32. Object names come from the label, so the two pairs of arrow
// buttons share names and are told apart only by the returned pointers.
engine::Button* uiButton(engine::GameObject* parent, const std::string& label, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color) {
  engine::GameObject* o = uiNode(parent, label + " Button", anchor, position, size);
  uiPanel(o, color)->cornerRadius = size.y * 0.5f;
  engine::Text* t = uiText(o, label + " Label", size.y * 0.42f, engine::TextAlignment::MiddleCenter);
  t->text = label;
  t->wrap = false;
  return o->addComponent<engine::Button>();
}

// Width and height of a wall in cells, from its board's scale (a 4 x 4 guess without one).
glm::vec2 wallSize(const engine::GameObject& wall) {
  const auto* controller = wall.getComponent<WallController>();
  if (!controller || !controller->board) return {4.0f, 4.0f};
  const glm::vec3 s = controller->board->transform().localScale();
  // The board lies in x and z until the wall is turned to face the camera, so z gives the height.
  // The absolute value accepts a mirrored scale, and the floor of 1 keeps a cell from collapsing.
  return {std::max(std::abs(s.x), 1.0f), std::max(std::abs(s.z), 1.0f)};
}

}  // namespace

void buildComposerScene(const std::string& wallsFolder) {
  engine::GameObject* level = engine::GameObject::create("Level");
  engine::GameObject* composer = engine::GameObject::create("Composer");

  std::vector<engine::GameObject*> walls;
  glm::vec2 cell{1.0f, 1.0f};
  const std::string folder = wallsFolder.ends_with('/') ? wallsFolder : wallsFolder + "/";
  for (const std::string& name : engine::Resources::list(wallsFolder)) {
    const std::string path = folder + name;
    const engine::Prefab* wall = engine::Resources::load(path);
    if (!wall) continue;  // the loader has said why
    engine::GameObject* o = engine::instantiate(*wall, &level->transform());
    o->setPrefabSource(path);
    // Face the camera: the wall's outside (+y) toward -z, its rows running up.
    o->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    // Width and height grow separately: a 4 x 6 and a 5 x 5 wall give a cell of 5 x 6.
    cell = glm::max(cell, wallSize(*o));
    walls.push_back(o);
  }
  if (walls.empty()) engine::Log::warning("composer", "\"" + wallsFolder + "\" holds no wall template");

  // The grid of walls whose framing comes closest, for the screen's shape.
  const float aspect = engine::Camera::screenAspect();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec2 pitch = cell + glm::vec2(gap);
  // With no wall the loop still runs once, so the distance stays above zero and the camera never
  // sits on the point it looks at.
  const int count = std::max<int>(1, static_cast<int>(walls.size()));
  int columns = 1;
  float distance = 0.0f;
  for (int c = 1; c <= count; ++c) {
    // Rounds up, so a partly filled last row counts: 6 walls in 4 columns take 2 rows.
    const int rows = (count + c - 1) / c;
    // The larger of the distances that fit the grid's height and its width. Six 4 x 5 walls have a
    // pitch of 5.5 x 6.5; at an aspect of 0.5625, one column needs about 72.8, two need 36.5 and
    // three need 54.7, so two columns win. On a tie the fewer columns stay.
    const float d = std::max(pitch.y * static_cast<float>(rows) * 0.5f / tanHalf,
                             pitch.x * static_cast<float>(c) * 0.5f / (tanHalf * aspect));
    if (c == 1 || d < distance) {
      columns = c;
      distance = d;
    }
  }
  const int rows = (count + columns - 1) / columns;
  // In a grid of 2 columns and 3 rows with that pitch, x is -2.75 or 2.75 and y runs 6.5, 0, -6.5.
  // A short last row stays at the left.
  for (std::size_t i = 0; i < walls.size(); ++i) {
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Centred on the origin, first wall top left, in reading order.
    const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * pitch.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch.y;
    walls[i]->transform().setLocalPosition({x, y, 0.0f});
  }

  // The component wakes as it is added, before levelParent is set, so its wake cannot rely on that
  // field.
  auto* controller = composer->addComponent<ComposerController>();
  controller->levelParent = level;

  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  // The extra 5% leaves a margin around the grid. The camera stands on the -z side, which the
  // walls face.
  cam->transform().setLocalPosition({0.0f, 0.0f, -distance * 1.05f});
  cam->transform().lookAt({0.0f, 0.0f, 0.0f});
  auto* camera = cam->addComponent<engine::Camera>();
  camera->fieldOfView = fieldOfView;
  camera->skyGradient = true;
  // The distance takes over from the minimum of 1000 only beyond 250.
  camera->farClip = std::max(1000.0f, distance * 4.0f);

  engine::GameObject* sun = engine::GameObject::create("Light");
  sun->transform().setLocalEulerAngles({25.0f, 20.0f, 0.0f});
  sun->addComponent<engine::Light>();

  engine::Log::info("composer", "showing " + std::to_string(walls.size()) + " walls of \"" + wallsFolder + "\"");
}

void buildComposerEditorScene(const std::string& wallsFolder) {
  engine::GameObject* level = engine::GameObject::create("Level");
  engine::GameObject* composer = engine::GameObject::create("Composer");
  auto* editor = composer->addComponent<ComposerEditor>();
  editor->levelParent = level;
  editor->wallsFolder = wallsFolder;

  // The editor frames the camera on each wall it opens.
  engine::GameObject* cam = engine::GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setLocalPosition({0.0f, 0.0f, -20.0f});
  auto* camera = cam->addComponent<engine::Camera>();
  camera->fieldOfView = fieldOfView;
  camera->skyGradient = true;
  engine::GameObject* sun = engine::GameObject::create("Light");
  sun->transform().setLocalEulerAngles({25.0f, 20.0f, 0.0f});
  sun->addComponent<engine::Light>();

  // The panel, in the 1080 x 1920 reference: the title row above the wall, the rest below.
  engine::GameObject* ui = engine::GameObject::create("Editor UI");
  ui->addComponent<engine::Canvas>();
  // Offsets run from the screen edge to a rectangle's centre: negative y goes down from the top,
  // positive y goes up from the bottom.
  const glm::vec2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f};

  engine::GameObject* title = uiNode(ui, "Title", top, {0.0f, -80.0f}, {760.0f, 100.0f});
  uiPanel(title, panelColor);
  editor->titleText = uiText(title, "Title Text", 34.0f, engine::TextAlignment::MiddleCenter);
  editor->previousWallButton = uiButton(ui, "\u25C0", top, {-460.0f, -80.0f}, {110.0f, 100.0f}, buttonColor);
  editor->nextWallButton = uiButton(ui, "\u25B6", top, {460.0f, -80.0f}, {110.0f, 100.0f}, buttonColor);

  // The lower blocks are stacked by hand and must not overlap: fixture 740 to 830, verdict 467 to
  // 717, buttons 357 to 453, status 237 to 347, help 20 to 230. Making one taller means moving its
  // neighbours.
  engine::GameObject* fixture = uiNode(ui, "Fixture", bottom, {0.0f, 785.0f}, {760.0f, 90.0f});
  uiPanel(fixture, panelColor);
  editor->fixtureText = uiText(fixture, "Fixture Text", 36.0f, engine::TextAlignment::MiddleCenter);
  editor->previousFixtureButton = uiButton(ui, "\u25C0", bottom, {-460.0f, 785.0f}, {110.0f, 90.0f}, buttonColor);
  editor->nextFixtureButton = uiButton(ui, "\u25B6", bottom, {460.0f, 785.0f}, {110.0f, 90.0f}, buttonColor);

  engine::GameObject* verdict = uiNode(ui, "Verdict", bottom, {0.0f, 592.0f}, {1030.0f, 250.0f});
  uiPanel(verdict, panelColor);
  editor->verdictText = uiText(verdict, "Verdict Text", 32.0f, engine::TextAlignment::UpperLeft);

  // Four buttons 230 wide at steps of 260 leave gaps of 30 and span -505 to 505, inside the half
  // width of 540.
  const float row = 405.0f;
  editor->undoButton = uiButton(ui, "Undo", bottom, {-390.0f, row}, {230.0f, 96.0f}, buttonColor);
  editor->redoButton = uiButton(ui, "Redo", bottom, {-130.0f, row}, {230.0f, 96.0f}, buttonColor);
  editor->saveButton = uiButton(ui, "Save", bottom, {130.0f, row}, {230.0f, 96.0f}, saveColor);
  editor->saveNewButton = uiButton(ui, "Save new", bottom, {390.0f, row}, {230.0f, 96.0f}, saveColor);

  engine::GameObject* status = uiNode(ui, "Status", bottom, {0.0f, 292.0f}, {1030.0f, 110.0f});
  editor->statusText = uiText(status, "Status Text", 30.0f, engine::TextAlignment::MiddleCenter);

  engine::GameObject* help = uiNode(ui, "Help", bottom, {0.0f, 125.0f}, {1030.0f, 210.0f});
  uiPanel(help, panelColor);
  // This text is fixed, so the editor gets no pointer to it; a changed key binding has to be
  // changed here by hand.
  engine::Text* keys = uiText(help, "Help Text", 26.0f, engine::TextAlignment::MiddleCenter);
  keys->text =
      "Click: place the fixture, or take one off\n"
      "Drag the painter: move the start   P: start at the cursor\n"
      "Arrows: cursor   Space: place / take off   A / D: fixture\n"
      "W / S: wall   Backspace: undo   R: redo   Esc: call off\n"
      "Enter: save   N: save as a new template";

  engine::Log::info("composer", "editing the walls of \"" + wallsFolder + "\"");
}

}  // namespace game
