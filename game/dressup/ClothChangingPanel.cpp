/*
 * Runs the closet screen: it links the categories into a ring, moves the stage camera to suit the
 * category in view, and shows an episode's requirement when there is one. Init wires the
 * categories and buttons and has to come before Show, which resets the requirement box, hands the
 * requirement to the categories and opens the outfits. Hide closes the categories and saves the
 * player's data. The categories share one name label and one selection marker, which the panel
 * moves from item to item. Template links may be missing, and the steps that need them are then
 * skipped.
 */
#include "game/dressup/ClothChangingPanel.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/story/SceneLoading.h"

namespace orvo {
namespace {

using View = ClothChangingScene::SelectPanelItem;

// The stage view that shows a category: the full figure, the hair or the face.
View ViewOf(View category) {
    // The six categories share three views, so going from Makeup to Lipstick asks for the same
    // view again. The return after the switch covers a value outside the enum.
    switch (category) {
        case View::Outfit: return View::Outfit;
        case View::Haircut:
        case View::HaircutColor: return View::Haircut;
        case View::Makeup:
        case View::Lipstick:
        case View::ContactLenses: return View::Makeup;
    }
    return View::Outfit;
}

// The listener holds a handle instead of a plain pointer, so a tap after the panel is gone does
// nothing. Listeners add up: running Init twice on one panel would make a tap call its method
// twice.
void Bind(const engine::Handle<engine::Button>& button, const engine::Handle<ClothChangingPanel>& self,
          void (ClothChangingPanel::*method)()) {
    if (engine::Button* b = button.Get()) {
        b->onClick.AddListener([self, method] {
            if (ClothChangingPanel* live = self.Get()) (live->*method)();
        });
    }
}

}  // namespace

// The order here is the order of the ring built by Chain. A missing category keeps its place as
// nullptr, so callers must test the entries.
std::array<IClothChangingCategory*, ClothChangingPanel::kCategoryCount> ClothChangingPanel::Categories() const {
    return {outfitPanel.Get(), haircutPanel.Get(), haircutColorPanel.Get(),
            makeupPanel.Get(), lipstickPanel.Get(), contactLensesPanel.Get()};
}

// A category sliding in already counts as current, while one sliding out no longer does. The
// result is nullptr when no category is in either state.
IClothChangingCategory* ClothChangingPanel::CurrentCategory() const {
    for (IClothChangingCategory* category : Categories()) {
        if (category == nullptr) continue;
        const auto state = category->slideState();
        if (state == IClothChangingCategory::SlideState::Shown || state == IClothChangingCategory::SlideState::SlidingIn) {
            return category;
        }
    }
    return nullptr;
}

// ---- the panel cycle ----------------------------------------------------------------------------------

void ClothChangingPanel::Init() {
    for (IClothChangingCategory* category : Categories()) {
        if (category != nullptr) category->Init(*this);
    }
    if (engine::Text* text = displayText.Get()) {
        // The box that slides is the text's parent, so background and text move together. Without
        // a text or a parent, Show leaves the box steps out.
        if (engine::Object* parent = text->object().parent()) displayObject = parent->GetComponent<engine::RectTransform>();
    }
    Chain();
    const engine::Handle<ClothChangingPanel> self(this);
    Bind(exitButton, self, &ClothChangingPanel::Exit);
    Bind(outfitCameraButton, self, &ClothChangingPanel::ShowOutfitCamera);
    Bind(haircutCameraButton, self, &ClothChangingPanel::ShowHaircutCamera);
    Bind(makeupCameraButton, self, &ClothChangingPanel::ShowMakeupCamera);
}

// Takes a category, not a view: Lipstick, for example, is turned into Makeup by ViewOf before the
// camera is set. Nothing happens while no setCamera hook is installed.
void ClothChangingPanel::SetCameraFor(View category) {
    if (ClothChangingScene::setCamera) ClothChangingScene::setCamera(ViewOf(category));
}

// Gives each category its way back and on. The start actions just turn the camera towards the
// neighbour, and the end actions open it. A missing neighbour leaves that direction unlinked; the
// ring does not skip ahead to the one beyond.
void ClothChangingPanel::Chain() {
    const std::array<IClothChangingCategory*, kCategoryCount> categories = Categories();
    for (int i = 0; i < kCategoryCount; ++i) {
        IClothChangingCategory* category = categories[i];
        if (category == nullptr) continue;
        // The count is added before the modulo because -1 % 6 is -1 in C++. With six categories, i
        // = 0 gives (0 + 5) % 6 = 5, the contact lenses, and on the next line i = 5 gives 6 % 6 =
        // 0, the outfits.
        IClothChangingCategory* before = categories[(i + kCategoryCount - 1) % kCategoryCount];
        IClothChangingCategory* after = categories[(i + 1) % kCategoryCount];
        // The neighbours are the container's own children: they live exactly as long as it does.
        const engine::Handle<ClothChangingPanel> self(this);
        if (before != nullptr) {
            const View view = before->Category();
            category->backStartAction = [self, view] {
                if (ClothChangingPanel* live = self.Get()) live->SetCameraFor(view);
            };
            // The neighbour is captured as a plain pointer, so the test of self is what guards it.
            // OpenPanel gets true when reached by going back and false when reached by going on.
            category->backEndAction = [self, before] {
                if (self) before->OpenPanel(true);
            };
        }
        if (after != nullptr) {
            const View view = after->Category();
            category->nextStartAction = [self, view] {
                if (ClothChangingPanel* live = self.Get()) live->SetCameraFor(view);
            };
            category->nextEndAction = [self, after] {
                if (self) after->OpenPanel(false);
            };
        }
    }
}

void ClothChangingPanel::Show() {
    UIBase::Show();
    NotSaveData& run = DataManager::_dontSaveData;
    // Cleared on every Show, so a requirement from an earlier visit is not handed to the
    // categories again.
    hasRequirement_ = false;
    if (engine::RectTransform* box = displayObject.Get()) {
        // A slide still running from the last visit would keep writing x and pull the box away
        // from its hidden position, so it is stopped before the box is placed.
        engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(box));
        engine::Vec3 p = box->anchoredPosition3D();
        p.x = kRequirementHiddenX;
        box->SetAnchoredPosition3D(p);
        box->object().SetActive(run.isRequirement);
    }
    if (run.isRequirement) {
        // The episode's own node is asked, not the copy the loader kept.
        const SceneDataNode* node = SceneLoading::GetEpisodeDepend();
        if (node != nullptr && node->sceneData.requirement) {
            // The requirement is copied into the panel, so it does not depend on the scene node
            // staying alive.
            requirement_ = *node->sceneData.requirement;
            hasRequirement_ = true;
        } else {
            engine::Log::Error("ClothChangingPanel: the closet was opened for a requirement the current episode does not have");
        }
        if (hasRequirement_) {
            if (engine::Text* text = displayText.Get()) text->SetText(requirement_.displayText);
            if (engine::RectTransform* box = displayObject.Get()) {
                const engine::Handle<engine::RectTransform> handle(box);
                // The slide animates x alone: the setter reads the position afresh at each step
                // and keeps y and z. Both lambdas check the handle, since the box may be destroyed
                // during the delay or the slide.
                engine::TweenRunner::Main()
                    .To(
                        engine::Handle<engine::HandleTarget>(box),
                        [handle] { return handle ? handle->anchoredPosition3D().x : 0.0f; },
                        [handle](float x) {
                            if (!handle) return;
                            engine::Vec3 p = handle->anchoredPosition3D();
                            p.x = x;
                            handle->SetAnchoredPosition3D(p);
                        },
                        kRequirementShownX, kRequirementSeconds)
                    .SetDelay(kRequirementDelay);
            }
        }
    }
    // This comes after the requirement is settled, because the categories receive it here, and
    // before the outfit category is opened below.
    for (IClothChangingCategory* category : Categories()) {
        if (category != nullptr) category->Show(hasRequirement_, requirement());
    }
    PlayerData& player = DataManager::_playerData;
    // A player at 0 is moved to 1 and sees no ad panels on this visit. Any other value, such as
    // the -1 that Hide leaves, opens them.
    if (player.ClothChangingGuide == 0) player.ClothChangingGuide = 1;
    if (player.ClothChangingGuide != 1 && openAdPanels) openAdPanels();
    if (OutfitPanel* outfit = outfitPanel.Get()) {
        SetCameraFor(View::Outfit);
        outfit->Open();
    }
}

