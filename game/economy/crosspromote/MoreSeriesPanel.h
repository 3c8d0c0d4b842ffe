#pragma once
// The more-series panel: the series of the static cross-promotion catalogue in a horizontal list, the
// game's own series ("velkane") first with a play button, the others with a download button that opens
// their store link. Selecting another series requests its impression address and reports the
// impression; a download tap reports the click.
//
// Two ways in. From the end-of-episode menu (close-only mode, isClosePanel): play only closes the panel.
// From the end-of-story trigger: play finishes the current episode (GameCompleted). The close-only mode
// lasts for the showing the menu opened and ends when the panel hides. With no catalogue the list is
// empty and opening the panel acts at once as the play button.
//
// The list is built once, at Init, from the catalogue the downloader has then; while the panel shows,
// the medium-rectangle or banner ad is hidden and comes back as it was when it hides.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ui/UIBase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvo {
enum class PlotBranch : int;
}

namespace orvo::MoreSeries {

class EpItem : public engine::Cloneable<EpItem, engine::Behaviour> {
public:
    engine::Sprite showImageSprite;
    engine::Sprite bjSprite;
    std::string url;
    std::string getUrl;
    std::string epName;
    std::function<void(EpItem&)> selectEpItem;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Button> button;

    void Init(engine::Sprite showImage, engine::Sprite background, std::string link, std::string impression,
              std::string name, std::function<void(EpItem&)> onSelect);
    void ClickButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class MoreSeriesPanel : public engine::Cloneable<MoreSeriesPanel, UIBase> {
public:
    static constexpr float kFadeSeconds = 0.35f;
    static inline bool isClosePanel = false;

    // ---- set by the template ----------------------------------------------------------------------
    std::string epName = "velkane";
    engine::Handle<engine::Image> showSelectImage;
    engine::Handle<engine::Image> bjImage;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> downloadButton;
    engine::Handle<engine::RectTransform> itemParent;
    engine::Handle<engine::Object> itemTemplate;  // inactive; copied per series
    engine::Handle<engine::ScrollRect> itemView;
    engine::Handle<engine::CanvasGroup> panelGroup;

    // ---- state ------------------------------------------------------------------------------------
    std::vector<engine::Handle<EpItem>> epItems;
    engine::Handle<EpItem> selectEpItem;
    bool isShowMRec = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoadingItems();
    void SelectEpItem(EpItem& item);
    void PlayButton();
    void DownloadButton();
    void GameCompleted(const std::string& branch, PlotBranch plotBranch);

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    void Fade(float alpha, std::function<void()> done);

    engine::Tween fade_;
    bool hiding_ = false;
};

// Bound to the signal at the end of the story: opens the more-series panel.
class TriggerMoreSeries : public engine::Cloneable<TriggerMoreSeries, engine::Behaviour> {
public:
    void GameTheEnd();
};

}  // namespace orvo::MoreSeries
