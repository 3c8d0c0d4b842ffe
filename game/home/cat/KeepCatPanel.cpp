/*
 * Leads the player through the cat room: a forced first choice of bowl, nest and shelf, the cat's
 * entrance, and then the function bar with its lists. The sub-panels take turns, and the callback
 * given to one panel's Close usually opens the next. Previews go to the cat through its callbacks
 * and leave the record alone, while commits write the item id into the player's cat record. Going
 * back replays the record to the cat, so a look that was tried but not bought disappears. The cat
 * is looked up on Show, and most calls to it are skipped when there is none.
 */
#include "game/home/cat/KeepCatPanel.h"

#include "engine/core/Log.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/AdOverlays.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/home/cat/KeepCat_Cat.h"

#include <algorithm>
#include <utility>

namespace orvo::KeepCat {
namespace {

// Returns a reference into the player data, so an assignment through it changes the record that
// DataManager::SaveData writes.
KeepCatData& Cat() { return DataManager::_playerData.keepCatData; }

void Bind(const engine::Handle<engine::Button>& button, UIBase* panel, std::function<void()> handler) {
    if (!button) return;
    // The panel's click handler is registered before the button's own handler. The panel is held
    // as a plain pointer and must outlive the button's listeners.
    if (panel != nullptr) button->onClick.AddListener([panel] { panel->ClickButton(); });
    button->onClick.AddListener(std::move(handler));
}

void CircleOver(const engine::Handle<engine::Button>& button, GuideText hint) {
    // Without a mask or a button there is no circle and no text, and the room carries on without
    // the hint.
    GuideMask* mask = GuideMask::Instance();
    if (mask == nullptr || !button) return;
    mask->CreateCircleMaskoffset(button->object().GetComponent<engine::RectTransform>(), 0.0f, nullptr);
    mask->SetText1(hint);
}

}  // namespace

// ---- KeepCatFunctionPanel ------------------------------------------------------------------------------

void KeepCatFunctionPanel::Init(KeepCatPanel* panel) {
    KeepCatUIBase::Init(panel);
    if (bound_) return;
    bound_ = true;
    // Feed and interact have two buttons each, and both of a pair share one handler, so tutorial
    // progress is the same whichever is pressed.
    Bind(feedButton, panel, [this] { FeedButton(); });
    Bind(feedButton_R, panel, [this] { FeedButton(); });
    Bind(interactButton, panel, [this] { InteractButton(); });
    Bind(interactButton_R, panel, [this] { InteractButton(); });
    Bind(dressButton, panel, [this] { DressButton(); });
    Bind(propButton, panel, [this] { PropButton(); });
    Bind(quitButton, panel, [this] { QuitButton(); });
}

void KeepCatFunctionPanel::OpenCallback() {
    const int step = DataManager::_playerData.KeepCatGuide;
    // The bar takes part in tutorial steps 2 and 3. At 2 the circle goes over the feed button with
    // the feeding hint, at 3 over the interact button with the mood hint; with other values the
    // bar opens plainly.
    if (step != 2 && step != 3) return;
    CircleOver(step == 2 ? feedButton : interactButton, step == 2 ? GuideText::CatFeedGuide : GuideText::CatMoodGuide);
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::KeepCat, step, engine::ProgressionStatus::Start);
}

// A tap on the bar while it slides out (or before it is in) would open a second list over the first.
void KeepCatFunctionPanel::FeedButton() {
    if (!IsOpen() || keepCatPanel == nullptr) return;
    keepCatPanel->FeedingCall();
    // The list opens in or out of the tutorial; what follows is just for step 2.
    if (DataManager::_playerData.KeepCatGuide != 2) return;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::KeepCat, 2, engine::ProgressionStatus::Complete);
    // Moving to 3 makes the next opening of the bar, after the feeding list is left, circle the
    // interact button. This handler does not save by itself.
    DataManager::_playerData.KeepCatGuide = 3;
}

void KeepCatFunctionPanel::InteractButton() {
    if (!IsOpen() || keepCatPanel == nullptr) return;
    keepCatPanel->InteractCall();
    if (DataManager::_playerData.KeepCatGuide != 3) return;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::KeepCat, 3, engine::ProgressionStatus::Complete);
    // 4 matches neither step tested in OpenCallback, so the bar shows no more circles.
    DataManager::_playerData.KeepCatGuide = 4;
    // The room's tutorial is over: from the next visit on, the ad break and bubble come with the room.
    DataManager::_playerData.isKeepCatMoodGuide = true;
}

