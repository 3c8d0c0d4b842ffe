#pragma once
// The story selection, opened from the main menu's hub over it: a carousel with one cover per drama of
// the catalogue, in catalogue order, then one per web link. The covers are built once, on the panel's
// first load. Showing the panel brings the current drama's cover to the centre at once and refreshes
// every progress bar; selecting the centred drama cover makes it current and closes the panel, after
// which the hub's play button starts it. Showing and hiding save the records. It does not pause the game.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string>

namespace orvo {

class CustomHorizontalScrollView;

class EpisodesPanel : public engine::Cloneable<EpisodesPanel, UIBase> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<CustomHorizontalScrollView> view;
    engine::Handle<engine::Object> itemObject;          // a drama cover, carrying EpisodeItem
    engine::Handle<engine::Object> itemDownloadObject;  // a link cover, carrying EpisodeDownloadItem
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> mailButton;  // bound to EMail
    std::string supportAddress = "support@orvo.example";

    void Init() override;
    void Show() override;
    void Hide() override;

    void CloseButton();
    // Opens a mail link to the support address.
    void EMail();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool built_ = false;
};

}  // namespace orvo
