#include "game/story/selection/EpisodeDownloadItem.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace orvo {

void EpisodeDownloadItem::ClickButton() {
    // The link comes from the bundled catalogue; only web links are handed to the browser.
    if (!epName.starts_with("https://") && !epName.starts_with("http://")) {
        engine::Log::Error("EpisodeDownloadItem: not a web link, not opened: " + epName);
        return;
    }
    engine::Device::Instance().OpenUrl(epName);
}

}  // namespace orvo