void KeepCatFunctionPanel::DressButton() {
    if (IsOpen() && keepCatPanel != nullptr) keepCatPanel->DressClassifyCall();
}

void KeepCatFunctionPanel::PropButton() {
    if (IsOpen() && keepCatPanel != nullptr) keepCatPanel->DecorateClassifyCall();
}

void KeepCatFunctionPanel::QuitButton() {
    if (!IsOpen() || keepCatPanel == nullptr) return;
    // The cat is told to leave before the room's panels are closed, while this panel still holds
    // it.
    keepCatPanel->QuitPanel();
    UIManager::Close(PanelName::KeepCatPanel);
    UIManager::Close(PanelName::GameSettingsPanel);
    UIManager::Close(PanelName::CurrencyPanel);
}

void KeepCatFunctionPanel::RemapReferences(const engine::CloneMap& map) {
    KeepCatUIBase::RemapReferences(map);
    feedButton = map.Remap(feedButton);
    feedButton_R = map.Remap(feedButton_R);
    interactButton = map.Remap(interactButton);
    interactButton_R = map.Remap(interactButton_R);
    dressButton = map.Remap(dressButton);
    propButton = map.Remap(propButton);
    quitButton = map.Remap(quitButton);
}

// ---- KeepCatPanel: the cycle ---------------------------------------------------------------------------

void KeepCatPanel::Init() {
    UIBase::Init();
    // The sub-panels guard their own listeners as well; this flag keeps their Init from being run
    // again from here.
    if (bound_) return;
    bound_ = true;
    if (rewardPanel) rewardPanel->Init(this);
    if (keepCatFunctionPanel) keepCatFunctionPanel->Init(this);
    if (keepCatClassifyPanel) keepCatClassifyPanel->Init(this);
    if (keepCatBuyPanel) keepCatBuyPanel->Init(this);
}

void KeepCatPanel::Show() {
    UIBase::Show();
    // Looked up on each Show, and before TestingMustPurchased, which needs the cat for the bowl
    // and the entrance. When no cat is found the handle is empty.
    _keepCat = engine::Object::FindFirstOfType<KeepCat_Cat>();
    if (keepCatFunctionPanel) keepCatFunctionPanel->Show();
    if (keepCatClassifyPanel) keepCatClassifyPanel->Show();
    if (keepCatBuyPanel) keepCatBuyPanel->Show();
    // The reward panel stays invisible during the forced choice and the entrance; Entered brings
    // it up.
    if (rewardPanel && rewardPanel->panelGroup) rewardPanel->panelGroup->SetAlpha(0.0f);
    TestingMustPurchased();
    if (hadeObject) hadeObject->SetActive(false);
    // The flag is set when the interact step of the tutorial is completed, so a first visit runs
    // without the overlays. Hide closes them without asking for the flag.
    if (DataManager::_playerData.isKeepCatMoodGuide) AdOverlays::Open();
}

void KeepCatPanel::Hide() {
    UIBase::Hide();
    AdOverlays::Close();
}

// ---- the cat's view and look ---------------------------------------------------------------------------

void KeepCatPanel::KeepCatTypeCamera(KeepCatType keepCatType) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->KeepCatTypeCameraCallback.Invoke(keepCatType);
}

void KeepCatPanel::OriginCamera() {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->OriginCameraCallback.Invoke();
}

void KeepCatPanel::Restore() {
    KeepCat_Cat* cat = _keepCat.Get();
    if (cat == nullptr) return;
    // Sends the saved ids to the cat. Chokers, glasses and hats are not included; DressBackCall
    // puts those back.
    cat->CatBowlCallback.Invoke(Cat().bowl);
    cat->CatNestCallback.Invoke(Cat().catNest);
    // The second argument is false here and true in the shelf preview, so the cat can tell a
    // restored shelf from one being tried.
    cat->CatShelfCallback.Invoke(Cat().shelf, false);
}

