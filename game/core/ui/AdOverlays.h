#pragma once
// The two ad overlays that a play screen (the closet, the house, the cat room) shows alongside itself once
// its tutorial is over, and takes down with itself: the drifting ad bubble and the ad break countdown.
//     AdOverlays::Open();    // from the screen's Show
//     AdOverlays::Close();   // from the screen's Hide
#include "game/core/ui/PanelName.h"
#include "game/core/ui/UIManager.h"

namespace orvo::AdOverlays {

inline void Open() {
    UIManager::Open(PanelName::ADBubblePanel);
    UIManager::Open(PanelName::AdCountDownPanel);
}

inline void Close() {
    UIManager::Close(PanelName::ADBubblePanel);
    UIManager::Close(PanelName::AdCountDownPanel);
}

}  // namespace orvo::AdOverlays
