/*
 * Keeps one Layer per screen and moves it between shown and hidden. The shown flag follows the
 * latest request, while the alpha and the object's active state may lag behind it during a fade.
 * show, fadeIn, fadeOut and hide cancel a layer's running changes before starting their own, so
 * two requests never compete for one screen. The queries at the end read the same layers to tell
 * which screen is on top and which buttons a press would reach.
 */
#include "game/ui/ScreenStack.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"

namespace game {

namespace {

// The range is half open: on a screen 1080 wide, x = 0 is inside and x = 1080 is already outside.
bool onScreen(glm::vec2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// A null result tells the caller to do without the fade: appear() leaves the screen active as it
// is, fadeOut() deactivates it at once.
engine::CanvasGroup* groupOf(engine::GameObject& screen, const std::string& name) {
  auto* group = screen.getComponent<engine::CanvasGroup>();
  if (!group)
    engine::Log::warning("screens", "screen \"" + name + "\" has no CanvasGroup; it shows and goes without a fade");
  return group;
}

}  // namespace

ScreenStack::ScreenStack(engine::GameObject& canvas) : canvas_(&canvas) {}

ScreenStack::~ScreenStack() {
  // A delayed show calls back into this stack; it must not outlive it.
  for (Layer& layer : layers_) layer.pending.kill();
}

engine::GameObject* ScreenStack::add(const std::string& name, const std::string& prefabPath, bool blocksBelow) {
  engine::GameObject* canvas = canvas_.get();
  if (!canvas) {
    engine::Log::error("screens", "no canvas to put screen \"" + name + "\" on");
    return nullptr;
  }
  const engine::Prefab* prefab = engine::Resources::load(prefabPath);
  if (!prefab) return nullptr;  // Resources has said why
  // The catcher goes first, so that it sits right under the screen it belongs to.
  engine::GameObject* blocker = blocksBelow ? makeBlocker(*canvas, name) : nullptr;
  engine::GameObject* object = prefab->instantiate(&canvas->transform());
  Layer layer;
  layer.name = name;
  layer.object = object;
  layer.blocker = blocker;
  layer.blocksBelow = blocksBelow;
  layers_.push_back(std::move(layer));
  // Brings the flag and the catcher in line with the template: for a screen that starts inactive
  // this switches its new catcher off, which would otherwise swallow presses meant for the screens
  // below.
  setShown(layers_.back(), object->activeSelf());
  return object;
}

engine::GameObject* ScreenStack::makeBlocker(engine::GameObject& canvas, const std::string& name) {
  engine::GameObject* o = engine::GameObject::create(name + " Blocker");
  o->transform().setParent(&canvas.transform(), false);
  engine::RectTransform::of(*o).stretch();
  auto* image = o->addComponent<engine::Image>();
  image->color = glm::vec4(0.0f);  // nothing to see; it only catches the pointer
  image->raycastTarget = true;
  return o;
}

engine::GameObject* ScreenStack::screen(std::string_view name) const {
  const Layer* layer = find(name);
  return layer ? layer->object.get() : nullptr;
}

std::vector<std::string> ScreenStack::names() const {
  std::vector<std::string> out;
  for (const Layer& layer : layers_) out.push_back(layer.name);
  return out;
}

// The pointer leads into layers_, so it must not be kept across an add(), which may move the
// elements.
ScreenStack::Layer* ScreenStack::find(std::string_view name, const char* call) {
  for (Layer& layer : layers_)
    if (layer.name == name) return &layer;
  engine::Log::warning("screens", std::string(call) + ": there is no screen \"" + std::string(name) + "\"");
  return nullptr;
}

// Silent, unlike the overload above: the queries treat an unknown name simply as a screen that is
// not there.
const ScreenStack::Layer* ScreenStack::find(std::string_view name) const {
  for (const Layer& layer : layers_)
    if (layer.name == name) return &layer;
  return nullptr;
}

// The flag and the catcher change together. A fade-out calls this at its start, so the screens
// below take presses again while the picture is still fading.
void ScreenStack::setShown(Layer& layer, bool shown) {
  layer.shown = shown;
  if (engine::GameObject* blocker = layer.blocker.get()) blocker->setActive(shown);
}

// Every call that shows or hides a screen first stops what an earlier call left running on
// it (a delayed show, a fade, a fade-out's deactivation), so the last call decides.
void ScreenStack::stopChanges(Layer& layer) {
  layer.pending.kill();
  layer.pendingShows = false;
  // appear() does not store its fade in pending, so that tween can only be reached through its
  // target, the group.
  if (engine::GameObject* o = layer.object.get())
    if (auto* group = o->getComponent<engine::CanvasGroup>()) engine::Tween::killTarget(group);
}

void ScreenStack::show(std::string_view name) {
  Layer* layer = find(name, "show");
  if (!layer || !layer->object) return;
  stopChanges(*layer);
  layer->object->setActive(true);
  // A fade stopped half way would leave it half there.
  if (auto* group = layer->object->getComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
  setShown(*layer, true);
}

void ScreenStack::fadeIn(std::string_view name, float seconds, float delaySeconds, int tweenId) {
  Layer* layer = find(name, "fadeIn");
  if (!layer || !layer->object) return;
  stopChanges(*layer);
  // A zero or negative delay skips the sequence and shows the screen within this call.
  if (delaySeconds > 0.0f) {
    // Looked up again when the time comes: the layer list may have grown meanwhile.
    const std::string key = layer->name;
    layer->pending = engine::Sequence::create(engine::TweenTarget(*layer->object.get()))
                         .appendInterval(delaySeconds)
                         .appendCallback([this, key, seconds] {
                           for (Layer& l : layers_)
                             if (l.name == key && l.object) appear(l, seconds);
                         });
    if (tweenId != 0) layer->pending.setId(tweenId);
    // The shown flag is not touched during the wait; this one lets fadeOut() recognise a hidden
    // screen that is about to appear.
    layer->pendingShows = true;
    return;
  }
  appear(*layer, seconds);
}

// The alpha restarts at 0 whatever it was: a screen caught at 0.6 on its way out drops to 0 and
// then rises to 1.
void ScreenStack::appear(Layer& layer, float seconds) {
  engine::GameObject& screen = *layer.object.get();
  screen.setActive(true);
  setShown(layer, true);
  if (auto* group = groupOf(screen, layer.name)) {
    group->alpha = 0.0f;
    engine::UiTweens::fade(*group, 1.0f, seconds).setEase(fadeEase);
  }
}

void ScreenStack::fadeOut(std::string_view name, float seconds) {
  Layer* layer = find(name, "fadeOut");
  if (!layer) return;
  // Example: fadeIn with a delay of 0.8 s, then fadeOut at 0.3 s. The screen is not shown yet but
  // pendingShows is true, so the wait is cancelled and it never appears. During a running fade-out
  // pendingShows is false, and the fade is left alone.
  if (!layer->shown) {
    if (layer->pendingShows) stopChanges(*layer);
    return;
  }
  stopChanges(*layer);
  // Done before the early returns below, so the catcher goes even when the object is gone or
  // already inactive.
  setShown(*layer, false);
  engine::GameObject* screen = layer->object.get();
  if (!screen || !screen->activeSelf()) return;
  engine::CanvasGroup* group = groupOf(*screen, layer->name);
  if (!group) {
    screen->setActive(false);
    return;
  }
  // Fade and deactivation share one sequence, so a show that arrives midway kills both and the
  // screen is not switched off afterwards.
  layer->pending = engine::Sequence::create(engine::TweenTarget(*screen))
                       .append(engine::UiTweens::fade(*group, 0.0f, seconds).setEase(fadeEase))
                       .appendCallback([screen] { screen->setActive(false); });
}

void ScreenStack::hide(std::string_view name) {
  Layer* layer = find(name, "hide");
  if (!layer) return;
  stopChanges(*layer);
  setShown(*layer, false);
  if (engine::GameObject* screen = layer->object.get()) screen->setActive(false);
}

void ScreenStack::release(std::string_view name) {
  Layer* layer = find(name, "release");
  if (!layer) return;
  // stopChanges() is not used here because it would also kill tweens on the screen's group, which
  // may be the very exit the screen is running.
  layer->pending.kill();
  layer->pendingShows = false;
  setShown(*layer, false);
}

bool ScreenStack::isShown(std::string_view name) const {
  const Layer* layer = find(name);
  if (!layer || !layer->shown) return false;
  const engine::GameObject* o = layer->object.get();
  // The object's own state is asked too, so a screen deactivated from elsewhere does not count as
  // shown.
  return o && o->activeSelf();
}

std::string ScreenStack::top() const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
    if (isShown(it->name)) return it->name;
  return "";
}

bool ScreenStack::acceptsClicks(std::string_view name) const {
  if (!isShown(name)) return false;
  bool above = false;
  // Lowest first, and the flag is set after the blocking test, so a screen's own blocksBelow never
  // counts against it. With A, B and C shown and only B blocking, A is refused at B, while B and C
  // accept.
  for (const Layer& layer : layers_) {
    if (above && layer.blocksBelow && isShown(layer.name)) return false;
    if (layer.name == name) above = true;
  }
  return true;
}

std::vector<engine::Button*> ScreenStack::clickableButtons() const {
  std::vector<engine::Button*> out;
  for (const Layer& layer : layers_) {
    if (!acceptsClicks(layer.name)) continue;
    for (engine::Button* button : layer.object->getComponentsInChildren<engine::Button>()) {
      if (!button->isClickable()) continue;
      const auto frame = engine::RectTransform::frameOf(button->gameObject());
      if (!frame) continue;
      const glm::vec2 centre = frame->screenBounds().center();
      if (!onScreen(centre)) continue;  // no pointer gets there
      // The topmost hit may be a label or picture inside the button, hence the test by ancestry
      // and not by equality.
      const engine::GameObject* hit = engine::EventSystem::raycast(centre);
      if (hit && hit->transform().isChildOf(button->transform())) out.push_back(button);
    }
  }
  return out;
}

}  // namespace game
