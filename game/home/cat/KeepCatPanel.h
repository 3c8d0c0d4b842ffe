#pragma once
// The cat room: the panel (KeepCatPanel, 18) the cat scene opens once the cat is adopted. It holds the
// cat HUD (RewardPanel) and three slide-up sub-panels: the function bar (feed, interact, dress,
// decorate, quit), the category list and the item list with its pay buttons. Every action on the cat
// goes through the cat's delegate fields (KeepCat_Cat), each invoked only when it has a target; every
// choice is stored in KeepCatData.
//
// On each Show the room first makes the player choose a bowl, a nest and a shelf, in that order, from
// lists without a back button; then the cat comes in, and only when its graph reports the entry do the
// function bar and the HUD appear. Steps 2 and 3 of the cat tutorial circle the feed and interact
// buttons. Once step 3 is done the ad break and the ad bubble open alongside the room
// (AdOverlays) and close with it. Main thread only.
#include "game/core/ui/UIBase.h"
#include "game/home/cat/CatState.h"
#include "game/home/cat/KeepCatBuyPanel.h"
#include "game/home/cat/KeepCatClassifyPanel.h"
#include "game/home/cat/KeepCatType.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/KeepCatUIBase.h"
#include "game/home/cat/RewardPanel.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orvo::KeepCat {

class KeepCatPanel;

// The function bar.
class KeepCatFunctionPanel : public engine::Cloneable<KeepCatFunctionPanel, KeepCatUIBase> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Button> feedButton;
    engine::Handle<engine::Button> feedButton_R;
    engine::Handle<engine::Button> interactButton;
    engine::Handle<engine::Button> interactButton_R;
    engine::Handle<engine::Button> dressButton;
    engine::Handle<engine::Button> propButton;
    engine::Handle<engine::Button> quitButton;

    void Init(KeepCatPanel* panel) override;
    // The tutorial steps 2 and 3 point at feed and interact once the bar is in.
    void OpenCallback() override;

    void FeedButton();
    void InteractButton();
    void DressButton();
    void PropButton();
    void QuitButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class KeepCatPanel : public engine::Cloneable<KeepCatPanel, UIBase> {
public:
    using ClassifyData = KeepCat::ClassifyData;

    // ---- set by the template ------------------------------------------------------------------------
    std::vector<KeepCatItemData> feedDatas;
    std::vector<KeepCatItemData> interactDatas;
    std::vector<KeepCatItemData> feedBowlDatas;
    std::vector<KeepCatItemData> litterDatas;
    std::vector<KeepCatItemData> propDatas;
    std::vector<KeepCatItemData> dressDatas_Chocker;
    std::vector<KeepCatItemData> dressDatas_Glasses;
    std::vector<KeepCatItemData> dressDatas_Hat;
    engine::Handle<RewardPanel> rewardPanel;
    engine::Handle<KeepCatFunctionPanel> keepCatFunctionPanel;
    engine::Handle<KeepCatClassifyPanel> keepCatClassifyPanel;
    engine::Handle<KeepCatBuyPanel> keepCatBuyPanel;
    engine::Handle<engine::Object> hadeObject;  // the hand shown while stroking

    // ---- run state ----------------------------------------------------------------------------------
    engine::Handle<KeepCat_Cat> _keepCat;  // found at every Show
    ClassifyData classifyData;

    KeepCat_Cat* KeepCatScript() const { return _keepCat.Get(); }

    // ---- the panel cycle ----------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;

    // ---- the cat's view and look --------------------------------------------------------------------
    void KeepCatTypeCamera(KeepCatType keepCatType);
    void OriginCamera();
    // The saved bowl, nest and shelf back on the cat (undoing previews).
    void Restore();
    void QuitPanel();

    // ---- the forced first choice ------------------------------------------------------------------------
    void TestingMustPurchased();
    void TestingMustPurchased_Bowl(const KeepCatItemData& item, std::function<void()> completion);
    void TestingMustPurchased_CatNest(const KeepCatItemData& item, std::function<void()> completion);
    void TestingMustPurchased_CatShelf(const KeepCatItemData& item, std::function<void()> completion);

    // ---- the function bar's lists ---------------------------------------------------------------------
    void FeedingCall();
    void InteractCall();
    void DressClassifyCall();
    void DecorateClassifyCall();
    void DressSelectCall(const ClassifyData& data);
    void DecorateSelectCall(const ClassifyData& data);
    void DressBackCall();
    void DecorateBackCall();
    void FeedingEndedCall();
    void InteractEndedCall();
    void DressCollarEndedCall();
    void DecorateCollarEndedCall();

    // ---- commits and previews -------------------------------------------------------------------------
    void FeedingSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void InteractSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void InteractSelectCall(const KeepCatItemData&) {}
    void DressChockerSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DressGlassesSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DressHatSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DressChockerSelectCall(const KeepCatItemData& item);
    void DressGlassesSelectCall(const KeepCatItemData& item);
    void DressHatSelectCall(const KeepCatItemData& item);
    void DecorateFeedSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DecorateLitterSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DecoratePropSelectCall(const KeepCatItemData& item, std::function<void()> completion);
    void DecorateFeedSelectCall(const KeepCatItemData& item);
    void DecorateLitterSelectCall(const KeepCatItemData& item);
    void DecoratePropSelectCall(const KeepCatItemData& item);

    // ---- reading ----------------------------------------------------------------------------------------
    // The saved id of an item kind ("" for the kinds nothing is saved for).
    static std::string GetClassifyItemName(KeepCatType keepCatType);
    static ClassifyData GetClassifyData(const std::vector<KeepCatItemData>& array, KeepCatType keepCatType);
    const std::vector<KeepCatItemData>& ListOf(KeepCatType type) const;
    void SetCatState(CatState state);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // One item kind of a category list: what the entries of its item list commit and preview.
    struct ItemListCalls {
        KeepCatType type;
        void (KeepCatPanel::*commit)(const KeepCatItemData&, std::function<void()>);
        void (KeepCatPanel::*preview)(const KeepCatItemData&);
    };
    // In place of the open category list, the item list of the category `data` names, its entries
    // calling the row of `kinds` for that kind (nothing for a kind without a row); `back` returns to the
    // category list. A decoration list selects the saved item and names it.
    void OpenItemList(const ClassifyData& data, std::span<const ItemListCalls> kinds, bool isDecoration,
                      void (KeepCatPanel::*back)());
    // Back from an item list to the category list of `slots`, whose picks go to `select`; false when
    // the room has no category list.
    bool ReopenCategories(const std::vector<ClassifyData>& slots, void (KeepCatPanel::*select)(const ClassifyData&));
    // A dress or decoration item stored in `saved`, and back to its category list.
    void CommitDress(std::string& saved, const KeepCatItemData& item);
    void CommitDecoration(std::string& saved, const KeepCatItemData& item);
    std::vector<ClassifyData> DressSlots() const;
    std::vector<ClassifyData> DecorateSlots() const;
    void ShowCatBowl(bool isEat);
    void HideCatBowl();
    void Entered();
    void OpenFunctionBar();
    bool bound_ = false;
};

}  // namespace orvo::KeepCat