void ClothChangingPanel::Hide() {
    UIBase::Hide();
    for (IClothChangingCategory* category : Categories()) {
        if (category != nullptr) category->Hide();
    }
    DataManager::SaveData();
    // Called whether or not Show opened the ad panels, so the hook must cope with having nothing
    // to close.
    if (closeAdPanels) closeAdPanels();
    DataManager::_playerData.ClothChangingGuide = -1;
}

// ---- buttons -----------------------------------------------------------------------------------------

void ClothChangingPanel::Exit() { UIMessage::Invoke(UIMessageName::ClothChangingClose); }

// The three camera buttons change the view and leave the open category as it is, so the player can
// look at the full figure while choosing a lipstick.
void ClothChangingPanel::ShowOutfitCamera() {
    if (ClothChangingScene::setCamera) ClothChangingScene::setCamera(View::Outfit);
}
void ClothChangingPanel::ShowHaircutCamera() {
    if (ClothChangingScene::setCamera) ClothChangingScene::setCamera(View::Haircut);
}
void ClothChangingPanel::ShowMakeupCamera() {
    if (ClothChangingScene::setCamera) ClothChangingScene::setCamera(View::Makeup);
}

// ---- shared with the categories -------------------------------------------------------------------------

engine::Vec3 ClothChangingPanel::GetPlusVector3() const {
    // Read from the ad data at each call, so a change of isNoInterstitialAd counts from the next
    // call on.
    return DataManager::_adData.isNoInterstitialAd ? engine::Vec3{} : engine::Vec3{0.0f, 180.0f, 0.0f};
}

