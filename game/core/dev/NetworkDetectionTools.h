#pragma once
// NetworkDetectionTools: a reachability probe for developer tools. NetworkDetection() asks the device:
// any reachability but "not reachable" is Connect (true), otherwise Not (false). The no-network screen
// keeps its own state and does not read this one.
namespace orvo {

enum class NetworkState : int { Not = 0, Connect = 1 };

class NetworkDetectionTools {
public:
    static inline NetworkState CurrentNetworkStatus = NetworkState::Connect;
    static bool NetworkDetection();
};

}  // namespace orvo
