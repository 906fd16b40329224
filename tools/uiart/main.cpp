// uiart: draws the game's generated UI textures into assets/UI, and the application's icon at
// the sizes the web app and the desktop package ship into dist/icons.
//
//   uiart                       every texture and icon, into assets/UI and dist/icons
//   uiart --out /tmp/ui --icons-out /tmp/icons   somewhere else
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

int main(int argc, char** argv) {
  CLI::App cli{"uiart: draws the generated UI textures (logo, buttons, ribbon, icons) as PNG files."};
  std::string out = (engine::Resources::root() / "UI").string();
  // dist/ stands beside assets/ in the source tree.
  std::string iconsOut = (engine::Resources::root().parent_path() / "dist" / "icons").string();
  std::vector<std::string> only;
  bool list = false;
  cli.add_option("--out", out, "folder to write into (created if missing; default assets/UI)");
  cli.add_option("--icons-out", iconsOut, "folder to write the icons into (created if missing; default dist/icons)");
  cli.add_option("--only", only, "draw only this texture; may be repeated");
  cli.add_flag("--list", list, "print the texture names and what they are, then stop");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  struct Batch {
    const std::vector<uiart::ArtPiece>& pieces;
    std::string out;
  };
  const Batch batches[] = {{uiart::artPieces(), out}, {uiart::iconPieces(), iconsOut}};
  if (list) {
    for (const auto& b : batches)
      for (const auto& p : b.pieces) std::printf("%-22s %s\n", p.name.c_str(), p.what.c_str());
    return 0;
  }
  for (const auto& name : only) {
    bool known = false;
    for (const auto& b : batches)
      for (const auto& p : b.pieces) known = known || p.name == name;
    if (!known) {
      std::fprintf(stderr, "uiart: no texture named \"%s\" (see --list)\n", name.c_str());
      return 2;
    }
  }

  int failed = 0;
  for (const auto& b : batches) {
    bool wanted = only.empty();
    for (const auto& p : b.pieces) wanted = wanted || std::find(only.begin(), only.end(), p.name) != only.end();
    if (!wanted) continue;
    std::error_code ec;
    std::filesystem::create_directories(b.out, ec);
    if (ec) {
      std::fprintf(stderr, "uiart: cannot create %s: %s\n", b.out.c_str(), ec.message().c_str());
      return 1;
    }
    for (const auto& p : b.pieces) {
      if (!only.empty() && std::find(only.begin(), only.end(), p.name) == only.end()) continue;
      const auto raster = p.draw();
      const std::string path = (std::filesystem::path(b.out) / (p.name + ".png")).string();
      if (!raster || !raster->writePng(path)) {
        ++failed;
        continue;
      }
      std::printf("%-22s %4d x %-4d %s\n", p.name.c_str(), raster->width(), raster->height(), path.c_str());
    }
  }
  return failed ? 1 : 0;
}