void ClothChangingPanel::DisplayName(const std::string& name, engine::RectTransform* item) {
    engine::RectTransform* label = displayNameObject.Get();
    if (label == nullptr) return;
    // An empty name or no item hides the label, which stays under its last parent until the next
    // name is shown.
    if (name.empty() || item == nullptr) {
        label->object().SetActive(false);
        return;
    }
    label->object().SetActive(true);
    // The label is moved under the item before it is placed, because an anchored position is
    // relative to the parent: 100 is measured from this item.
    label->object().SetParent(&item->object(), false);
    label->SetAnchoredPosition3D({0.0f, 100.0f, 0.0f});
    if (engine::Text* text = displayNameText.Get()) text->SetText(name);
}

// One marker serves all categories, so moving it to the new item also takes it off the old one. It
// becomes the first child, ahead of the item's own content.
void ClothChangingPanel::MarkSelected(engine::Object& item) {
    engine::RectTransform* marker = selectObject.Get();
    if (marker == nullptr) return;
    marker->object().SetParent(&item, false);
    marker->object().SetAsFirstSibling();
    marker->SetAnchoredPosition3D({});
    marker->object().SetActive(true);
}

// displayObject is not remapped here: Init finds it again from displayText, so a copied panel
// needs its own Init.
void ClothChangingPanel::RemapReferences(const engine::CloneMap& map) {
    outfitPanel = map.Remap(outfitPanel);
    haircutPanel = map.Remap(haircutPanel);
    haircutColorPanel = map.Remap(haircutColorPanel);
    makeupPanel = map.Remap(makeupPanel);
    lipstickPanel = map.Remap(lipstickPanel);
    contactLensesPanel = map.Remap(contactLensesPanel);
    selectObject = map.Remap(selectObject);
    displayNameObject = map.Remap(displayNameObject);
    displayNameText = map.Remap(displayNameText);
    displayText = map.Remap(displayText);
    exitButton = map.Remap(exitButton);
    outfitCameraButton = map.Remap(outfitCameraButton);
    haircutCameraButton = map.Remap(haircutCameraButton);
    makeupCameraButton = map.Remap(makeupCameraButton);
}

}  // namespace orvo
