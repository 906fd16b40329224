// Every button of every shipped template shrinks while pressed (ButtonScale) and calls
// something that exists: a binding to a
// component type names a registered type whose instances have the operation, and a binding
// to an object of the template finds a component there that has it. A press on a button
// bound to a missing handler does nothing but log, so this is the only place it shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentWorld.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/ButtonScale.hpp"

namespace {

// The resource paths of the shipped templates that hold a button.
std::vector<std::string> templatesWithButtons() {
  const std::filesystem::path root = contenttest::shippedAssets();
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"Button\"") == std::string::npos) continue;
    std::filesystem::path rel = std::filesystem::relative(entry.path(), root);
    rel.replace_extension();
    paths.push_back(rel.generic_string());
  }
  return paths;
}

bool typeHasOperation(const std::string& type, const std::string& operation) {
  const engine::ComponentType* t = engine::ComponentRegistry::get().find(type);
  if (!t || !t->create) return false;
  return t->create()->hasOperation(operation);
}

TEST(ShippedButtons, EveryClickNamesAHandlerThatExistsOnItsTarget) {
  contenttest::ContentWorld world;
  const std::vector<std::string> paths = templatesWithButtons();
  // The level's screens and the main menu's are among them: an empty list means the scan
  // looked in the wrong place.
  ASSERT_GE(paths.size(), 4u);
  int bindings = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const engine::Prefab* prefab = engine::Resources::load(path);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* root = prefab->instantiate();
    ASSERT_NE(root, nullptr);
    for (engine::Button* button : root->getComponentsInChildren<engine::Button>(true)) {
      EXPECT_NE(button->gameObject().getComponent<game::ButtonScale>(), nullptr)
          << button->gameObject().name() << " has no pressed look (ButtonScale)";
      for (const engine::ClickBinding& b : button->clickBindings) {
        SCOPED_TRACE(button->gameObject().name() + " -> " + b.component + "." + b.operation);
        ++bindings;
        if (b.anyObject) {
          EXPECT_TRUE(typeHasOperation(b.component, b.operation));
          continue;
        }
        engine::GameObject* target = b.target.get();
        ASSERT_NE(target, nullptr);
        bool found = false;
        for (const auto& c : target->components())
          if ((b.component.empty() || c->typeName() == b.component) && c->hasOperation(b.operation)) found = true;
        EXPECT_TRUE(found);
      }
    }
    engine::destroy(root);
    world.flush();
  }
  EXPECT_GT(bindings, 0);
}

}  // namespace
