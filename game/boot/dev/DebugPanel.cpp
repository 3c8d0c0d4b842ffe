/*
 * Runs the developer panel. Init binds the buttons and fills the two pickers; a choice in the
 * drama picker rebuilds the episode list from that drama's graph, moving entry objects between an
 * idle and a shown pool. A click on an entry comes back through LoadingScene, which moves the
 * story and opens the loading screen. The flag and ad commands write straight into DataManager's
 * records, and the labels change only when a refresh method rewrites them.
 */
#include "game/boot/dev/DebugPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/SystemLanguage.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/dev/AutomatedTesting.h"
#include "game/boot/dev/DebugSceneItem.h"
#include "game/boot/scene/LoadingPanel.h"
#include "game/core/LocalizationManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/DramaSchedule.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/SceneLoading.h"

#include <algorithm>

namespace orvo {
namespace {

using Localization::LocalizationManager;

// The episode list's grid: entries fill rows of kColumns from the top of the list's rectangle.
constexpr int kColumns = 4;
constexpr float kEntryWidth = 250.0f, kEntryHeight = 64.0f, kGap = 6.0f;

const char* OnOff(bool off) { return off ? "关" : "开"; }

// Slots count from 0, left to right and then down. The anchor is the middle of the list's top
// edge, so x is centred on 0 and y runs negative. Slot 5 is column 1, row 1: x = (1 - 1.5) * 256 =
// -128 and y = -32 - 70 = -102.
void Place(DebugSceneItem& item, int slot) {
    auto* rect = item.object().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const int column = slot % kColumns, row = slot / kColumns;
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kEntryWidth + kGap);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({x, -(kEntryHeight / 2.0f) - static_cast<float>(row) * (kEntryHeight + kGap)});
    rect->SetSizeDelta({kEntryWidth, kEntryHeight});
}

}  // namespace

void DebugPanel::Init() {
    UIBase::Init();
    // The listeners hold a handle instead of a bare this, so a click that comes after the panel is
    // gone does nothing.
    engine::Handle<DebugPanel> self(this);
    for (const CommandButton& entry : commandButtons) {
        if (!entry.button) continue;
        entry.button->onClick.AddListener([self, command = entry.command] {
            if (self) ((*self).*command)();
        });
    }
    for (const PickerStep& entry : pickerSteps) {
        if (!entry.button || !entry.dropdown) continue;
        entry.button->onClick.AddListener([dropdown = entry.dropdown, step = entry.step] {
            if (!dropdown || dropdown->options().empty()) return;
            const int count = static_cast<int>(dropdown->options().size());
            // In C++ the remainder of a negative number is negative, so count is added before the
            // second %. With 5 options, value 0 and step -1: (-1 + 5) % 5 = 4, the last option.
            dropdown->SetValue(((dropdown->value() + step) % count + count) % count);
        });
    }
    // Must be set before DramaInit, which returns at once while the pointer is null.
    dramaObjectArray = &DataManager::_allConfig.dramaObjectArray;
    LanguageInit();
    DramaInit();
}

void DebugPanel::Show() {
    UIBase::Show();
    InstEvent.Invoke();
    ShowButtonText();
    RefreshConfigText();
    AdData& ads = DataManager::_adData;
    ads.isNoMrecAd = false;
    ads.isNoInterstitialAd = false;
    ads.isNoRewardedAd = false;
    ads.isNoBannerAd = false;
    ads.isNoAppOpenAd = false;
}

void DebugPanel::Hide() { UIBase::Hide(); }

