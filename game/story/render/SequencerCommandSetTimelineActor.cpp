/*
 * Resolves the holder by name, then its component, and leaves the choice of character and the
 * rebinding to SetActor. Every failed step returns before a binding is touched.
 */
#include "game/story/render/SequencerCommandSetTimelineActor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/story/render/SetTimelineActor.h"

#include <memory>
#include <string>

namespace orvo {

bool SequencerCommandSetTimelineActor::Start(const engine::SequencerCommandContext& context) {
    const std::string holderName(context.Argument(0));
    const std::string_view actorName = context.Argument(1);
    engine::Object* holder = engine::Object::Find(holderName);
    if (holder == nullptr) {
        engine::Log::Error("未找到指定的SetTimelineActorObject:" + holderName);
        return false;
    }
    SetTimelineActor* component = holder->GetComponent<SetTimelineActor>();
    if (component == nullptr) return false;
    // Checked after the holder, so when both arguments are bad only the holder's error is logged.
    if (actorName.empty()) {
        engine::Log::Error("SetTimelineActor actorName is null");
        return false;
    }
    component->SetActor(actorName);
    // False here means that the command has not ended, not that it failed; success and errors
    // return the same.
    return false;
}

void RegisterSetTimelineActorCommand(engine::Sequencer& sequencer) {
    sequencer.commands().RegisterLasting(SequencerCommandSetTimelineActor::kName,
                                         [] { return std::make_unique<SequencerCommandSetTimelineActor>(); });
}

}  // namespace orvo
