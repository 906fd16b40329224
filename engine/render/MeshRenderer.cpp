/*
 * Enters enabled renderers in a shared list and turns the material's texture name into a pointer
 * that is looked up again when the name changes.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/EnabledList.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::enabledInScene() {
  return EnabledList<MeshRenderer>::instance().items();
}

MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::instance().remove(this); }

void MeshRenderer::onEnable() { EnabledList<MeshRenderer>::instance().add(this); }

void MeshRenderer::onDisable() { EnabledList<MeshRenderer>::instance().remove(this); }

// Compares names on each call, because material() hands out a mutable reference through which the
// name can change unnoticed.
const Texture* MeshRenderer::resolvedTexture() const {
  // An empty name equals the initial textureFor_, so without the flag a first call would return
  // the null texture_.
  if (!textureResolved_ || textureFor_ != material_.texture) {
    // An unknown texture is logged once by Texture::find; the object is then drawn untextured
    // rather than not at all.
    const Texture* t = material_.texture.empty() ? nullptr : Texture::find(material_.texture);
    texture_ = t ? t : Texture::white();
    textureFor_ = material_.texture;
    textureResolved_ = true;
  }
  return texture_;
}

void MeshRenderer::registerType(ComponentRegistry& registry) {
  registry.add<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material_);
}

}  // namespace engine
