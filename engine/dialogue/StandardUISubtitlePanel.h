#pragma once
// StandardUISubtitlePanel: shows one line: the speaker's name and the line's text.
//
// ShowSubtitle is the extension point of panels that react to the lines they show.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/ui/Text.h"

namespace engine {

class StandardUISubtitlePanel : public Cloneable<StandardUISubtitlePanel, Behaviour> {
public:
    StandardUISubtitlePanel() = default;
    // A copy keeps the template's parts (remapped to its own) and shows nothing.
    StandardUISubtitlePanel(const StandardUISubtitlePanel& other);

    // ---- set by the template -------------------------------------------------------------------
    Handle<Object> panel;        // shown while a line is up; empty: the panel's own object
    Handle<Text> portraitName;   // the speaker's name
    Handle<Text> subtitleText;   // the line

    // ---- driven by the dialogue UI -------------------------------------------------------------
    // Shows the panel with the speaker's name and the line (replacing the line shown).
    virtual void ShowSubtitle(const Subtitle& subtitle);
    virtual void HideSubtitle();
    bool isShowing() const { return showing_; }

    void RemapReferences(const CloneMap& map) override;

private:
    Object& PanelObject() const;

    bool showing_ = false;
};

}  // namespace engine
