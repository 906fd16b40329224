/*
 * Reads each prefab in a folder into a FixtureKind and keeps those whose name and HouseObjectInfo
 * agree on the footprint. A rejected prefab adds one line to the caller's error list and the loop
 * goes on, so one bad file doesn't stop the load. Lookups afterwards hand out pointers into the
 * catalog's own vector, so the catalog must outlive them.
 */
#include "FixtureCatalog.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"

namespace walls {

namespace {

// "Window_Shutters_3x2_Coral" gives four tokens: Window, Shutters, 3x2, Coral.
std::vector<std::string> tokens(const std::string& name) {
  std::vector<std::string> out;
  std::stringstream s(name);
  std::string t;
  while (std::getline(s, t, '_')) out.push_back(t);
  return out;
}

// The fourth conversion catches trailing characters: "3x2" converts three items and passes, "3x2a"
// converts four and fails.
bool sizeToken(const std::string& t, int& x, int& y) {
  char sep = 0, extra = 0;
  return std::sscanf(t.c_str(), "%d%c%d%c", &x, &sep, &y, &extra) == 3 && sep == 'x' && x > 0 && y > 0;
}

// A missing or non-integer field counts as 1, so a prefab that leaves out size_y is one row high.
int intField(const engine::Json& fields, const char* key) {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_number_integer() ? it->get<int>() : 1;
}

}  // namespace

FixtureCatalog FixtureCatalog::load(const std::string& folder, std::vector<std::string>& errors) {
  FixtureCatalog catalog;
  for (const auto& name : engine::Resources::list(folder)) {
    const std::string path = folder + "/" + name;
    const engine::Prefab* prefab = engine::Resources::load(path);
    if (!prefab) {
      errors.push_back(path + ".json: does not load");
      continue;
    }
    const engine::PrefabNode::ComponentEntry* info = nullptr;
    for (const auto& c : prefab->root().components)
      if (c.type == "HouseObjectInfo") info = &c;
    if (!info) {
      errors.push_back(path + ".json: the root has no HouseObjectInfo");
      continue;
    }
    FixtureKind kind;
    kind.path = path;
    kind.name = name;
    kind.sizeX = std::max(1, intField(info->fields, "size_x"));
    kind.sizeY = std::max(1, intField(info->fields, "size_y"));
    const auto parts = tokens(name);
    kind.family = parts.front() == "Door"     ? FixtureFamily::Door
                  : parts.front() == "Window" ? FixtureFamily::Window
                                              : FixtureFamily::Decoration;
    int nx = 0, ny = 0;
    // The search stops at the first size token, so nx and ny hold that token's numbers.
    const auto size =
        std::find_if(parts.begin(), parts.end(), [&](const std::string& t) { return sizeToken(t, nx, ny); });
    if (size == parts.end()) {
      errors.push_back(path + ".json: the name carries no <columns>x<rows> size");
      continue;
    }
    if (nx != kind.sizeX || ny != kind.sizeY) {
      errors.push_back(path + ".json: named " + *size + " but its HouseObjectInfo is " + std::to_string(kind.sizeX) +
                       "x" + std::to_string(kind.sizeY));
      continue;
    }
    // Only the token right after the size becomes the accent. Rejected prefabs never get this far,
    // so they add no accent to the list.
    if (size + 1 != parts.end()) {
      kind.accent = *(size + 1);
      if (std::find(catalog.accents_.begin(), catalog.accents_.end(), kind.accent) == catalog.accents_.end())
        catalog.accents_.push_back(kind.accent);
    }
    catalog.kinds_.push_back(std::move(kind));
  }
  return catalog;
}

std::vector<const FixtureKind*> FixtureCatalog::family(FixtureFamily f) const {
  std::vector<const FixtureKind*> out;
  for (const auto& k : kinds_)
    if (k.family == f) out.push_back(&k);
  return out;
}

const FixtureKind* FixtureCatalog::findByName(const std::string& name) const {
  for (const auto& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace walls
