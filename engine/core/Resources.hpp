#pragma once
// The resource store: content under assets/, looked up by path relative to it, without the
// file extension ("Walls/4x5/7" is assets/Walls/4x5/7.json). A path that is absolute, holds
// "..", a backslash or a NUL, or that names nothing, gives nothing and one log line; nothing
// outside assets/ is ever read.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefab;

class Resources {
 public:
  // Where assets/ is: $COATWORK_ASSETS when set; else an installed game's
  // <prefix>/share/coatwork/assets beside its <prefix>/bin; else the source tree's assets
  // folder (COATWORK_DEFAULT_ASSETS).
  static void setRoot(const std::filesystem::path& root);
  static const std::filesystem::path& root();

  static bool isSafePath(std::string_view path);

  // A template, loaded and checked once and then kept. A file with faults gives nullptr and
  // one log line per fault ("prefab: Walls/5x6/3.json: /children/2: ..."), so that one run
  // shows the author all of them; a fault of a template it nests is logged under that file.
  static const Prefab* load(std::string_view path);
  // The same template, read and checked afresh, logged alike, and owned by the caller instead
  // of kept: for content that is used for a moment and then not again for a long while (the
  // walls of one level), so that a long run does not keep every template it has ever seen.
  // The templates it nests are kept, as load keeps them.
  static std::unique_ptr<const Prefab> loadUncached(std::string_view path);
  // The templates being loaded right now, outermost first: one of them nested again would
  // nest itself.
  static const std::vector<std::string>& loading();
  // The templates of a folder ("Walls/4x5" or "Walls/4x5/"), by name, in natural order
  // ("1", "2", ..., "10"); subfolders are not included. Unsafe or missing folders give an
  // empty list and one log line.
  static std::vector<std::string> list(std::string_view folder);
  // A text resource: the file with that path and extension .txt, .json or none.
  static std::optional<std::string> loadText(std::string_view path);
  // Raw bytes of a resource file with an explicit extension ("Sounds/next", ".wav").
  static std::optional<std::string> loadBytes(std::string_view path, std::string_view extension);
  // The file a safe path names with this extension, if it exists.
  static std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension);

  // Forgets every loaded template and folder listing (tests and tools that rewrite files).
  static void clearCache();

  // Natural order: digit runs compare as numbers.
  static bool naturalLess(const std::string& a, const std::string& b);
};

}  // namespace engine
