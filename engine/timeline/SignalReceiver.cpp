/*
 * Maps names to callables and runs the one a signal names, telling the caller whether there was
 * one to run.
 */
#include "engine/timeline/SignalReceiver.h"

#include <utility>

namespace engine {

void SignalReceiver::Bind(const std::string& name, SignalMethod method) {
    methods_.insert_or_assign(name, std::make_shared<SignalMethod>(std::move(method)));
}

void SignalReceiver::Unbind(std::string_view name) {
    if (auto it = methods_.find(name); it != methods_.end()) methods_.erase(it);
}

bool SignalReceiver::IsBound(std::string_view name) const { return methods_.find(name) != methods_.end(); }

bool SignalReceiver::Receive(const TimelineSignal& signal) {
    const auto it = methods_.find(signal.method);
    // A name bound to an empty function counts as missing here, since calling it would throw.
    if (it == methods_.end() || !*it->second) return false;
    const std::shared_ptr<SignalMethod> method = it->second;
    (*method)(signal.argument);
    return true;
}

}  // namespace engine
