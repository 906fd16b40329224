// uiart: draws the game's generated UI textures into assets/UI.
//
//   uiart                       every texture, into the assets folder's UI/
//   uiart --out /tmp/ui         somewhere else
//   uiart --only Logo --list
//
// The output is deterministic: the same build draws the same pixels.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "UiArt.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

// Parses the options, checks the requested names, makes the folder, then draws and writes one
// texture at a time. A texture that fails is counted and the rest still run. The exit code is 2
// for an unknown name, and 1 when the folder cannot be made or a texture failed.
int main(int argc, char** argv) {
  CLI::App cli{"uiart: draws the generated UI textures (logo, buttons, ribbon, icons) as PNG files."};
  std::string out = (engine::Resources::root() / "UI").string();
  std::vector<std::string> only;
  bool list = false;
  cli.add_option("--out", out, "folder to write into (created if missing; default assets/UI)");
  cli.add_option("--only", only, "draw only this texture; may be repeated");
  cli.add_flag("--list", list, "print the texture names and what they are, then stop");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for --help also lands here, and exit() prints the text and returns 0 for it.
    return cli.exit(e);
  }

  const auto& pieces = uiart::artPieces();
  // Listing ignores --only, so even a misspelt name there still gives the full list.
  if (list) {
    for (const auto& p : pieces) std::printf("%-16s %s\n", p.name.c_str(), p.what.c_str());
    return 0;
  }
  // Checked before touching the disk, so one bad name means nothing is written.
  for (const auto& name : only) {
    bool known = false;
    for (const auto& p : pieces) known = known || p.name == name;
    if (!known) {
      std::fprintf(stderr, "uiart: no texture named \"%s\" (see --list)\n", name.c_str());
      return 2;
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  // An existing folder sets no error, though create_directories then returns false; hence the test
  // of ec.
  if (ec) {
    std::fprintf(stderr, "uiart: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int failed = 0;
  for (const auto& p : pieces) {
    // Files come in catalogue order, and a name given twice is drawn once.
    if (!only.empty() && std::find(only.begin(), only.end(), p.name) == only.end()) continue;
    const auto raster = p.draw();
    const std::string path = (std::filesystem::path(out) / (p.name + ".png")).string();
    if (!raster || !raster->writePng(path)) {
      ++failed;
      continue;
    }
    std::printf("%-16s %4d x %-4d %s\n", p.name.c_str(), raster->width(), raster->height(), path.c_str());
  }
  return failed ? 1 : 0;
}
