#pragma once
// ClothChangingPanel: the closet's 2-D side (PanelName::ClothChangingPanel), over the 3-D stage.
//
// It holds the six category panels (outfit, hair style, hair colour, makeup, lipstick, lenses), of which
// one slides in at a time, the selection marker and name label, and the requirement box that states the
// look an episode asks for. Each Show re-filters the categories for the requirement (when the closet
// serves one), starts the closet's tutorial on the first visit and opens the outfit category; each Hide
// stores the records: everything chosen and unlocked in the closet reaches storage there. The exit button
// sends ClothChangingClose, on which the stage and the episode react.
//
// The categories are chained in container order, both ways round: a category's back opens the one before,
// its next (and the end of its show-off after an unlock) the one after, passing over those the
// requirement keeps closed. Each hop first points the stage's camera at the coming category.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIBase.h"
#include "game/dressup/ClothChangingCategory.h"

#include <array>
#include <functional>
#include <string>

namespace orvo {

class ClothChangingPanel : public engine::Cloneable<ClothChangingPanel, UIBase> {
public:
    static constexpr float kRequirementHiddenX = -270.0f;
    static constexpr float kRequirementShownX = 270.0f;
    static constexpr float kRequirementSeconds = 0.4f;
    static constexpr float kRequirementDelay = 0.3f;
    static constexpr int kCategoryCount = 6;

    // ---- set by the template ---------------------------------------------------------------------
    engine::Handle<OutfitPanel> outfitPanel;
    engine::Handle<HaircutPanel> haircutPanel;
    engine::Handle<HaircutColorPanel> haircutColorPanel;
    engine::Handle<MakeupPanel> makeupPanel;
    engine::Handle<LipstickPanel> lipstickPanel;
    engine::Handle<ContactLensesPanel> contactLensesPanel;
    std::string cashSprite = "Cash", gemSprite = "Gem", adSprite = "Video";
    engine::Handle<engine::RectTransform> selectObject;
    engine::Handle<engine::RectTransform> displayNameObject;
    engine::Handle<engine::Text> displayNameText;
    engine::Handle<engine::Text> displayText;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Button> outfitCameraButton, haircutCameraButton, makeupCameraButton;

    // ---- state -----------------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> displayObject;  // the requirement box: displayText's parent
    static inline int GuideCount = 0;                     // the closet tutorial's step, for analytics

    // ---- the ad bubble and the ad break the closet shows from the second visit on ------------------
    // Filled where the game is put together; empty: the closet shows neither.
    static inline std::function<void()> openAdPanels;
    static inline std::function<void()> closeAdPanels;

    // ---- the panel cycle --------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;

    // ---- buttons ---------------------------------------------------------------------------------
    void Exit();
    void ShowOutfitCamera();
    void ShowHaircutCamera();
    void ShowMakeupCamera();

    // ---- shared with the categories --------------------------------------------------------------
    // (0, 180, 0) while interstitial ads are on: the categories sit above the ad banner.
    engine::Vec3 GetPlusVector3() const;
    // The name label above `item` (hidden for an empty name).
    void DisplayName(const std::string& name, engine::RectTransform* item);
    // The selection marker onto `item`.
    void MarkSelected(engine::Object& item);
    // The categories in container order (nullptr for one the template lacks).
    std::array<IClothChangingCategory*, kCategoryCount> Categories() const;
    // The category shown or sliding in now, or nullptr.
    IClothChangingCategory* CurrentCategory() const;
    // The requirement this visit serves, or nullptr.
    const ClothChangingRequirement* requirement() const { return hasRequirement_ ? &requirement_ : nullptr; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Chain();
    void SetCameraFor(ClothChangingScene::SelectPanelItem category);

    ClothChangingRequirement requirement_;
    bool hasRequirement_ = false;
};

}  // namespace orvo