void KeepCatPanel::SetCatState(CatState state) {
    KeepCat_Cat* cat = _keepCat.Get();
    // Both the cat and its state component may be absent, in which case the request is dropped.
    if (cat != nullptr && cat->keepCatNodeCanvasData) cat->keepCatNodeCanvasData->catState = state;
}

void KeepCatPanel::QuitPanel() {
    // The state is changed before Quit, so the cat is already in Leave when Quit runs.
    SetCatState(CatState::Leave);
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->Quit();
}

void KeepCatPanel::ShowCatBowl(bool isEat) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->ShowCatBowl(isEat);
}

void KeepCatPanel::HideCatBowl() {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->HideCatBowl();
}

// ---- the forced first choice -----------------------------------------------------------------------------

void KeepCatPanel::TestingMustPurchased() {
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    const KeepCatData& cat = Cat();
    // One pass handles one missing item, and the commit calls this method again after the list has
    // closed. An empty record thus gives the bowl list, then the nest list, then the shelf list,
    // and the fourth pass goes on to the entrance. A record that lacks just the shelf starts with
    // the shelf list.
    if (buy != nullptr && (cat.bowl.empty() || cat.catNest.empty() || cat.shelf.empty())) {
        if (cat.bowl.empty()) {
            // The null back callback hides the back button, so the choice cannot be skipped. The
            // saved bowl is empty in this branch, so the key matches nothing and the first bowl is
            // selected.
            buy->SetItemsData(
                feedBowlDatas, true, KeepCatType::Bowl,
                [this](const KeepCatItemData& item, std::function<void()> done) { TestingMustPurchased_Bowl(item, done); },
                [this](const KeepCatItemData& item) { DecorateFeedSelectCall(item); }, nullptr, cat.bowl, true);
        } else if (cat.catNest.empty()) {
            buy->SetItemsData(
                litterDatas, true, KeepCatType::CatNest,
                [this](const KeepCatItemData& item, std::function<void()> done) {
                    TestingMustPurchased_CatNest(item, done);
                },
                [this](const KeepCatItemData& item) { DecorateLitterSelectCall(item); }, nullptr, "", true);
        } else {
            buy->SetItemsData(
                propDatas, true, KeepCatType::Shelf,
                [this](const KeepCatItemData& item, std::function<void()> done) {
                    TestingMustPurchased_CatShelf(item, done);
                },
                [this](const KeepCatItemData& item) { DecoratePropSelectCall(item); }, nullptr, "", true);
        }
        // The list was filled while closed and is opened once its content is complete.
        buy->Open();
        ShowCatBowl(false);
        return;
    }
    // Reached when all three ids are saved, or when there is no item list to choose from.
    HideCatBowl();
    KeepCat_Cat* keepCat = _keepCat.Get();
    if (keepCat == nullptr) {
        // No cat in the scene (a room opened on its own): the controls come up at once rather than never.
        engine::Log::Warning("KeepCatPanel: no cat in the scene; the room opens without its entrance");
        Entered();
        return;
    }
    // The entrance finishes later, so its callback holds a handle and does nothing if the panel
    // has gone by then.
    engine::Handle<KeepCatPanel> self(this);
    keepCat->CatEnter([self] {
        if (KeepCatPanel* panel = self.Get()) panel->Entered();
    });
}

void KeepCatPanel::Entered() {
    OriginCamera();
    // The bar waits for the end of the entrance, so lists cannot be opened while the cat is still
    // coming in.
    OpenFunctionBar();
    if (rewardPanel) rewardPanel->ShowPanel();
}

void KeepCatPanel::OpenFunctionBar() {
    if (keepCatFunctionPanel) keepCatFunctionPanel->Open();
}

void KeepCatPanel::TestingMustPurchased_Bowl(const KeepCatItemData& item, std::function<void()>) {
    // The completion argument is unused here. The list's Commit saves after this returns, so the
    // id is stored even though the next list is still to come.
    Cat().bowl = item.sprite;
    // The check is repeated in the Close callback, so the list is refilled after it has slid out
    // and not in view.
    if (keepCatBuyPanel) keepCatBuyPanel->Close([this] { TestingMustPurchased(); });
}

void KeepCatPanel::TestingMustPurchased_CatNest(const KeepCatItemData& item, std::function<void()>) {
    Cat().catNest = item.sprite;
    if (keepCatBuyPanel) keepCatBuyPanel->Close([this] { TestingMustPurchased(); });
}

