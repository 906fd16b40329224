/*
 * Finds files under one assets root and turns the JSON ones into checked templates. A path first
 * passes a check of its text, then resolve adds the extension and confirms that the real file lies
 * under the root. Kept templates and folder listings live in one process-wide store, beside the
 * stack of templates being parsed. Parsing a template loads the ones it nests, so that stack grows
 * and shrinks with the nesting.
 */
#include "engine/core/Resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct Store {
  fs::path root;
  bool rootSet = false;
  // Holding each Prefab by pointer keeps its address fixed when the map grows, so what load
  // returned stays valid until setRoot or clearCache empties the map.
  std::unordered_map<std::string, std::unique_ptr<Prefab>> prefabs;
  // Folder listings already read: the house generator lists the same folders on every draw.
  std::unordered_map<std::string, std::vector<std::string>> listings;
  std::vector<std::string> loading;  // templates being loaded, to catch nesting cycles
};
Store& store() {
  static Store s;
  return s;
}

// An empty file gives an empty string; nullopt means the file could not be opened.
std::optional<std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string trimSlashes(std::string_view p) {
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  return std::string(p);
}

// Both paths have their symlinks resolved before they are compared, and a path that cannot be
// resolved counts as outside.
bool inside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(root, ec);
  if (ec) return false;
  // Compares whole path components, not characters, so /x/assets2/a is not taken to be inside
  // /x/assets.
  auto [ra, rb] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return ra == b.end();
}
}  // namespace

void Resources::setRoot(const fs::path& root) {
  auto& s = store();
  s.root = root;
  s.rootSet = true;
  // Cached entries belong to the old root. Clearing them destroys the templates, so pointers from
  // earlier load calls must not be used afterwards.
  s.prefabs.clear();
  s.listings.clear();
}

namespace {
// An installed game keeps its assets in <prefix>/share/coatwork/assets beside <prefix>/bin.
std::optional<fs::path> installedAssets() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return std::nullopt;
  // Two steps up from the executable: /usr/bin/game gives /usr, then /usr/share/coatwork/assets.
  const fs::path assets = exe.parent_path().parent_path() / "share" / "coatwork" / "assets";
  if (!fs::is_directory(assets, ec)) return std::nullopt;
  return assets;
}
}  // namespace

const fs::path& Resources::root() {
  auto& s = store();
  // The choice is made once, on first use; a later change to the environment variable has no
  // effect. A variable set to nothing counts as unset.
  if (!s.rootSet) {
    const char* env = std::getenv("COATWORK_ASSETS");
    if (env && *env) {
      s.root = fs::path(env);
    } else if (auto installed = installedAssets()) {
      s.root = *installed;
    } else {
      s.root = fs::path(COATWORK_DEFAULT_ASSETS);
    }
    s.rootSet = true;
  }
  return s.root;
}

// Judges the text alone and never touches the disk, so symlinks are left to resolve.
bool Resources::isSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/' || path.front() == '~') return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;  // drive letters and schemes
  // ".." anywhere, also inside a name: nothing we ship needs it.
  if (path.find("..") != std::string_view::npos) return false;
  return true;
}

std::optional<fs::path> Resources::resolve(std::string_view path, std::string_view extension) {
  if (!isSafePath(path)) return std::nullopt;
  // The extension is appended rather than replaced, so a dot in the name survives: "a.b" becomes
  // "a.b.json".
  fs::path file = root() / (std::string(path) + std::string(extension));
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  if (!inside(file, root())) return std::nullopt;  // a symlink that leaves assets/
  return file;
}

