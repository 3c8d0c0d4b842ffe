/*
 * Fills the asset catalogue with the economy's panels by pairing a key with a build function. The
 * functions are passed, not called, so no panel is built in this code.
 */
#include "game/economy/templates/EconomyTemplates.h"

#include "game/core/ui/PanelName.h"
#include "game/economy/templates/AdOverlaysTemplate.h"
#include "game/economy/templates/CurrencyPanelTemplate.h"
#include "game/economy/templates/GemPopupsTemplate.h"
#include "game/economy/templates/MoreSeriesPanelTemplate.h"
#include "game/economy/templates/RewardsPanelTemplate.h"
#include "game/economy/templates/ShopPanelTemplate.h"

#include <string>

namespace orvo {

void RegisterEconomyTemplates(engine::AssetCatalogue& catalogue) {
    // Taking the key from PanelNameText instead of a literal keeps it equal to the text that other
    // users of the same PanelName get. A new panel needs its PanelName text and its builder paired
    // in the same way.
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::CurrencyPanel)), BuildCurrencyPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::RewardsPanel)), BuildRewardsPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::ShopPanel)), BuildShopPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::NeedGemsPanel)), BuildNeedGemsPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::GiftGemPanel)), BuildGiftGemPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::ADBubblePanel)), BuildADBubblePanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::AdCountDownPanel)), BuildAdCountDownPanelTemplate);
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::MoreSeriesPanel)), BuildMoreSeriesPanelTemplate);
}

}  // namespace orvo