void KeepCatPanel::TestingMustPurchased_CatShelf(const KeepCatItemData& item, std::function<void()>) {
    Cat().shelf = item.sprite;
    if (keepCatBuyPanel) keepCatBuyPanel->Close([this] { TestingMustPurchased(); });
}

// ---- the function bar's lists ------------------------------------------------------------------------------

void KeepCatPanel::FeedingCall() {
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    if (buy == nullptr || !keepCatFunctionPanel) return;
    // True shows the bowl for eating; the decoration lists pass false. The back callback below
    // hides it again.
    ShowCatBowl(true);
    // No preselection and an empty key mean that no food is selected at first, so no pay button
    // shows until one is tapped. There is no preview callback either: tasting happens on payment.
    buy->SetItemsData(
        feedDatas, false, KeepCatType::Feeding,
        [this](const KeepCatItemData& item, std::function<void()> done) { FeedingSelectCall(item, done); }, nullptr,
        [this] {
            OpenFunctionBar();
            HideCatBowl();
        },
        "", true);
    // The bar slides out first and its callback opens the list, so the two are not up together.
    // The camera has already been moved while the list was filled.
    keepCatFunctionPanel->Close([buy] { buy->Open(); });
}

void KeepCatPanel::InteractCall() {
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    if (buy == nullptr || !keepCatFunctionPanel) return;
    // The last argument is false, so the free button reads start instead of save. The first
    // interaction is selected straight away.
    buy->SetItemsData(
        interactDatas, true, KeepCatType::Interaction,
        [this](const KeepCatItemData& item, std::function<void()> done) { InteractSelectCall(item, done); },
        [this](const KeepCatItemData& item) { InteractSelectCall(item); }, [this] { OpenFunctionBar(); }, "", false);
    keepCatFunctionPanel->Close([buy] { buy->Open(); });
}

std::vector<KeepCatPanel::ClassifyData> KeepCatPanel::DressSlots() const {
    // Rebuilt from the record on each call, so the icons reflect the latest commit. The order here
    // is the order of the slots on screen.
    return {GetClassifyData(dressDatas_Chocker, KeepCatType::Choker),
            GetClassifyData(dressDatas_Glasses, KeepCatType::Glasses),
            GetClassifyData(dressDatas_Hat, KeepCatType::Hat)};
}

std::vector<KeepCatPanel::ClassifyData> KeepCatPanel::DecorateSlots() const {
    return {GetClassifyData(feedBowlDatas, KeepCatType::Bowl), GetClassifyData(litterDatas, KeepCatType::CatNest),
            GetClassifyData(propDatas, KeepCatType::Shelf)};
}

void KeepCatPanel::DressClassifyCall() {
    KeepCatClassifyPanel* classify = keepCatClassifyPanel.Get();
    if (classify == nullptr || !keepCatFunctionPanel) return;
    classify->SetItemsData(
        DressSlots(), [this](const ClassifyData& data) { DressSelectCall(data); },
        [this] {
            // Undoes the Decoration state set below; the bowl is hidden too, and the bar returns.
            SetCatState(CatState::Idle);
            OpenFunctionBar();
            HideCatBowl();
        });
    keepCatFunctionPanel->Close([classify] { classify->Open(); });
    SetCatState(CatState::Decoration);
}

void KeepCatPanel::DecorateClassifyCall() {
    KeepCatClassifyPanel* classify = keepCatClassifyPanel.Get();
    if (classify == nullptr || !keepCatFunctionPanel) return;
    // Shows the bowl for the whole decoration visit, as it is one of the things to be replaced;
    // the back callback hides it.
    ShowCatBowl(false);
    classify->SetItemsData(
        DecorateSlots(), [this](const ClassifyData& data) { DecorateSelectCall(data); },
        [this] {
            HideCatBowl();
            SetCatState(CatState::Idle);
            OpenFunctionBar();
        });
    keepCatFunctionPanel->Close([classify] { classify->Open(); });
    SetCatState(CatState::Decoration);
}

