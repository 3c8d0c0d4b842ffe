#pragma once
// The sequencer command "SetTimelineActor", written in a dialogue line's sequence as
//     SetTimelineActor(holder, actor)
// `holder` names the active scene object that carries the SetTimelineActor component; `actor` is the
// character to bind (SetTimelineActor::SetActor). Errors: no such object logs
// "未找到指定的SetTimelineActorObject:<holder>"; an object without the component is passed over
// silently; an empty actor logs "SetTimelineActor actorName is null".
//
// The command does its work when it starts and then stays with its line: it never ends by itself, the
// line's end stops it (so the line's sequence counts as running until then).
#include "engine/dialogue/Sequencer.h"

namespace orvo {

class SequencerCommandSetTimelineActor final : public engine::SequencerCommand {
public:
    static constexpr const char* kName = "SetTimelineActor";

    bool Start(const engine::SequencerCommandContext& context) override;
    bool Update(float) override { return false; }
};

// Registers "SetTimelineActor" with the sequencer's commands (the game calls it once at set-up).
void RegisterSetTimelineActorCommand(engine::Sequencer& sequencer);

}  // namespace orvo
