#pragma once
// What an advertising SDK passes with its failure events: a code and a description for the
// developer. The placements do not inspect them; the codes below are the simulated network's
// (a real SDK has its own).

#include <string>

namespace engine {

struct AdError {
  int code = 0;
  std::string description;

  static constexpr int noFill = 1;          // the network had no advert to give
  static constexpr int noConnection = 2;    // no network reachability when the load ended
  static constexpr int notInitialised = 3;  // the ad unit was never initialised with a valid key
  static constexpr int nothingToShow = 4;   // a show with no advert ready
  static constexpr int alreadyShowing = 5;  // a show while another advert covers the screen
};

}  // namespace engine
