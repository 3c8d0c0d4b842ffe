/*
 * Runs the banner that advertises other series under the end screen. Init binds the buttons once;
 * each Show decides whether the banner may appear, copies the trends catalogue and starts the
 * slide. From then on OnUpdate drives two countdowns, one for the sheet's frames and one that
 * calls RefreshCrossPromoteImage for the next entry. isCD gates that stepping, and crossPromoteUrl
 * always belongs to the entry last shown, which is what a tap opens.
 */
#include "game/story/completed/GameCompletedMenuPanel.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/LinkSettings.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/crosspromote/DownloadGitAssets.h"
#include "game/economy/crosspromote/MoreSeriesPanel.h"
#include "game/economy/crosspromote/SpriteTools.h"
#include "game/story/EpisodeController.h"

namespace orvo {

void GameCompletedMenuPanel::Init() {
    // A second Init would add the listeners again, and one tap would then open the link twice.
    if (bound_) return;
    bound_ = true;
    // The listeners hold a handle instead of `this`, so a click that arrives after the block is
    // gone finds nothing and does nothing.
    const engine::Handle<GameCompletedMenuPanel> self(this);
    if (engine::Button* banner = crossPromoteButton.Get()) {
        banner->onClick.AddListener([self] {
            if (GameCompletedMenuPanel* menu = self.Get()) menu->CrossPromoteButton();
        });
        crossPromoteObject = banner->object().GetComponent<engine::RectTransform>();
    }
    if (engine::Button* more = moreSeriesButton.Get()) {
        more->onClick.AddListener([self] {
            if (GameCompletedMenuPanel* menu = self.Get()) menu->MoreSeriesButton();
        });
    }
}

void GameCompletedMenuPanel::Show(const engine::Handle<EpisodeController>& epController) {
    // Stops a slide left from the previous screen first, otherwise it would pull the banner back
    // in after it is put out of sight.
    slide_.Kill();
    isCD = false;
    if (engine::RectTransform* banner = crossPromoteObject.Get()) banner->SetAnchoredPosition3D(kHiddenPosition);
    PlayerData& player = DataManager::_playerData;
    const EpisodeController* controller = epController.Get();
    // The unlock is tested just while the flag is still false, so the event is sent at the moment
    // of unlocking and not on later screens.
    if (!player.UnlockCrossPromote && controller != nullptr &&
        controller->epNumber >= DataManager::_dontSaveData.crossPromoteLevel) {
        player.UnlockCrossPromote = true;
        engine::ProductAnalytics::Instance().DesignEvent("CrossPromote:CrossPromoteUnlock");
    }
    // The way to the series list belongs to cross-promotion too: it shows once that is unlocked.
    if (engine::Button* more = moreSeriesButton.Get()) more->object().SetActive(player.UnlockCrossPromote);
    if (!player.UnlockCrossPromote) return;
    const DownloadGitAssets& downloader = DownloadGitAssets::Load();
    const ZorrenURLTrendsData* trends = downloader.GetLocalTrendsData();
    if (trends == nullptr) return;
    // The block cycles through its own copy, independent of what the downloader does with its data
    // afterwards.
    trendsData = *trends;
    if (engine::RectTransform* banner = crossPromoteObject.Get()) {
        slide_ = engine::TweenRunner::Main()
                     .To(engine::Handle<engine::HandleTarget>(this), [banner] { return banner->anchoredPosition3D(); },
                         [banner](const engine::Vec3& value) { banner->SetAnchoredPosition3D(value); },
                         engine::Vec3{0.0f, 0.0f, 0.0f}, kSlideSeconds)
                     .SetDelay(kSlideDelaySeconds);
    }
    // Fills the banner during the one-second wait, so it slides in with its picture and text in
    // place.
    RefreshCrossPromoteImage();
    isCD = true;
}

void GameCompletedMenuPanel::RefreshCrossPromoteImage() {
    if (!trendsData || trendsData->datas.empty()) return;
    // The index survives from one screen to the next, so a new screen goes on with the following
    // entry. With three entries it runs 0, 1, 2, and the 3 left behind wraps to 0 here; a shorter
    // catalogue is caught the same way.
    if (trendsDataIndex < 0 || trendsDataIndex >= static_cast<int>(trendsData->datas.size())) trendsDataIndex = 0;
    const ZorrenItemTrendsData& entry = trendsData->datas[static_cast<std::size_t>(trendsDataIndex)];
    ++trendsDataIndex;
    DownloadGitAssets& downloader = DownloadGitAssets::Load();
    // A sheet that is missing or cannot be cut gives no frames: the picture then stays as it was.
    showImageSprite = SpriteTools::Texture2DToSprites(downloader.GetTexture(entry.imageFile.fileName),
                                                      entry.horizontal, entry.vertical);
    if (engine::Text* text = crossPromoteText.Get()) text->SetText(entry.epName);
    crossPromoteUrl = entry.url;
    engine::ProductAnalytics::Instance().DesignEvent("CrossPromote:CrossPromoteShow:" + entry.epName);
    RequestShowUrl(downloader.ResolveAddress(entry.getUrl));
    spriteIndex = 0;
    // Already expired, so the next update shows the new sheet's first frame without waiting 0.15
    // s.
    countDown_Sprite = 0.0f;
    countDown_CP = kEntrySeconds;
}

void GameCompletedMenuPanel::OnUpdate() {
    if (!isCD) return;
    const float dt = engine::Time::Main().unscaledDeltaTime();
    countDown_Sprite -= dt;
    if (countDown_Sprite <= 0.0f) {
        // Restarts the full interval and advances by one frame, however late the update came; a
        // long stall does not skip pictures.
        countDown_Sprite = kFrameSeconds;
        if (!showImageSprite.empty()) {
            if (spriteIndex >= static_cast<int>(showImageSprite.size())) spriteIndex = 0;
            if (engine::Image* image = crossPromoteImage.Get()) {
                image->SetSprite(showImageSprite[static_cast<std::size_t>(spriteIndex)]);
            }
            ++spriteIndex;
        }
    }
    countDown_CP -= dt;
    // The refresh sets the entry countdown back to 10 s itself.
    if (countDown_CP <= 0.0f) RefreshCrossPromoteImage();
}

void GameCompletedMenuPanel::RequestShowUrl(const std::string& url) {
    DownloadGitAssets::RequestShowUrl(url);
}

void GameCompletedMenuPanel::CrossPromoteButton() {
    if (crossPromoteUrl.empty()) return;
    if (!IsWebLink(crossPromoteUrl)) return;  // downloaded data chooses the link: web addresses only
    engine::Device::Instance().OpenUrl(crossPromoteUrl);
    const engine::Text* text = crossPromoteText.Get();
    engine::ProductAnalytics::Instance().DesignEvent("CrossPromote:CrossPromoteClick:" +
                                                     (text != nullptr ? text->text() : std::string()));
}

void GameCompletedMenuPanel::MoreSeriesButton() {
    // Set before opening, so the panel finds the close-only mode when it comes up.
    MoreSeries::MoreSeriesPanel::isClosePanel = true;
    UIManager::Open(PanelName::MoreSeriesPanel);
}

// The slide writes through a plain pointer to the banner, so it must not run on once this block is
// destroyed.
void GameCompletedMenuPanel::OnDestroyed() { slide_.Kill(); }

void GameCompletedMenuPanel::RemapReferences(const engine::CloneMap& map) {
    crossPromoteButton = map.Remap(crossPromoteButton);
    crossPromoteImage = map.Remap(crossPromoteImage);
    crossPromoteText = map.Remap(crossPromoteText);
    moreSeriesButton = map.Remap(moreSeriesButton);
    crossPromoteObject = map.Remap(crossPromoteObject);
}

}  // namespace orvo
