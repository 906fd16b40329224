// config: checks configuration documents before they go on the publisher's server.
//
//   config check doc.json [more.json ...]
//   config check assets/pluvo__0.1.0.json --assets assets
//
// Every finding is one line, "FILE: JSON-PATH: what is wrong". The exit status is 0 when no
// document has a finding, 1 when some has, 2 when a file cannot be read.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "ConfigCheck.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Files.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"config: checks configuration documents the way the game's kit reads them."};
  cli.require_subcommand(1);
  CLI::App* check = cli.add_subcommand("check", "report every finding of each document, with its JSON path");
  std::vector<std::string> files;
  std::string assets;
  check->add_option("files", files, "configuration documents (JSON)")->required();
  check->add_option("--assets", assets, "the assets folder whose walls the catalogue may name (default: the game's)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!assets.empty()) engine::Resources::setRoot(assets);

  int status = 0;
  for (const std::string& file : files) {
    const auto text = engine::Files::readText(file);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
      status = 2;
      continue;
    }
    const auto findings = configtool::ConfigCheck::check(*text);
    for (const auto& f : findings)
      std::printf("%s: %s: %s\n", file.c_str(), f.path.empty() ? "(document)" : f.path.c_str(), f.message.c_str());
    if (findings.empty()) std::printf("%s: no findings\n", file.c_str());
    if (!findings.empty() && status == 0) status = 1;
  }
  return status;
}
