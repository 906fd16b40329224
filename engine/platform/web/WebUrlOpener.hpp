#pragma once
// The browser's opener: an address opens in a new tab that cannot reach back into the game's
// page (noopener, noreferrer). UrlOpener's rule decides what may be opened before it gets here.

#include "engine/platform/UrlOpener.hpp"

namespace engine {

class WebUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace engine
