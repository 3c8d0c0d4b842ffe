#pragma once
// SignalReceiver: the named methods that timeline signals call on an object.
//
// A signal names a method and carries an argument (SignalArgument). The director looks for a receiver
// on the object bound to the signal's track, or on its own object when the track is unbound, and calls
// the method bound under that name. Receivers bind their methods in code:
//     receiver.Bind("LoadingNextEpisode", [this](const SignalArgument& a) { LoadingNextEpisode(a.text); });
// Methods are not copied with the component: an instantiated copy binds its own (a method bound on a
// template would reach the template). Main thread only.
#include "engine/core/Component.h"
#include "engine/timeline/TimelineAsset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

using SignalMethod = std::function<void(const SignalArgument& argument)>;

class SignalReceiver : public Cloneable<SignalReceiver, Component> {
public:
    SignalReceiver() = default;
    SignalReceiver(const SignalReceiver& other) : Cloneable(other) {}

    // ---- methods -------------------------------------------------------------------------------
    // Binds `method` under `name`, replacing what was bound under it.
    void Bind(const std::string& name, SignalMethod method);
    void Unbind(std::string_view name);
    bool IsBound(std::string_view name) const;

    // ---- called by the director ------------------------------------------------------------------
    // Calls the method named by the signal; false when none is bound under that name.
    bool Receive(const TimelineSignal& signal);

private:
    // Shared, so a method that unbinds itself finishes its own call.
    std::map<std::string, std::shared_ptr<SignalMethod>, std::less<>> methods_;
};

}  // namespace engine
