#pragma once
// The kit's small store, "pluvo.json" in the data folder: the kit's device identifier and
// two flags. One instance per process, loaded from the file at its first use; a missing
// file gives the defaults, a damaged one too (it is moved aside as
// pluvo.json.damaged-<time>, with a log line, and the next save writes a sound file).
// Saving writes the whole store at once (a temporary file renamed over the old one), so a
// crash mid-write leaves the old store or the new one, never a torn file; a failed write
// is logged and otherwise ignored.

#include <filesystem>
#include <map>
#include <string>

namespace game::PluvoInternal {

class Storage {
 public:
  std::string idfv;
  bool consetWasGranted = false;
  bool rateAppPopupWasShowed = false;
  // Kept for the advert layer; never written to the file.
  std::map<std::string, int> adsGroupPeriodEnds;
  std::map<std::string, int> adsGroupPeriodImpressions;

  static Storage& instance();
  void save() const;

  static std::filesystem::path path();
  // Forgets the loaded instance, as a new process would start (tests).
  static void reset();

  template <class V>
  static void describe(V& v) {
    v("idfv", &Storage::idfv);
    v("consetWasGranted", &Storage::consetWasGranted);
    v("rateAppPopupWasShowed", &Storage::rateAppPopupWasShowed);
  }

 private:
  static Storage load();
};

}  // namespace game::PluvoInternal
