#pragma once
// The panels by name. Each member's name is also the asset-catalogue key of the panel's template, so the
// names are spelt as the catalogue spells them; the numbers are never stored or sent.
#include <optional>
#include <string_view>

namespace orvo {

enum class PanelName : int {
    DebugPanel = 0,
    LoadingPanel = 1,
    WelcomePanel = 2,
    CurrencyPanel = 3,
    GameSettingsPanel = 6,
    GameCompletedPanel = 7,
    NetworkDetectionPanel = 8,
    PlotPromptPanel = 9,
    MessageBoxPanel = 10,
    ShopPanel = 11,
    RewardsPanel = 12,
    ClothChangingPanel = 13,
    EpisodesListPanel = 14,
    FavorabilityPanel = 15,
    NeedGemsPanel = 16,
    DecoRoomPanel = 17,
    KeepCatPanel = 18,
    AdCountDownPanel = 19,
    ADBubblePanel = 20,
    EpUnlockPanel = 22,
    EpisodesPanel = 23,
    MainMenuPanel = 24,
    GiftGemPanel = 25,
    BePrettyCardPanel = 26,
    MoreSeriesPanel = 27,
};

// The member's name ("ShopPanel"): the template's catalogue key. Empty for a value that names no member.
std::string_view PanelNameText(PanelName name);
// The member named `text`, if any.
std::optional<PanelName> PanelNameFromText(std::string_view text);

}  // namespace orvo
