#pragma once
// The game services a story test touches (wallet delegates, the ads, analytics and sound simulations,
// the pause arbitration, the records, the message bus and the start-up seams), as a fresh process
// has them. Panel fixtures call it around each test; the panel manager itself is the fixture's own.
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdkSettings.h"

namespace orvo::testing {

inline void ResetGameServices() {
    CurrencyPanel::ResetDelegates();
    engine::AdMediation::Instance().Reset();
    engine::AdMediation::SetFillAll(true);
    engine::SecondAdNetwork::Instance().Reset();
    engine::ProductAnalytics::Instance().Reset();
    engine::EventAnalytics::Instance().Reset();
    engine::Audio::Instance().Reset();
    engine::Haptics::Instance().Reset();
    GameSettingsTool::Reset();
    DataManager::Reset();
    UIMessage::Reset();
    GameSettingsHooks::Reset();
    StartUpServices::Reset();
    AdsSdkSettings::Reset();
}

}  // namespace orvo::testing
