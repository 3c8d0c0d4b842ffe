/*
 * Fills the carousel with covers made from two templates and records in the player data whether
 * the panel is showing. Init does the building and the button binding once; Show then relies on
 * those covers being in the carousel to find the current drama's. Each cover carries only a
 * picture name and one string, which is both its key and what its tap acts on.
 */
#include "game/story/selection/EpisodesPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/EpisodeDownloadItem.h"
#include "game/story/selection/EpisodeItem.h"

namespace orvo {
namespace {

// A copy of a cover template under the carousel's band, switched on; its cover component or none.
template <class Cover>
Cover* MakeCover(const engine::Object& model, CustomHorizontalScrollView& carousel) {
    engine::RectTransform* band = carousel.content.Get();
    engine::Object& cover = engine::Object::Instantiate(model, band != nullptr ? &band->object() : nullptr);
    cover.SetActive(true);
    auto* item = cover.GetComponent<Cover>();
    // The null result makes Init skip AddItem, so a template without its component costs its own
    // covers and not the rest of the panel.
    if (item == nullptr) engine::Log::Error("EpisodesPanel: the cover template " + model.name() + " has no cover component");
    return item;
}

}  // namespace

void EpisodesPanel::Init() {
    UIBase::Init();
    if (built_) return;
    // Set before the carousel check, so a template without a carousel is reported once and not
    // tried again. The buttons are bound ahead of that check too, which keeps the panel closable
    // in that case.
    built_ = true;
    if (engine::Button* close = closeButton.Get()) {
        close->onClick.AddListener([this] { ClickButton(); });
        // The button has two listeners: the inherited ClickButton above, and this one, which asks
        // for the panel to be closed.
        close->onClick.AddListener([this] { CloseButton(); });
    }
    if (engine::Button* mail = mailButton.Get()) mail->onClick.AddListener([this] { EMail(); });
    CustomHorizontalScrollView* carousel = view.Get();
    if (carousel == nullptr) {
        engine::Log::Error("EpisodesPanel: the template has no carousel");
        return;
    }
    const DramaObjectArrayData& catalogue = DataManager::_allConfig.dramaObjectArray;
    // A missing template drops only its own kind of cover, because the two loops do not depend on
    // each other.
    if (const engine::Object* model = itemObject.Get()) {
        for (const DramaObjectItem& drama : catalogue.deamaObjectArray) {
            if (EpisodeItem* item = MakeCover<EpisodeItem>(*model, *carousel)) {
                carousel->AddItem(*item, drama.sprite, drama.dramaName);
            }
        }
    }
    if (const engine::Object* model = itemDownloadObject.Get()) {
        for (const EpisodeDownloadData& link : catalogue.episodeDownloadDatas) {
            if (EpisodeDownloadItem* item = MakeCover<EpisodeDownloadItem>(*model, *carousel)) {
                // The link goes in where a drama cover gets its name; EpisodeDownloadItem opens
                // that same string when tapped.
                carousel->AddItem(*item, link.sprite, link.URL);
            }
        }
    }
}

void EpisodesPanel::Show() {
    UIBase::Show();
    if (CustomHorizontalScrollView* carousel = view.Get()) carousel->ShowItem(DataManager::_playerData.dramaName);
    // The flag changes before SaveData so that the saved record includes it; Hide keeps the same
    // order.
    DataManager::_playerData.isEpisodesPanel = true;
    DataManager::SaveData();
}

void EpisodesPanel::Hide() {
    UIBase::Hide();
    DataManager::_playerData.isEpisodesPanel = false;
    DataManager::SaveData();
}

void EpisodesPanel::CloseButton() { UIManager::Close(PanelName::EpisodesPanel); }

void EpisodesPanel::EMail() { engine::Device::Instance().OpenUrl("mailto:" + supportAddress); }

void EpisodesPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    view = map.Remap(view);
    itemObject = map.Remap(itemObject);
    itemDownloadObject = map.Remap(itemDownloadObject);
    closeButton = map.Remap(closeButton);
    mailButton = map.Remap(mailButton);
}

}  // namespace orvo