void DebugPanel::LanguageInit() {
    if (!localizationDropdown) return;
    engine::Handle<DebugPanel> self(this);
    localizationDropdown->onValueChanged.AddListener([self](int index) {
        if (self) self->LocalizationDropdown(index);
    });
    const std::vector<engine::SystemLanguage> languages = LocalizationManager::GetAllLanguages();
    std::vector<std::string> labels;
    // The picker opens on the device's language; own stays 0, the first entry, when the list lacks
    // it.
    int own = 0;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        labels.emplace_back(engine::LanguageName(languages[i]));
        if (languages[i] == engine::Device::Instance().Language()) own = static_cast<int>(i);
    }
    localizationDropdown->ClearOptions();
    localizationDropdown->AddOptions(labels);
    // Set silently, so that filling the picker does not run the listener added above and change
    // the game's language.
    localizationDropdown->SetValueWithoutNotify(own);
    localizationDropdown->RefreshShownValue();
}

void DebugPanel::LocalizationDropdown(int index) {
    if (!localizationDropdown) return;
    const auto& options = localizationDropdown->options();
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return;
    // The option's text is the only link back to the language, so the labels that LanguageInit
    // adds must stay names that GetLanguage can resolve.
    LocalizationManager::SetLanguage(LocalizationManager::GetLanguage(options[index].text));
}

void DebugPanel::DramaInit() {
    if (!dramaDropdown || dramaObjectArray == nullptr) return;
    engine::Handle<DebugPanel> self(this);
    dramaDropdown->onValueChanged.AddListener([self](int index) {
        if (self) self->DramaDropdown(index);
    });
    std::vector<std::string> names;
    for (const DramaObjectItem& item : dramaObjectArray->deamaObjectArray) names.push_back(item.dramaName);
    dramaDropdown->ClearOptions();
    dramaDropdown->AddOptions(names);
    dramaDropdown->SetValueWithoutNotify(0);
    dramaDropdown->RefreshShownValue();
    // The silent selection above does not reach DramaDropdown, so the first drama's list is built
    // here.
    CreadeSceneItems(0);
}

void DebugPanel::DramaDropdown(int index) { CreadeSceneItems(index); }

