/*
 * Cuts the undrawn tail off a template listing and turns a list of names into readable text,
 * folding it into a range only when each name is the previous number plus one.
 */
#include "game/puzzle/HouseDraws.hpp"

#include <cstddef>

namespace game {

namespace {

// The name as a number when it is one (digits only, no leading zero), else -1.
int numberOf(const std::string& name) {
  // At most six digits keep n well inside int, and refusing a leading zero keeps 07 from counting
  // as 7.
  if (name.empty() || name.size() > 6 || (name.size() > 1 && name[0] == '0')) return -1;
  int n = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::vector<std::string> HouseDraws::drawn(const std::vector<std::string>& listing) {
  // A listing shorter than neverDrawn would otherwise put the end iterator before the beginning;
  // seven names leave two.
  if (listing.size() <= static_cast<std::size_t>(neverDrawn)) return {};
  return {listing.begin(), listing.end() - neverDrawn};
}

std::string HouseDraws::describe(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  bool run = names.size() > 1;
  for (std::size_t i = 0; run && i < names.size(); ++i) {
    const int n = numberOf(names[i]);
    // The names 3, 4, 5 give 3-5, while 3, 5 fails at the second name and is listed in full.
    run = n >= 0 && (i == 0 || n == numberOf(names[i - 1]) + 1);
  }
  if (run) return names.front() + "-" + names.back();
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace game
