/*
 * Reports a scripted consent outcome by posting one of the caller's two actions to the main-thread
 * queue. The outcome is read when ShoeUMP is called, so a later SetOutcome affects later calls
 * only, while a Reset drops a report still waiting. Without a Runtime the call is counted but
 * neither action runs.
 */
#include "engine/sdk/ConsentPlugin.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

ConsentPlugin& ConsentPlugin::Instance() {
    static ConsentPlugin instance;
    return instance;
}

void ConsentPlugin::Reset() {
    outcome_ = ConsentOutcome::Other;
    calls_ = 0;
    ++generation_;
}

void ConsentPlugin::ShoeUMP(std::function<void()> onConsent, std::function<void()> onOther) {
    ++calls_;
    if (outcome_ == ConsentOutcome::NoReport || !Runtime::Exists()) return;
    std::function<void()> report = outcome_ == ConsentOutcome::Given ? std::move(onConsent) : std::move(onOther);
    const unsigned generation = generation_;
    Runtime::Current().mainThread().Post([this, generation, report = std::move(report)] {
        if (generation == generation_ && report) report();
    });
}

}  // namespace engine
