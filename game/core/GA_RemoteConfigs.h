#pragma once
// The remote feature switches and A/B tests.
//
// The product-analytics SDK delivers the remote configuration some time after start-up and again
// whenever it changes; each delivery is turned into six run-only values of NotSaveData. Nothing is
// saved, so every start runs on the record's defaults until the first delivery arrives.
//
// Keys, the default read when a key is absent, and the value they set (exact, case-sensitive):
//     "inter"             "interON"             interValue        = value == "interOFF"
//     "PayChoice"         "PayChoiceON"         payChoiceValue    = value == "PayChoiceOFF"
//     "EpUnlock"          "EpUnlockOFF"         epUnlock          = value == "EpUnlockOn"
//     "InterAfterRV"      "NoInterAfterRV-off"  interAfterRV      = value == "NoInterAfterRV"
//     "RvChoice"          "RvChoiceON"          rvChoice          = value == "RvChoiceON"
//     "CrossPromoteLevel" "15"                  crossPromoteLevel = the value as a decimal integer, else 15
// The defaults give the record's own defaults, so a delivery without a key resets that value.
//
// Main thread only: the SDK raises its update event there.
#include "engine/core/Component.h"

#include <optional>
#include <string_view>

namespace orvo {

class GA_RemoteConfigs : public engine::Cloneable<GA_RemoteConfigs, engine::Component> {
public:
    bool debug = false;  // set in the start scene; not read

    // Called once by the game manager when it is created. Tags the player with dimension 02
    // "RvChoiceON" and dimension 03 "RvChoiceOFF" and listens to the SDK's remote-configuration updates.
    // The game manager then adds GetPayChoiceValue to the dialogue hub's payChoiceValue.
    void Init();

    // The update handler: sets the six values and the two dimensions from the delivered values.
    static void MyOnRemoteConfigsUpdateFunction();

    // NotSaveData::payChoiceValue: true when gem-cost choices are switched off.
    static bool GetPayChoiceValue();

    // "12" -> 12, "-3" -> -3; nothing for any other text (letters, blanks, out of the int range).
    static std::optional<int> ParseDecimal(std::string_view text);
};

}  // namespace orvo