const std::vector<KeepCatItemData>& KeepCatPanel::ListOf(KeepCatType type) const {
    switch (type) {
        case KeepCatType::Feeding: return feedDatas;
        case KeepCatType::Interaction: return interactDatas;
        case KeepCatType::Choker: return dressDatas_Chocker;
        case KeepCatType::Glasses: return dressDatas_Glasses;
        case KeepCatType::Hat: return dressDatas_Hat;
        case KeepCatType::Bowl: return feedBowlDatas;
        case KeepCatType::CatNest: return litterDatas;
        case KeepCatType::Shelf: return propDatas;
    }
    // The method returns a reference, so the fallback for an unknown type needs an object that
    // outlives the call. A local vector would leave the reference dangling.
    static const std::vector<KeepCatItemData> none;
    return none;
}

void KeepCatPanel::OpenItemList(const ClassifyData& data, std::span<const ItemListCalls> kinds, bool isDecoration,
                                void (KeepCatPanel::*back)()) {
    KeepCatClassifyPanel* classify = keepCatClassifyPanel.Get();
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    // While the category list slides in or out a tap is ignored; a second tap would refill the
    // item list that the first one is about to open.
    if (classify == nullptr || buy == nullptr || !classify->IsOpen()) return;
    classifyData = data;
    // Picks the row whose type equals the tapped slot's. A type that is not in the table leaves
    // the item list untouched and the category list open.
    const auto calls = std::find_if(kinds.begin(), kinds.end(),
                                    [&data](const ItemListCalls& kind) { return kind.type == data.keepCatType; });
    if (calls == kinds.end()) return;
    // The member pointers are copied so that the callbacks, which live as long as the list's
    // content, do not depend on the table passed in.
    const auto commit = calls->commit;
    const auto preview = calls->preview;
    // isDecoration settles both the key and the fallback. For a bowl slot the saved bowl is
    // selected, or the first one if the saved id is no longer offered. For a hat slot the key is
    // empty and nothing is selected until the player taps.
    buy->SetItemsData(
        ListOf(data.keepCatType), isDecoration, data.keepCatType,
        [this, commit](const KeepCatItemData& item, std::function<void()> done) { (this->*commit)(item, done); },
        [this, preview](const KeepCatItemData& item) { (this->*preview)(item); }, [this, back] { (this->*back)(); },
        isDecoration ? GetClassifyItemName(data.keepCatType) : "", true);
    classify->Close([buy] { buy->Open(); });
}

void KeepCatPanel::DressSelectCall(const ClassifyData& data) {
    // Each handler name stands twice in a row on purpose: it has two overloads, and the field's
    // type picks one. The commit field takes the version with a completion argument, the preview
    // field the one without.
    static constexpr ItemListCalls kDress[] = {
        {KeepCatType::Choker, &KeepCatPanel::DressChockerSelectCall, &KeepCatPanel::DressChockerSelectCall},
        {KeepCatType::Glasses, &KeepCatPanel::DressGlassesSelectCall, &KeepCatPanel::DressGlassesSelectCall},
        {KeepCatType::Hat, &KeepCatPanel::DressHatSelectCall, &KeepCatPanel::DressHatSelectCall},
    };
    OpenItemList(data, kDress, false, &KeepCatPanel::DressBackCall);
}

void KeepCatPanel::DecorateSelectCall(const ClassifyData& data) {
    static constexpr ItemListCalls kDecoration[] = {
        {KeepCatType::Bowl, &KeepCatPanel::DecorateFeedSelectCall, &KeepCatPanel::DecorateFeedSelectCall},
        {KeepCatType::CatNest, &KeepCatPanel::DecorateLitterSelectCall, &KeepCatPanel::DecorateLitterSelectCall},
        {KeepCatType::Shelf, &KeepCatPanel::DecoratePropSelectCall, &KeepCatPanel::DecoratePropSelectCall},
    };
    OpenItemList(data, kDecoration, true, &KeepCatPanel::DecorateBackCall);
}

bool KeepCatPanel::ReopenCategories(const std::vector<ClassifyData>& slots,
                                    void (KeepCatPanel::*select)(const ClassifyData&)) {
    KeepCatClassifyPanel* classify = keepCatClassifyPanel.Get();
    if (classify == nullptr) return false;
    // The slots are filled in anew, so a slot shows its new icon after a commit. The back callback
    // leaves the cat's state alone because both callers set it to Idle themselves.
    classify->SetItemsData(
        slots, [this, select](const ClassifyData& data) { (this->*select)(data); },
        [this] {
            OpenFunctionBar();
            HideCatBowl();
        });
    classify->Open();
    return true;
}

