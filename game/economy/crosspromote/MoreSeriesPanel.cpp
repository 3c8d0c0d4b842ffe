/*
 * Builds a selectable list from the downloader's static catalogue and turns the play and download
 * buttons into actions. Init wires the buttons and calls LoadingItems, which copies the template
 * per entry; each copy reports its tap back to SelectEpItem, and that updates the large pictures
 * and chooses which button shows. Show and Hide wrap the panel in a fade and swap the ads out and
 * back. The static isClosePanel decides whether PlayButton merely closes the panel or runs
 * GameCompleted, and it is cleared only when a fade-out finishes.
 */
#include "game/economy/crosspromote/MoreSeriesPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/LinkSettings.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/crosspromote/DownloadGitAssets.h"
#include "game/economy/crosspromote/SpriteTools.h"
#include "game/story/EpisodeController.h"
#include "game/story/SceneData.h"
#include "game/story/SceneLoading.h"

namespace orvo::MoreSeries {
namespace {

engine::Sprite CachedSprite(DownloadGitAssets& downloader, const std::string& fileName) {
    return SpriteTools::Texture2DToSprite(downloader.GetTexture(fileName));
}

}  // namespace

// ---- EpItem ----------------------------------------------------------------------------------------

void EpItem::Init(engine::Sprite showImage, engine::Sprite background, std::string link, std::string impression,
                  std::string name, std::function<void(EpItem&)> onSelect) {
    showImageSprite = showImage;
    bjSprite = background;
    url = std::move(link);
    getUrl = std::move(impression);
    epName = std::move(name);
    selectEpItem = std::move(onSelect);
    if (engine::Image* picture = image.Get()) picture->SetSprite(showImageSprite);
    // bound_ keeps a second Init on the same item from adding another listener, which would make
    // one tap report twice. The new link, pictures and callback still take effect, because the
    // listener goes through ClickButton.
    if (engine::Button* tap = button.Get(); tap != nullptr && !bound_) {
        bound_ = true;
        const engine::Handle<EpItem> self(this);
        tap->onClick.AddListener([self] {
            if (EpItem* item = self.Get()) item->ClickButton();
        });
    }
}

void EpItem::ClickButton() {
    if (selectEpItem) selectEpItem(*this);
}

// A copied item starts with the template's handles; the map exchanges them for the copy's own
// image and button. A new handle to a child object has to be added here too.
void EpItem::RemapReferences(const engine::CloneMap& map) {
    image = map.Remap(image);
    button = map.Remap(button);
}

// ---- MoreSeriesPanel -------------------------------------------------------------------------------

void MoreSeriesPanel::Init() {
    // The listeners hold a handle instead of a bare this, so a click after the panel is gone does
    // nothing.
    const engine::Handle<MoreSeriesPanel> self(this);
    if (playButton) playButton->onClick.AddListener([self] {
        if (MoreSeriesPanel* panel = self.Get()) panel->PlayButton();
    });
    if (downloadButton) downloadButton->onClick.AddListener([self] {
        if (MoreSeriesPanel* panel = self.Get()) panel->DownloadButton();
    });
    LoadingItems();
}

void MoreSeriesPanel::LoadingItems() {
    DownloadGitAssets& downloader = DownloadGitAssets::Load();
    const ZorrenURLStaticData* catalogue = downloader.GetLocalStaticData();
    // Leaves epItems empty, which Show treats as having nothing to offer.
    if (catalogue == nullptr || !itemTemplate) return;
    const engine::Handle<MoreSeriesPanel> self(this);
    for (const ZorrenItemStaticData& entry : catalogue->datas) {
        const engine::Sprite listSprite = CachedSprite(downloader, entry.imageFile.fileName);
        if (!listSprite) {
            // Its picture has not arrived (or is not a picture): an item with nothing to show is left out.
            engine::Log::Warning("MoreSeriesPanel: " + entry.epName + " has no cached list picture; not listed");
            continue;
        }
        // Unlike the list picture, the background may be missing; the entry is still listed.
        const engine::Sprite background = CachedSprite(downloader, entry.bjFile.fileName);
        engine::Object& copy = engine::Object::Instantiate(*itemTemplate, itemParent ? &itemParent->object() : nullptr);
        // The template is kept inactive, so its copy has to be switched on.
        copy.SetActive(true);
        EpItem* item = copy.GetComponent<EpItem>();
        if (item == nullptr) continue;
        // The two links are treated differently. The impression address may be relative and is
        // resolved now, while the store link is stored as it came and checked in DownloadButton
        // before it is opened.
        item->Init(listSprite, background, entry.url, downloader.ResolveAddress(entry.getUrl), entry.epName,
                   [self](EpItem& tapped) {
                       if (MoreSeriesPanel* panel = self.Get()) panel->SelectEpItem(tapped);
                   });
        epItems.emplace_back(item);
        if (entry.epName == epName) {
            // Changes only the place among the siblings on screen; epItems stays in catalogue
            // order. For entries x, velkane, y the list shows velkane, x, y, while epItems holds
            // x, velkane, y.
            copy.SetAsFirstSibling();
            SelectEpItem(*item);
        }
    }
    if (!selectEpItem && !epItems.empty()) selectEpItem = epItems.front();
}

void MoreSeriesPanel::SelectEpItem(EpItem& item) {
    // Tapping the selected item again must not request and report another impression.
    if (selectEpItem.Get() == &item) return;
    selectEpItem = &item;
    if (showSelectImage) showSelectImage->SetSprite(item.showImageSprite);
    if (bjImage) bjImage->SetSprite(item.bjSprite);
    // Exactly one of the two buttons is active after a selection: play for the game's own series,
    // download for any other.
    const bool own = item.epName == epName;
    if (playButton) playButton->object().SetActive(own);
    if (downloadButton) downloadButton->object().SetActive(!own);
    if (!own && !item.getUrl.empty()) {
        DownloadGitAssets::RequestShowUrl(item.getUrl);
        engine::ProductAnalytics::Instance().DesignEvent("CrossPromote:CrossPromoteShow:" + item.epName);
    }
}

void MoreSeriesPanel::Show() {
    UIBase::Show();
    hiding_ = false;
    fade_.Kill();
    AdsSdk& ads = AdsSdk::AD();
    // Remembered before the ads are hidden, because Hide uses it to choose which of the two comes
    // back.
    isShowMRec = ads.IsShowMRec;
    ads.HideBanner();
    ads.HideMRec();
    // An empty list goes straight to the play action and skips the fade-in. The ads are already
    // hidden by then, so closing the panel brings one back.
    if (epItems.empty()) {
        PlayButton();
        return;
    }
    if (panelGroup) panelGroup->SetAlpha(0.0f);
    Fade(1.0f, nullptr);
}

void MoreSeriesPanel::Hide() {
    // A second close during the fade would otherwise restart it. Show clears the flag as well, so
    // a reopened panel can be hidden again.
    if (hiding_) return;
    hiding_ = true;
    const engine::Handle<MoreSeriesPanel> self(this);
    Fade(0.0f, [self] {
        MoreSeriesPanel* panel = self.Get();
        if (panel == nullptr) return;
        panel->hiding_ = false;
        // The base class hides the panel only once it is fully transparent; calling it earlier
        // would cut the fade short.
        panel->UIBase::Hide();
        if (panel->isShowMRec) {
            AdsSdk::AD().ShowMRec("MRec");
        } else {
            AdsSdk::AD().ShowBanner("Banner");
        }
        // Reset after the fade, not when Hide is called, so PlayButton keeps its close-only
        // meaning until the panel is gone.
        isClosePanel = false;
    });
}

void MoreSeriesPanel::Fade(float alpha, std::function<void()> done) {
    // One tween at a time owns the alpha; a fade-out and a fade-in left running together would
    // both write it.
    fade_.Kill();
    engine::CanvasGroup* group = panelGroup.Get();
    const engine::Handle<engine::HandleTarget> owner(this);
    if (group == nullptr) {
        // Without a canvas group a tween from 0 to 0 still takes kFadeSeconds, so done runs after
        // the same delay and Hide can finish.
        fade_ = engine::TweenRunner::Main().To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, kFadeSeconds);
    } else {
        fade_ = engine::TweenRunner::Main().To(owner, [group] { return group->alpha(); },
                                                [group](float value) { group->SetAlpha(value); }, alpha, kFadeSeconds);
    }
    if (done) fade_.OnComplete(std::move(done));
}

