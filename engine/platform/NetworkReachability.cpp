/*
 * Forwards each question to the installed implementation without keeping the answer; the null test
 * has to come before the call.
 */
#include "engine/platform/NetworkReachability.hpp"

namespace engine {

bool NetworkReachability::reachable() { return installed_ && installed_->isReachable(); }

void NetworkReachability::install(std::shared_ptr<NetworkReachability> reachability) {
  installed_ = std::move(reachability);
}

NetworkReachability* NetworkReachability::installed() { return installed_.get(); }

}  // namespace engine
