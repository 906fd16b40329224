/*
 * Keeps a list of the living ImmediateGui components, from which each pass takes its participants.
 */
#include "engine/ui/ImmediateGui.hpp"

#include <algorithm>

namespace engine {

namespace {
std::vector<ImmediateGui*>& registry() {
  static std::vector<ImmediateGui*> all;
  return all;
}
}  // namespace

ImmediateGui::ImmediateGui() { registry().push_back(this); }

// Without this, participants() would follow a dangling pointer.
ImmediateGui::~ImmediateGui() { std::erase(registry(), this); }

std::vector<std::weak_ptr<Component>> ImmediateGui::participants() {
  std::vector<std::weak_ptr<Component>> out;
  for (ImmediateGui* g : registry())
    if (!g->destroyed() && g->isActiveAndEnabled()) out.push_back(g->weak_from_this());
  return out;
}

}  // namespace engine
