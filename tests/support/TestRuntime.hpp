#pragma once
// A headless runtime for tests: fixed 1/60 s steps, scripted input, quiet log.

#include <filesystem>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/ScriptedInput.hpp"

namespace testsupport {

inline std::filesystem::path fixtures() { return std::filesystem::path(COATWORK_TEST_FIXTURES); }

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    auto base = std::filesystem::temp_directory_path() / "coatwork-test";
    std::filesystem::create_directories(base);
    std::string tmpl = (base / "XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
