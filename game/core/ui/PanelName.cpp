/*
 * Both lookups scan one table from the top, so they stay each other's inverse as long as a member
 * and its text appear there once. Texts must match exactly, case included.
 */
#include "game/core/ui/PanelName.h"

#include <array>
#include <utility>

namespace orvo {
namespace {

// A new member needs a row here and a larger count. A count above the number of rows still
// compiles, but fills the rest with value 0, which is DebugPanel, and an empty text; a count below
// it does not compile.
constexpr std::array<std::pair<PanelName, std::string_view>, 25> kNames{{
    {PanelName::DebugPanel, "DebugPanel"},
    {PanelName::LoadingPanel, "LoadingPanel"},
    {PanelName::WelcomePanel, "WelcomePanel"},
    {PanelName::CurrencyPanel, "CurrencyPanel"},
    {PanelName::GameSettingsPanel, "GameSettingsPanel"},
    {PanelName::GameCompletedPanel, "GameCompletedPanel"},
    {PanelName::NetworkDetectionPanel, "NetworkDetectionPanel"},
    {PanelName::PlotPromptPanel, "PlotPromptPanel"},
    {PanelName::MessageBoxPanel, "MessageBoxPanel"},
    {PanelName::ShopPanel, "ShopPanel"},
    {PanelName::RewardsPanel, "RewardsPanel"},
    {PanelName::ClothChangingPanel, "ClothChangingPanel"},
    {PanelName::EpisodesListPanel, "EpisodesListPanel"},
    {PanelName::FavorabilityPanel, "FavorabilityPanel"},
    {PanelName::NeedGemsPanel, "NeedGemsPanel"},
    {PanelName::DecoRoomPanel, "DecoRoomPanel"},
    {PanelName::KeepCatPanel, "KeepCatPanel"},
    {PanelName::AdCountDownPanel, "AdCountDownPanel"},
    {PanelName::ADBubblePanel, "ADBubblePanel"},
    {PanelName::EpUnlockPanel, "EpUnlockPanel"},
    {PanelName::EpisodesPanel, "EpisodesPanel"},
    {PanelName::MainMenuPanel, "MainMenuPanel"},
    {PanelName::GiftGemPanel, "GiftGemPanel"},
    {PanelName::BePrettyCardPanel, "BePrettyCardPanel"},
    {PanelName::MoreSeriesPanel, "MoreSeriesPanel"},
}};

}  // namespace

std::string_view PanelNameText(PanelName name) {
    for (const auto& [member, text] : kNames) {
        if (member == name) return text;
    }
    // Reached by numbers without a row, such as 4, 5 or 21; UIManager then logs the number and
    // refuses the load.
    return {};
}

std::optional<PanelName> PanelNameFromText(std::string_view text) {
    for (const auto& [member, memberText] : kNames) {
        if (memberText == text) return member;
    }
    return std::nullopt;
}

}  // namespace orvo
