/*
 * Turns each remote configuration delivery into run-only flags in DataManager::_dontSaveData. Init
 * sets provisional analytics dimensions and subscribes the handler; from then on every update
 * rereads all the keys, so the flags never mix two deliveries.
 */
#include "game/core/GA_RemoteConfigs.h"

#include "engine/sdk/ProductAnalytics.h"
#include "game/core/data/DataManager.h"

#include <charconv>
#include <string>
#include <system_error>

namespace orvo {

namespace {
// Used when the delivered level is not a number; keep it equal to the "15" read below for an
// absent key.
constexpr int kDefaultCrossPromoteLevel = 15;
}  // namespace

void GA_RemoteConfigs::Init() {
    auto& analytics = engine::ProductAnalytics::Instance();
    analytics.SetCustomDimension02("RvChoiceON");
    analytics.SetCustomDimension03("RvChoiceOFF");
    // The handler is static, so the subscription does not depend on this component staying alive.
    analytics.AddRemoteConfigsListener(&GA_RemoteConfigs::MyOnRemoteConfigsUpdateFunction);
}

void GA_RemoteConfigs::MyOnRemoteConfigsUpdateFunction() {
    auto& analytics = engine::ProductAnalytics::Instance();
    NotSaveData& flags = DataManager::_dontSaveData;

    const std::string inter = analytics.RemoteValue("inter", "interON");
    const std::string payChoice = analytics.RemoteValue("PayChoice", "PayChoiceON");
    const std::string epUnlock = analytics.RemoteValue("EpUnlock", "EpUnlockOFF");
    // The first two flags mean "switched off", the others "switched on". An unknown spelling
    // counts as false: "interoff" leaves interValue false.
    flags.interValue = inter == "interOFF";
    flags.payChoiceValue = payChoice == "PayChoiceOFF";
    flags.epUnlock = epUnlock == "EpUnlockOn";

    const std::string interAfterRV = analytics.RemoteValue("InterAfterRV", "NoInterAfterRV-off");
    const std::string rvChoice = analytics.RemoteValue("RvChoice", "RvChoiceON");
    flags.interAfterRV = interAfterRV == "NoInterAfterRV";
    flags.rvChoice = rvChoice == "RvChoiceON";

    // The dimensions receive the delivered text, not the flags, and replace the values set by
    // Init.
    analytics.SetCustomDimension02(rvChoice);
    analytics.SetCustomDimension03(inter);

    const std::string level = analytics.RemoteValue("CrossPromoteLevel", "15");
    flags.crossPromoteLevel = ParseDecimal(level).value_or(kDefaultCrossPromoteLevel);
}

bool GA_RemoteConfigs::GetPayChoiceValue() { return DataManager::_dontSaveData.payChoiceValue; }

// "+12" loses its plus and gives 12. "+-3" keeps it, so it is refused and does not become -3; a
// lone "+" fails as well.
std::optional<int> GA_RemoteConfigs::ParseDecimal(std::string_view text) {
    // from_chars takes a minus sign but not a plus sign; a remote console may send either.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12a" parses as 12 without an error but stops before the end, while
    // an empty or overflowing text sets the error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace orvo