namespace {

// Reads and checks one template, logging its faults; nullptr when it has any.
std::unique_ptr<Prefab> parseTemplate(const std::string& path) {
  auto& s = store();
  // If A nests B and B nests A, the stack holds A and B when A is asked for again, and the
  // recursion stops here.
  if (std::find(s.loading.begin(), s.loading.end(), path) != s.loading.end()) {
    Log::error("prefab", path + ".json: nests itself");
    return nullptr;
  }
  auto file = Resources::resolve(path, ".json");
  if (!file) {
    Log::error("resources", "no template at \"" + path + "\"");
    return nullptr;
  }
  auto text = readFile(*file);
  if (!text) {
    Log::error("resources", "cannot read \"" + file->string() + "\"");
    return nullptr;
  }
  // The path must be on the stack for the whole parse, since nested loads check it, and must come
  // off whether or not the parse succeeds.
  s.loading.push_back(path);
  std::vector<Prefab::Fault> faults;
  auto prefab = Prefab::fromText(path, *text, faults);
  s.loading.pop_back();
  if (!prefab) {
    for (const auto& f : faults) Log::error("prefab", path + ".json: " + f.text());
    return nullptr;
  }
  return prefab;
}

}  // namespace

const Prefab* Resources::load(std::string_view rawPath) {
  const std::string path(rawPath);
  if (!isSafePath(path)) {
    Log::error("resources", "unsafe template path \"" + path + "\"");
    return nullptr;
  }
  auto& s = store();
  // Only successes are kept, so a faulty template is read and logged again at each request.
  if (auto it = s.prefabs.find(path); it != s.prefabs.end()) return it->second.get();
  auto prefab = parseTemplate(path);
  if (!prefab) return nullptr;
  const Prefab* raw = prefab.get();
  // Stored only after the parse, which may itself have added nested templates to this map.
  s.prefabs[path] = std::move(prefab);
  return raw;
}

// Neither looks in the cache nor adds this template to it, so each call gives a separate object.
std::unique_ptr<const Prefab> Resources::loadUncached(std::string_view rawPath) {
  const std::string path(rawPath);
  if (!isSafePath(path)) {
    Log::error("resources", "unsafe template path \"" + path + "\"");
    return nullptr;
  }
  return parseTemplate(path);
}

const std::vector<std::string>& Resources::loading() { return store().loading; }

std::vector<std::string> Resources::list(std::string_view rawFolder) {
  const std::string folder = trimSlashes(rawFolder);
  std::vector<std::string> names;
  if (!folder.empty() && !isSafePath(folder)) {
    Log::error("resources", "unsafe folder path \"" + std::string(rawFolder) + "\"");
    return names;
  }
  auto& s = store();
  if (auto it = s.listings.find(folder); it != s.listings.end()) return it->second;
  const fs::path dir = folder.empty() ? root() : root() / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec) || !inside(dir, root())) {
    Log::error("resources", "no folder \"" + std::string(rawFolder) + "\"");
    return names;
  }
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end(), naturalLess);
  // A missing folder returned earlier and is not remembered, so it is found once it exists.
  s.listings[folder] = names;
  return names;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  if (!isSafePath(path)) {
    Log::error("resources", "unsafe text path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  // The first extension that resolves wins, so a .txt file hides a .json file of the same name.
  // The empty extension lets a caller give the full file name.
  for (const char* ext : {".txt", ".json", ""}) {
    if (auto file = resolve(path, ext)) return readFile(*file);
  }
  Log::error("resources", "no text resource \"" + std::string(path) + "\"");
  return std::nullopt;
}

std::optional<std::string> Resources::loadBytes(std::string_view path, std::string_view extension) {
  if (!isSafePath(path)) {
    Log::error("resources", "unsafe path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  auto file = resolve(path, extension);
  if (!file) {
    Log::error("resources", "no resource \"" + std::string(path) + std::string(extension) + "\"");
    return std::nullopt;
  }
  return readFile(*file);
}

void Resources::clearCache() {
  store().prefabs.clear();
  store().listings.clear();
}

bool Resources::naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t si = i, sj = j;
      while (si < a.size() && a[si] == '0') ++si;
      while (sj < b.size() && b[sj] == '0') ++sj;
      std::size_t ei = si, ej = sj;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // With leading zeros skipped, the longer run is the larger number: "10" beats "9" by length.
      // Nothing is converted, so long runs cannot overflow.
      if (ei - si != ej - sj) return ei - si < ej - sj;
      for (std::size_t k = 0; k < ei - si; ++k)
        if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k];
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name is used up here, and the one with less left comes first: "wall" before "wall2".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Names such as "07" and "7" match as numbers; plain comparison settles their order, so
  // different names never tie.
  return a < b;
}

}  // namespace engine
