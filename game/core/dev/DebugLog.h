#pragma once
// DebugLog: an on-screen log for developers. Log() appends "\n" + the message to logMessage, creating
// the one "DebugLog" object (kept across scene loads) on first use and taking buttonHeight = screen
// height / 13. Nothing in the game sets `debug`, and this build has no immediate-mode drawing pass, so
// the log is collected but not drawn; Clear() is what the panel's "Clear Debug" button does.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace orvo {

class DebugLog : public engine::Cloneable<DebugLog, engine::Behaviour> {
public:
    static inline std::string logMessage;
    static inline DebugLog* instance = nullptr;
    static inline int buttonHeight = 0;
    static inline bool debug = false;

    static void Log(std::string_view message);
    static void Clear() { logMessage.clear(); }

    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace orvo
