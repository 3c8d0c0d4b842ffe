#pragma once
// DebugPanel: the developer panel, opened once after start-up when the game manager's developer mode is
// on (`orvo play --developer`) and closed by no flow of the game.
//
// It jumps to any episode of any drama (the drama picker fills the episode list; an entry loads its
// episode through the loading screen), switches the UI language, grants currencies, unlocks the house,
// the cat and the closet, flips the ad switches and the three remote flags, opens the ads simulation's
// mediation test suite, and starts or stops the automated choice tester. Opening it turns every ad format
// back on. None of its commands saves: the changes reach the store with the next save of the records.
//
// The pickers are headless dropdowns; the template gives each a pair of step buttons so that a finger (or
// the terminal) can change them. The panel's body folds away behind its toggle so the game can be played
// beneath it; the tester (on the panel's object) keeps running while it is folded.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace orvo {

struct DramaObjectArrayData;
class DebugSceneItem;

class DebugPanel : public engine::Cloneable<DebugPanel, UIBase> {
public:
    // What 得加钱 grants.
    static constexpr int kStars = 100, kCash = 1000, kGems = 200;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Dropdown> localizationDropdown;
    engine::Handle<engine::Dropdown> dramaDropdown;
    engine::Handle<engine::Object> sceneItemGroup;   // the episode list
    engine::Handle<engine::Object> sceneNameItem;    // the template of one entry (with a DebugSceneItem)
    engine::Handle<engine::Text> bannerText, mrecText, interstitialText;
    engine::Handle<engine::Text> interValueText, payChoiceValueText, epUnlockText;
    engine::Handle<engine::Text> buttonCountText, buttonPlayText;
    engine::Handle<engine::Object> body;             // what the fold toggle hides
    // The buttons bound to the commands below, and the pickers' step buttons (bound in Init).
    struct CommandButton {
        engine::Handle<engine::Button> button;
        void (DebugPanel::*command)();
    };
    struct PickerStep {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Dropdown> dropdown;
        int step;  // -1 or +1, wrapping around the options
    };
    std::vector<CommandButton> commandButtons;
    std::vector<PickerStep> pickerSteps;
    // Raised when the panel shows and before an episode jump.
    engine::UIEvent<> InstEvent;

    // ---- run state ----------------------------------------------------------------------------------
    const DramaObjectArrayData* dramaObjectArray = nullptr;
    std::vector<engine::Handle<DebugSceneItem>> sceneItemPool;      // idle entries
    std::vector<engine::Handle<DebugSceneItem>> showSceneItemPool;  // entries on show

    // ---- the panel cycle ----------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;

    void LanguageInit();
    void LocalizationDropdown(int index);
    void DramaInit();
    void DramaDropdown(int index);
    void CreadeSceneItems(int index);
    void ShowButtonText();
    void RefreshConfigText();
    void RefreshTestingText();
    // The episode jump: closes the unlock gate and the loading screen, raises the current drama's level
    // by one, points the story at the episode and opens the loading screen, which plays it.
    void LoadingScene(const std::string& sceneName, const std::string& timelineGroupName);

    // ---- the commands of the panel's buttons --------------------------------------------------------
    void 得加钱();          // +100 stars, +1000 cash, +200 gems
    void 横幅广告();        // banner on/off
    void 插屏广告();        // interstitial on/off
    void 贴片广告();        // medium rectangle on/off
    void 解锁其他玩法();    // unlocks the closet, the house and the cat
    void InterValue();
    void PayChoiceValue();
    void EpUnlock();
    void AutomatedTestingIndex();
    void AutomatedTestingPlay();
    void ShowMediationDebugger();
    // Folds the body away or back (the template's toggle).
    void ToggleBody();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void AddSceneItem(const std::string& sceneName, const std::string& timelineGroupName, int number);
};

}  // namespace orvo