// Rebuilds the episode list: retires the shown entries, adds new ones from the graph, sorts them
// by number and lays them out. An index outside the array leaves the current list as it is, while
// a drama without a graph leaves it empty.
void DebugPanel::CreadeSceneItems(int index) {
    if (dramaObjectArray == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= dramaObjectArray->deamaObjectArray.size()) {
        return;
    }
    const SceneDataGraph* graph = dramaObjectArray->deamaObjectArray[static_cast<std::size_t>(index)].dramaNameTree.get();

    // Retiring comes before the first AddSceneItem, so the new list can reuse these entries.
    // Handles whose object is gone are dropped here.
    for (auto& item : showSceneItemPool) {
        if (!item) continue;
        item->object().SetActive(false);
        sceneItemPool.push_back(item);
    }
    showSceneItemPool.clear();
    if (graph == nullptr) return;

    for (const auto& node : graph->Nodes()) {
        const auto* episode = dynamic_cast<const SceneDataNode*>(node.get());
        if (episode == nullptr) continue;
        const SceneData& data = episode->sceneData;
        // An episode without timeline groups still gets one entry, with an empty group name; one
        // with three groups gets three entries that share its number.
        if (data.timelinePrefabs.empty()) {
            AddSceneItem(data.episode, "", data.episodeNumber);
        } else {
            for (const std::string& group : data.timelinePrefabs) AddSceneItem(data.episode, group, data.episodeNumber);
        }
    }

    // The sort is stable, so the groups of one episode, which have equal numbers, keep their order
    // from timelinePrefabs.
    std::stable_sort(showSceneItemPool.begin(), showSceneItemPool.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
    int slot = 0;
    for (std::size_t i = 0; i < showSceneItemPool.size(); ++i) {
        DebugSceneItem& item = *showSceneItemPool[i];
        // An entry numbered 0 is hidden and uses up no slot, so the grid has no gap: numbers 0, 1,
        // 2 put the last two in slots 0 and 1. It stays in the shown pool and is retired with the
        // rest at the next rebuild.
        if (item.number == 0) {
            item.object().SetActive(false);
        } else {
            Place(item, slot++);
        }
        item.object().SetSiblingIndex(static_cast<int>(i));
    }
}

// Takes the first live idle entry, or copies the template when none is left. A reused entry needs
// only Refresh, since Init bound its button when it was made.
void DebugPanel::AddSceneItem(const std::string& sceneName, const std::string& timelineGroupName, int number) {
    while (!sceneItemPool.empty() && !sceneItemPool.front()) sceneItemPool.erase(sceneItemPool.begin());
    if (!sceneItemPool.empty()) {
        engine::Handle<DebugSceneItem> item = sceneItemPool.front();
        sceneItemPool.erase(sceneItemPool.begin());
        item->Refresh(sceneName, timelineGroupName, number);
        showSceneItemPool.push_back(item);
        return;
    }
    if (!sceneNameItem || !sceneItemGroup) return;
    engine::Object& copy = engine::Object::Instantiate(*sceneNameItem, sceneItemGroup.Get());
    auto* item = copy.GetComponent<DebugSceneItem>();
    if (item == nullptr) {
        engine::Log::Error("DebugPanel: the episode entry template has no DebugSceneItem");
        // Instantiate was given the list as parent, so the useless copy is destroyed rather than
        // left among the entries.
        engine::Object::Destroy(copy);
        return;
    }
    item->Init(*this, sceneName, timelineGroupName, number);
    showSceneItemPool.emplace_back(item);
}

void DebugPanel::ShowButtonText() {
    const AdData& ads = DataManager::_adData;
    if (bannerText) bannerText->SetText(std::string("横幅-") + OnOff(ads.isNoBannerAd));
    if (mrecText) mrecText->SetText(std::string("贴片-") + OnOff(ads.isNoMrecAd));
    if (interstitialText) interstitialText->SetText(std::string("插屏-") + OnOff(ads.isNoInterstitialAd));
}

void DebugPanel::RefreshConfigText() {
    const NotSaveData& flags = DataManager::_dontSaveData;
    // interValue and payChoiceValue read as OFF when true, epUnlock as On when true, so the first
    // two labels run the opposite way to the third.
    if (interValueText) interValueText->SetText(flags.interValue ? "interOFF" : "interON");
    if (payChoiceValueText) payChoiceValueText->SetText(flags.payChoiceValue ? "PayChoiceOFF" : "PayChoiceON");
    if (epUnlockText) epUnlockText->SetText(flags.epUnlock ? "EpUnlockOn" : "EpUnlockOFF");
    ShowButtonText();
    RefreshTestingText();
}

void DebugPanel::RefreshTestingText() {
    if (buttonCountText) buttonCountText->SetText(std::to_string(AutomatedTesting::clickIndex));
    if (buttonPlayText) buttonPlayText->SetText(AutomatedTesting::IsTesting() ? "Stop" : "Play");
}

void DebugPanel::LoadingScene(const std::string& sceneName, const std::string& timelineGroupName) {
    UIManager::Close(PanelName::EpUnlockPanel);
    UIManager::Close(PanelName::LoadingPanel);
    if (DramaSchedule* schedule = DataManager::_playerData.GetDramaSchedul()) schedule->dramaLevel += 1;
    InstEvent.Invoke();
    if (!SceneLoading::SetSceneNode(sceneName, timelineGroupName, PlotBranch::A)) {
        engine::Log::Warning("DebugPanel: the current drama has no episode '" + sceneName + "'");
    }
    // The style is a static member, set before Open so that it is in place when the loading screen
    // comes up.
    LoadingPanel::loadingPanelStyle = LoadingPanel::LoadingPanelStyle::EpisodePanel;
    UIManager::Open(PanelName::LoadingPanel);
}

// Each grant goes through a callable that may be empty. They are tested one by one, so a missing
// one skips its own currency and the others are still granted.
void DebugPanel::得加钱() {
    if (CurrencyPanel::PlusStarCount()) CurrencyPanel::PlusStarCount()(kStars, {}, "debug", "debug");
    if (CurrencyPanel::PlusCashCount()) CurrencyPanel::PlusCashCount()(kCash, {}, "debug", "debug");
    if (CurrencyPanel::PlusGemCount()) CurrencyPanel::PlusGemCount()(kGems, {}, "debug", "debug");
}

// The banner is shown or hidden at once, in step with its switch; the interstitial and
// medium-rectangle commands change only their flag and the labels.
void DebugPanel::横幅广告() {
    AdData& ads = DataManager::_adData;
    ads.isNoBannerAd = !ads.isNoBannerAd;
    if (!ads.isNoBannerAd) {
        AdsSdk::AD().ShowBanner("Banner");
    } else {
        AdsSdk::AD().HideBanner();
    }
    ShowButtonText();
}

void DebugPanel::插屏广告() {
    DataManager::_adData.isNoInterstitialAd = !DataManager::_adData.isNoInterstitialAd;
    ShowButtonText();
}

void DebugPanel::贴片广告() {
    DataManager::_adData.isNoMrecAd = !DataManager::_adData.isNoMrecAd;
    ShowButtonText();
}

// One-way, unlike the toggles around it: a second press leaves the three flags true.
void DebugPanel::解锁其他玩法() {
    PlayerData& player = DataManager::_playerData;
    player.isUnlockCloset = true;
    player.isUnlockDeco = true;
    player.isUnlockCat = true;
}

void DebugPanel::InterValue() {
    DataManager::_dontSaveData.interValue = !DataManager::_dontSaveData.interValue;
    RefreshConfigText();
}

void DebugPanel::PayChoiceValue() {
    DataManager::_dontSaveData.payChoiceValue = !DataManager::_dontSaveData.payChoiceValue;
    RefreshConfigText();
}

void DebugPanel::EpUnlock() {
    DataManager::_dontSaveData.epUnlock = !DataManager::_dontSaveData.epUnlock;
    RefreshConfigText();
}

void DebugPanel::AutomatedTestingIndex() {
    // An index other than 0 or 1, such as 2, goes to 0 first, so a press leaves only 0 or 1.
    AutomatedTesting::clickIndex = AutomatedTesting::clickIndex == 0 ? 1 : 0;
    RefreshTestingText();
}

void DebugPanel::AutomatedTestingPlay() {
    AutomatedTesting::SetIsTesting(!AutomatedTesting::IsTesting());
    RefreshTestingText();
}

void DebugPanel::ShowMediationDebugger() { AdsSdk::AD().ShowMediationDebugger(); }

void DebugPanel::ToggleBody() {
    if (body) body->SetActive(!body->activeSelf());
}

// Each handle set by the template is remapped here, those inside the two lists included. A new one
// needs its own line, or a copy of the panel would keep the original's reference.
void DebugPanel::RemapReferences(const engine::CloneMap& map) {
    for (CommandButton& entry : commandButtons) entry.button = map.Remap(entry.button);
    for (PickerStep& entry : pickerSteps) {
        entry.button = map.Remap(entry.button);
        entry.dropdown = map.Remap(entry.dropdown);
    }
    localizationDropdown = map.Remap(localizationDropdown);
    dramaDropdown = map.Remap(dramaDropdown);
    sceneItemGroup = map.Remap(sceneItemGroup);
    sceneNameItem = map.Remap(sceneNameItem);
    bannerText = map.Remap(bannerText);
    mrecText = map.Remap(mrecText);
    interstitialText = map.Remap(interstitialText);
    interValueText = map.Remap(interValueText);
    payChoiceValueText = map.Remap(payChoiceValueText);
    epUnlockText = map.Remap(epUnlockText);
    buttonCountText = map.Remap(buttonCountText);
    buttonPlayText = map.Remap(buttonPlayText);
    body = map.Remap(body);
}

}  // namespace orvo
