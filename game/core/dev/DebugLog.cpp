/*
 * Gathers messages in one static string, where each starts on a new line, while OnCreated and
 * OnDestroyed track the component that serves as the instance.
 */
#include "game/core/dev/DebugLog.h"

#include "engine/core/Object.h"
#include "engine/device/Device.h"

namespace orvo {

void DebugLog::Log(std::string_view message) {
    if (instance == nullptr) {
        engine::Object& object = engine::Object::Create("DebugLog");
        object.AddComponent<DebugLog>();
        object.KeepAcrossLoads();
        buttonHeight = engine::Device::Instance().ScreenHeight() / 13;
    }
    logMessage += "\n";
    logMessage += message;
}

void DebugLog::OnCreated() {
    if (instance == nullptr) instance = this;
}

void DebugLog::OnDestroyed() {
    // Destroying a duplicate component leaves the recorded instance in place.
    if (instance == this) instance = nullptr;
}

}  // namespace orvo
