#pragma once
// A link cover in the story selection: the centred cover's tap opens its web link in the device's
// browser (in the terminal the link is printed).
#include "game/story/selection/ScrollViewItem.h"

namespace orvo {

class EpisodeDownloadItem : public engine::Cloneable<EpisodeDownloadItem, ScrollViewItem> {
public:
    void ClickButton() override;
};

}  // namespace orvo