void MoreSeriesPanel::PlayButton() {
    if (isClosePanel) {
        UIManager::Close(PanelName::MoreSeriesPanel);
        return;
    }
    // Outside close-only mode play ends the episode, with an empty branch name and branch A.
    GameCompleted("", PlotBranch::A);
}

void MoreSeriesPanel::DownloadButton() {
    EpItem* item = selectEpItem.Get();
    if (item == nullptr || item->url.empty()) return;
    // Downloaded data chooses the link: only a web address is opened.
    if (!IsWebLink(item->url)) {
        engine::Log::Warning("MoreSeriesPanel: the link of " + item->epName + " is not a web address; not opened");
        return;
    }
    engine::Device::Instance().OpenUrl(item->url);
    engine::ProductAnalytics::Instance().DesignEvent("CrossPromote:CrossPromoteClick:" + item->epName);
}

void MoreSeriesPanel::GameCompleted(const std::string& branch, PlotBranch plotBranch) {
    // Looked up at the time of the tap, since the panel holds no reference to the episode. Without
    // a controller there is nothing to report or advance, so no analytics are sent and no scene
    // change starts.
    EpisodeController* controller = engine::Object::FindFirstOfType<EpisodeController>();
    if (controller == nullptr) {
        engine::Log::Error("MoreSeriesPanel: no episode is playing; the panel only closes");
        UIManager::Close(PanelName::MoreSeriesPanel);
        return;
    }
    const std::string content(EpisodeController::kContentItem);
    engine::ProductAnalytics::Instance().ProgressionEvent(engine::ProgressionStatus::Complete, controller->dramaName_GA,
                                                          controller->level_GA, content);
    EpisodeController::ProgressionDesignEvent(engine::ProgressionStatus::Complete, controller->dramaName_GA,
                                              controller->epName, content);
    engine::EventAnalytics::Instance().LogEvent(
        "Episode_Complete", {{"EpisodeGroup", controller->dramaName_GA}, {"EpisodePrefab", controller->epName}});
    engine::Log::Info("切换场景，" + branch + "," + PlotBranchName(plotBranch));
    // Set before LoadingPanel is opened and cleared right after, so the flag describes this one
    // transition only. Opening the panel later, or clearing the flag earlier, would hide the value
    // from code that runs during Open.
    DataManager::_dontSaveData.isEndSceneNode = SceneLoading::NextSceneNode(branch, plotBranch);
    UIManager::Close(PanelName::PlotPromptPanel);
    UIManager::Close(PanelName::MoreSeriesPanel);
    UIManager::Open(PanelName::LoadingPanel);
    DataManager::_dontSaveData.isEndSceneNode = false;
    DataManager::SaveData();
}

// Does for the panel what EpItem does for an item: handles left out here would still refer to the
// objects of the source panel.
void MoreSeriesPanel::RemapReferences(const engine::CloneMap& map) {
    showSelectImage = map.Remap(showSelectImage);
    bjImage = map.Remap(bjImage);
    playButton = map.Remap(playButton);
    downloadButton = map.Remap(downloadButton);
    itemParent = map.Remap(itemParent);
    itemTemplate = map.Remap(itemTemplate);
    itemView = map.Remap(itemView);
    panelGroup = map.Remap(panelGroup);
}

// The fade's callbacks hold a bare CanvasGroup pointer, so the tween is stopped together with the
// panel.
void MoreSeriesPanel::OnDestroyed() { fade_.Kill(); }

// ---- TriggerMoreSeries -----------------------------------------------------------------------------

void TriggerMoreSeries::GameTheEnd() { UIManager::Open(PanelName::MoreSeriesPanel); }

}  // namespace orvo::MoreSeries
