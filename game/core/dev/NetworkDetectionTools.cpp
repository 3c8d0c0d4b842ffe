/*
 * Each probe stores its result in the shared CurrentNetworkStatus as well as returning it; until
 * the first probe that field reads Connect.
 */
#include "game/core/dev/NetworkDetectionTools.h"

#include "engine/device/Device.h"

namespace orvo {

bool NetworkDetectionTools::NetworkDetection() {
    const bool reachable =
        engine::Device::Instance().Reachability() != engine::NetworkReachability::NotReachable;
    CurrentNetworkStatus = reachable ? NetworkState::Connect : NetworkState::Not;
    return reachable;
}

}  // namespace orvo
