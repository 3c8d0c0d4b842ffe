#pragma once
// SubtitleContinueButton: on a subtitle panel, shows its "Continue" button only while the dialogue
// engine waits on a line (not under a response menu, and not while the dialogue is paused), so a tap
// that cannot continue is never offered.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace orvo {

class SubtitleContinueButton : public engine::Cloneable<SubtitleContinueButton, engine::Behaviour> {
public:
    engine::Handle<engine::Object> continueButton;

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { continueButton = map.Remap(continueButton); }
};

}  // namespace orvo
