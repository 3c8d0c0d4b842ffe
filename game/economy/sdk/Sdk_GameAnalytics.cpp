/*
 * Initialises product analytics, gives it the id that event analytics also uses and reports before
 * Init returns, so the handler runs inside this call.
 */
#include "game/economy/sdk/Sdk_GameAnalytics.h"

#include "engine/core/Log.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/economy/sdk/GuidTool.h"

namespace orvo {

void Sdk_GameAnalytics::Init(Callback callback) {
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    analytics.Initialize();
    analytics.SetCustomId(GuidTool::GetGuid());
    if (callback) callback("GameAnalytics");
    engine::Log::Info("GameAnalytics初始化...");
}

}  // namespace orvo
