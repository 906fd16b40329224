// art: writes the game's drawn content, everything that is not a wall layout.
//
//   art build [--assets assets]            textures, data meshes, fixtures, house parts,
//                                           tile, painter and skins
//   art preview --what skins --out a.png    renders the skins ("skins-close", "fixtures") offscreen
//
// The output is deterministic: the same build writes the same bytes.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArtWriter.hpp"
#include "CharacterArt.hpp"
#include "FixtureArt.hpp"
#include "HouseArt.hpp"
#include "MeshBuilder.hpp"
#include "Preview.hpp"
#include "TextureArt.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Prefs.hpp"
#include "game/scenes/GameComponents.hpp"

namespace {

// The path has no extension; build() appends ".json" when it writes the mesh.
struct MeshAsset {
  const char* path;
  art::MeshBuilder mesh;
};

std::vector<MeshAsset> meshes() {
  using art::MeshBuilder;
  return {
      {"House/Meshes/UnitPlane", MeshBuilder::unitPlane()},
      {"Painter/Meshes/Base", MeshBuilder::disc(0.42f, 0.03f, 40)},
      {"Characters/Meshes/Bucket", MeshBuilder::tub(0.22f, 0.28f, 0.5f, 0.025f, 40)},
      {"Characters/Meshes/Handle", MeshBuilder::arc(0.285f, 0.018f, 24, 8)},
      {"Characters/Meshes/Sponge", MeshBuilder::roundedBox({0.78f, 0.46f, 0.38f}, 0.07f)},
      {"Characters/Meshes/Scrub", MeshBuilder::roundedBox({0.76f, 0.1f, 0.36f}, 0.03f)},
      {"Ground/Meshes/GlowRing", MeshBuilder::ring(28.0f, -6.0f, 0.0f, 96)},
      {"Fixtures/Meshes/HalfDisc", MeshBuilder::halfDisc(1.0f, 1.0f, 24)},
  };
}

// Returns 2 when the assets folder is missing, 1 when some write failed and 0 otherwise.
int build(const std::filesystem::path& assets) {
  // Tested before any set-up, so a mistyped folder ends the build with nothing written.
  if (!std::filesystem::is_directory(assets)) {
    engine::Log::error("art", "no assets folder at " + assets.string());
    return 2;
  }
  // The store reads from the same folder the writer fills, which lets later steps find the images
  // and meshes written earlier in this run.
  engine::Resources::setRoot(assets);
  engine::Runtime runtime(engine::RuntimeOptions{.headless = true});
  game::registerGameComponents();
  art::ArtWriter writer(assets);
  // Images and meshes first: the templates' loader checks that what they name exists.
  for (const auto& image : art::TextureArt::all()) writer.writeImage(image);
  for (const auto& m : meshes()) writer.writeText(std::string(m.path) + ".json", m.mesh.toText());
  // The three functions share one signature, so one loop serves them. Each list is built only when
  // its turn comes, after the images and meshes are on disk.
  for (auto* group : {&art::FixtureArt::all, &art::HouseArt::all, &art::CharacterArt::all})
    for (const auto& asset : group()) writer.writePrefab(asset);
  engine::Log::info("art", std::to_string(writer.written()) + " written, " + std::to_string(writer.unchanged()) +
                               " unchanged, " + std::to_string(writer.failed()) + " failed");
  // A counted failure does not stop the loops above; the remaining assets are still tried, and the
  // exit code tells of it at the end.
  return writer.failed() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"art: writes the game's textures, meshes, fixtures, house parts and painter skins"};
  cli.require_subcommand(1);
  // Both subcommands bind their --assets option to this variable, which keeps the default when the
  // option is not given.
  std::filesystem::path assets = COATWORK_DEFAULT_ASSETS;

  auto* buildCmd = cli.add_subcommand("build", "write every texture, data mesh and template under the assets folder");
  buildCmd->add_option("--assets", assets, "the assets folder (default: the source tree's)");

  std::string what = "skins";
  std::string out;
  auto* previewCmd = cli.add_subcommand("preview", "render the skins or the fixtures offscreen to a PNG");
  // The preview itself takes an unknown name as "fixtures", so this test is what turns a typing
  // mistake into an error.
  previewCmd->add_option("--what", what, "skins, skins-close or fixtures")
      ->check(CLI::IsMember({"skins", "skins-close", "fixtures"}));
  previewCmd->add_option("--out", out, "the PNG to write")->required();
  previewCmd->add_option("--assets", assets, "the assets folder (default: the source tree's)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError; exit() prints the fitting text and returns
    // the matching code, 0 for help.
    return cli.exit(e);
  }
  // Exactly one subcommand is required, so if it is not build it is preview.
  if (*buildCmd) return build(assets);
  return art::Preview::render(assets, what, out);
}
