#pragma once
// The start-up wrapper of one non-ad SDK. The game manager of the start scene holds its wrappers in
// start order, starts each once with the same report handler and counts the reports on the boot bar.
//
// A wrapper reports by calling the handler with the name of the SDK it started ("GameAnalytics"), on the
// main thread: a wrapper whose SDK completes on a worker thread posts its report to the main thread
// first. A wrapper calls the handler only when it is set.
#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace orvo {

class SdkBase : public engine::Behaviour {
public:
    // The report: the name of the started SDK.
    using Callback = std::function<void(const std::string& name)>;

    // Set by the social wrapper once its SDK has finished initialising.
    bool isInst = false;

    // Starts the SDK; `callback` gets the report when the SDK is up.
    virtual void Init(Callback callback) = 0;
};

}  // namespace orvo
