#pragma once
// Opens web addresses on a Linux desktop with xdg-open, which hands them to the user's
// browser. The program is started directly (posix_spawnp, found on PATH) with the address as
// its one argument: no shell ever sees the address, so nothing in it can run as a command.
// It runs in a process group of its own and is reaped in the background; the game does not
// wait for the browser.

#include <string>

#include "engine/platform/UrlOpener.hpp"

namespace engine {

class XdgOpenUrlOpener final : public UrlOpener {
 public:
  // `program` is xdg-open; tests pass a recording script instead.
  explicit XdgOpenUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace engine
