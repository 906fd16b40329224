#include "game/editor/EditorComponents.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/editor/ComposerEditor.hpp"

namespace game {

// The Composer's wall editor: the folder it edits, the fixtures it offers and where it builds.
void registerEditorComponents() {
  auto& registry = engine::ComponentRegistry::get();
  registry.add<ComposerEditor>("ComposerEditor")
      .field("levelParent", &ComposerEditor::levelParent)
      .field("wallsFolder", &ComposerEditor::wallsFolder)
      .field("fixturesFolder", &ComposerEditor::fixturesFolder);
}

}  // namespace game
