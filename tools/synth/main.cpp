// synth: writes the game's sound effects as WAV files.
//
//   synth --out assets/Sounds            every clip
//   synth --out /tmp/s --only next       one clip (repeat --only for more)
//   synth --list                         the clip names
//
// The output is deterministic: the same build writes the same bytes.

#include "ClipBook.hpp"
#include "PcmStats.hpp"
#include "WavWriter.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The peak handed to finish for each clip; -3 dBFS is about 0.708 of full scale.
constexpr double kPeakDbfs = -3.0;

// An empty only list means every clip. When parsing succeeds, outDir can be empty only if help or
// list was asked for.
struct Options {
  std::filesystem::path outDir;
  std::vector<std::string> only;
  bool list = false;
  bool help = false;
};

void printUsage(std::ostream& out) {
  out << "usage: synth --out DIR [--only NAME]...\n"
         "       synth --list\n"
         "\n"
         "Synthesises the game's sound effects as 16-bit mono 44.1 kHz WAV files\n"
         "named after their clips (DIR/<name>.wav), and prints the length, peak and\n"
         "RMS of each. A clip that fails its checks is not written.\n"
         "\n"
         "  --out DIR     folder to write into (created if missing)\n"
         "  --only NAME   write only this clip; may be repeated\n"
         "  --list        print the clip names and what they are, then stop\n"
         "  --help        this text\n";
}

// Accepts "--flag value" and "--flag=value".
std::optional<Options> parseArguments(int argc, char** argv) {
  // Each failure prints its own reason before returning nullopt, so main just exits with 2.
  Options options;
  bool outGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--out=a=b" gives the flag --out and the value "a=b". An
    // argument without leading dashes keeps its '='.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // An inline value wins. Otherwise the next argument is consumed by advancing the loop's own i,
    // captured by reference, so the loop does not parse it again as a flag. That argument is taken
    // whatever it looks like: "--out --list" names a folder "--list".
    auto takeValue = [&](std::string_view flag) -> std::optional<std::string> {
      if (inlineValue) {
        return inlineValue;
      }
      if (i + 1 >= argc) {
        std::cerr << "synth: " << flag << " needs a value (try --help)\n";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };

    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--list") {
      options.list = true;
    } else if (arg == "--out") {
      const auto value = takeValue(arg);
      if (!value) {
        return std::nullopt;
      }
      if (value->empty()) {
        std::cerr << "synth: --out needs a folder name\n";
        return std::nullopt;
      }
      options.outDir = *value;
      outGiven = true;
    } else if (arg == "--only") {
      const auto value = takeValue(arg);
      if (!value) {
        return std::nullopt;
      }
      options.only.push_back(*value);
    } else {
      std::cerr << "synth: unknown argument '" << argv[i] << "' (try --help)\n";
      return std::nullopt;
    }
  }
  // Tested after the loop so that the flags may come in any order.
  if (!options.help && !options.list && !outGiven) {
    std::cerr << "synth: --out DIR is required (try --help)\n";
    return std::nullopt;
  }
  return options;
}

// If the exists call itself fails it returns false, and control falls through to
// create_directories, whose own error is then the one reported.
bool prepareFolder(const std::filesystem::path& dir) {
  std::error_code error;
  if (std::filesystem::exists(dir, error)) {
    if (!std::filesystem::is_directory(dir, error)) {
      std::cerr << "synth: " << dir.string() << " exists and is not a folder\n";
      return false;
    }
    return true;
  }
  std::filesystem::create_directories(dir, error);
  // The error code decides, not the returned bool, which is also false when nothing new had to be
  // created.
  if (error) {
    std::cerr << "synth: cannot create " << dir.string() << ": " << error.message() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseArguments(argc, argv);
  if (!options) {
    return 2;
  }
  if (options->help) {
    printUsage(std::cout);
    return 0;
  }

  const auto& book = synth::clipBook();
  if (options->list) {
    for (const auto& recipe : book) {
      std::cout << recipe.name << "\t" << recipe.description << '\n';
    }
    return 0;
  }

  // The set merges repeated names. Clips are still made in the book's order, not that of the
  // command line.
  std::set<std::string> wanted(options->only.begin(), options->only.end());
  // All names are checked before the folder is created or a clip is made, so a misspelt name
  // leaves the disk untouched. It exits with 2, like other bad arguments; failed work exits with
  // 1.
  for (const auto& name : wanted) {
    bool known = false;
    for (const auto& recipe : book) {
      known = known || recipe.name == name;
    }
    if (!known) {
      std::cerr << "synth: no clip is named '" << name << "' (synth --list shows them)\n";
      return 2;
    }
  }
  if (!prepareFolder(options->outDir)) {
    return 1;
  }

  std::printf("%-14s %8s %8s %10s %10s %7s %6s\n", "clip", "seconds", "samples", "peak dBFS", "RMS dBFS", "first",
              "last");
  int failures = 0;
  int written = 0;
  for (const auto& recipe : book) {
    if (!wanted.empty() && wanted.count(recipe.name) == 0) {
      continue;
    }
    synth::Clip clip = recipe.make();
    // Must come before toPcm16 for its result to reach the samples. The same pcm is then measured
    // and written, so the printed figures describe the file's own data.
    clip.finish(kPeakDbfs);
    const std::vector<std::int16_t> pcm = clip.toPcm16();
    const synth::PcmStats stats = synth::PcmStats::measure(pcm, synth::kSampleRate);
    std::printf("%-14s %8.3f %8zu %10.2f %10.2f %7d %6d\n", recipe.name.c_str(), stats.seconds, pcm.size(),
                stats.peakDbfs, stats.rmsDbfs, stats.firstSample, stats.lastSample);

    // A clip with several problems prints a line for each but counts as one failure, and the loop
    // goes on to the remaining clips.
    const std::vector<std::string> problems = stats.problems();
    if (!problems.empty()) {
      for (const auto& problem : problems) {
        std::cerr << "synth: " << recipe.name << ": " << problem << " - not written\n";
      }
      ++failures;
      continue;
    }
    const std::filesystem::path target = options->outDir / (recipe.name + ".wav");
    // An empty text means success, so a non-empty one is the message to print.
    if (const std::string error = synth::WavWriter::write(target, pcm, synth::kSampleRate); !error.empty()) {
      std::cerr << "synth: " << recipe.name << ": " << error << '\n';
      ++failures;
      continue;
    }
    ++written;
  }
  std::printf("synth: wrote %d clip(s) to %s\n", written, options->outDir.string().c_str());
  // One failed clip is enough for a non-zero exit, even though the others have been written.
  if (failures > 0) {
    std::cerr << "synth: " << failures << " clip(s) failed\n";
    return 1;
  }
  return 0;
}