void KeepCatPanel::DressBackCall() {
    if (!ReopenCategories(DressSlots(), &KeepCatPanel::DressSelectCall)) return;
    if (KeepCat_Cat* cat = _keepCat.Get()) {
        // The record is sent to the cat again. After a cancelled preview this brings back the old
        // choker, glasses and hat; after a commit the record already holds the new id, so the
        // bought item stays on.
        cat->CatChokerCallback.Invoke(Cat().chocker);
        cat->CatGlassesCallback.Invoke(Cat().glasses);
        cat->CatHatCallback.Invoke(Cat().hat);
    }
    SetCatState(CatState::Idle);
}

void KeepCatPanel::DecorateBackCall() {
    // Nothing is sent to the cat here, unlike in DressBackCall: the item list's own back button
    // has already called Restore for bowl, nest and shelf.
    if (!ReopenCategories(DecorateSlots(), &KeepCatPanel::DecorateSelectCall)) return;
    SetCatState(CatState::Idle);
}

void KeepCatPanel::FeedingEndedCall() {
    if (keepCatBuyPanel) keepCatBuyPanel->Open();
}
void KeepCatPanel::InteractEndedCall() { FeedingEndedCall(); }
void KeepCatPanel::DressCollarEndedCall() { FeedingEndedCall(); }
void KeepCatPanel::DecorateCollarEndedCall() { FeedingEndedCall(); }

// ---- commits and previews ------------------------------------------------------------------------------------

void KeepCatPanel::FeedingSelectCall(const KeepCatItemData& item, std::function<void()> completion) {
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    if (buy == nullptr) return;
    // The list goes away while the cat eats and comes back through the callback below. Its Open
    // clears the committed flag, so the next portion can be paid for.
    buy->Close(nullptr);
    engine::Handle<KeepCatPanel> self(this);
    std::function<void()> done = [self, completion] {
        // The item list passes a null completion when it commits, hence the test.
        if (completion) completion();
        if (KeepCatPanel* panel = self.Get()) {
            if (panel->keepCatBuyPanel) panel->keepCatBuyPanel->Open();
        }
    };
    KeepCat_Cat* cat = _keepCat.Get();
    // With no listener the finished callback would never be called, and the closed list would not
    // return.
    if (cat == nullptr || cat->CatFeedingCallback.listenerCount() == 0) {
        done();  // nobody to feed: the list comes back rather than staying away
        return;
    }
    // The callback travels with the food id, and whoever feeds the cat has to call it at the end
    // of the meal.
    cat->CatFeedingCallback.Invoke(item.sprite, done);
}

void KeepCatPanel::InteractSelectCall(const KeepCatItemData& item, std::function<void()> completion) {
    KeepCatBuyPanel* buy = keepCatBuyPanel.Get();
    if (buy == nullptr) return;
    buy->Close(nullptr);
    // The hand interaction needs the drag image, so it is shown for this one id. The callback
    // below hides it again whichever interaction ran.
    if (item.sprite == KeepCat_Cat::kHandInteraction && hadeObject) hadeObject->SetActive(true);
    engine::Handle<KeepCatPanel> self(this);
    std::function<void()> done = [self, completion] {
        if (completion) completion();
        if (KeepCatPanel* panel = self.Get()) {
            if (panel->keepCatBuyPanel) panel->keepCatBuyPanel->Open();
            if (panel->hadeObject) panel->hadeObject->SetActive(false);
        }
    };
    KeepCat_Cat* cat = _keepCat.Get();
    // The same fallback as for feeding; it also takes the drag image down again at once.
    if (cat == nullptr || cat->CatInteractCallback.listenerCount() == 0) {
        done();
        return;
    }
    cat->CatInteractCallback.Invoke(item.sprite, done);
}

void KeepCatPanel::CommitDress(std::string& saved, const KeepCatItemData& item) {
    // The reference points at one field of the cat record. It is written before the close, because
    // DressBackCall reads the record to rebuild the slots and dress the cat.
    saved = item.sprite;
    if (keepCatBuyPanel) keepCatBuyPanel->Close([this] { DressBackCall(); });
}

void KeepCatPanel::CommitDecoration(std::string& saved, const KeepCatItemData& item) {
    saved = item.sprite;
    if (keepCatBuyPanel) keepCatBuyPanel->Close([this] { DecorateBackCall(); });
    // Decorations also set the cat's camera on commit, without waiting for the list to finish
    // closing. Dress items have no such step.
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->SetCamera();
}

void KeepCatPanel::DressChockerSelectCall(const KeepCatItemData& item, std::function<void()>) {
    CommitDress(Cat().chocker, item);
}

void KeepCatPanel::DressGlassesSelectCall(const KeepCatItemData& item, std::function<void()>) {
    CommitDress(Cat().glasses, item);
}

void KeepCatPanel::DressHatSelectCall(const KeepCatItemData& item, std::function<void()>) { CommitDress(Cat().hat, item); }

void KeepCatPanel::DressChockerSelectCall(const KeepCatItemData& item) {
    // A preview changes how the cat looks and not the record, which is why going back can undo it.
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatChokerCallback.Invoke(item.sprite);
}

void KeepCatPanel::DressGlassesSelectCall(const KeepCatItemData& item) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatGlassesCallback.Invoke(item.sprite);
}

void KeepCatPanel::DressHatSelectCall(const KeepCatItemData& item) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatHatCallback.Invoke(item.sprite);
}

void KeepCatPanel::DecorateFeedSelectCall(const KeepCatItemData& item, std::function<void()>) {
    CommitDecoration(Cat().bowl, item);
}

void KeepCatPanel::DecorateLitterSelectCall(const KeepCatItemData& item, std::function<void()>) {
    CommitDecoration(Cat().catNest, item);
}

void KeepCatPanel::DecoratePropSelectCall(const KeepCatItemData& item, std::function<void()>) {
    CommitDecoration(Cat().shelf, item);
}

void KeepCatPanel::DecorateFeedSelectCall(const KeepCatItemData& item) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatBowlCallback.Invoke(item.sprite);
}

void KeepCatPanel::DecorateLitterSelectCall(const KeepCatItemData& item) {
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatNestCallback.Invoke(item.sprite);
}

void KeepCatPanel::DecoratePropSelectCall(const KeepCatItemData& item) {
    // True marks the shelf as being tried out; Restore sends the saved one with false.
    if (KeepCat_Cat* cat = _keepCat.Get()) cat->CatShelfCallback.Invoke(item.sprite, true);
}

// ---- reading ------------------------------------------------------------------------------------------------

std::string KeepCatPanel::GetClassifyItemName(KeepCatType keepCatType) {
    const KeepCatData& cat = Cat();
    switch (keepCatType) {
        case KeepCatType::Choker: return cat.chocker;
        case KeepCatType::Glasses: return cat.glasses;
        case KeepCatType::Hat: return cat.hat;
        case KeepCatType::Bowl: return cat.bowl;
        case KeepCatType::CatNest: return cat.catNest;
        case KeepCatType::Shelf: return cat.shelf;
        // Foods and interactions are used up at once and have no field in the record, so their
        // answer is an empty id.
        default: return {};
    }
}

KeepCatPanel::ClassifyData KeepCatPanel::GetClassifyData(const std::vector<KeepCatItemData>& array,
                                                         KeepCatType keepCatType) {
    const std::string saved = GetClassifyItemName(keepCatType);
    for (const KeepCatItemData& item : array) {
        // The icon is given just when the saved id is still in the list. A saved hat that is no
        // longer offered yields an empty sprite, and the slot shows its plus marker as if no hat
        // were worn.
        if (!saved.empty() && item.sprite == saved) return ClassifyData(keepCatType, item.sprite);
    }
    return ClassifyData(keepCatType, "");
}

void KeepCatPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    rewardPanel = map.Remap(rewardPanel);
    keepCatFunctionPanel = map.Remap(keepCatFunctionPanel);
    keepCatClassifyPanel = map.Remap(keepCatClassifyPanel);
    keepCatBuyPanel = map.Remap(keepCatBuyPanel);
    hadeObject = map.Remap(hadeObject);
    // Remapped with the others for a clone, although the next Show looks the cat up again.
    _keepCat = map.Remap(_keepCat);
}

}  // namespace orvo::KeepCat
