#pragma once
// StandardDialogueUI: the stock dialogue UI, a subtitle panel and a response menu.
//
// Build() lays out the stock parts under an object (a live one or a template); a scene that wants its
// own look builds the parts itself and points the handles at them. The UI must sit under a Canvas for
// taps to reach its buttons. Open and Close show and hide the UI's own object.
//
// Build's layout (positions in canvas units from the parent's centre):
//   <root>                          StandardDialogueUI
//     "Subtitle Panel" (0, -250)    StandardUISubtitlePanel, hidden until a line shows
//       "Speaker"  (-300, 60)       Text: the speaker's name
//       "Line"     (0, -10)         Text: the line
//     "Response Menu" (0, 0)        StandardUIMenuPanel, hidden until a menu shows
//       "Buttons"                   the holder of built buttons, 90 units apart downwards from (0, 150)
//       "Response Button"           the ordinary template (inactive): Image, Button,
//                                   StandardUIResponseButton, child "Text"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/StandardUIMenuPanel.h"
#include "engine/dialogue/StandardUISubtitlePanel.h"

#include <span>

namespace engine {

class StandardDialogueUI : public Cloneable<StandardDialogueUI, DialogueUI> {
public:
    StandardDialogueUI() = default;
    StandardDialogueUI(const StandardDialogueUI& other);

    // Adds the stock layout and a StandardDialogueUI to `root` (see the header comment); `root` starts closed.
    static StandardDialogueUI& Build(Object& root);

    // ---- set by the template -------------------------------------------------------------------
    Handle<StandardUISubtitlePanel> subtitlePanel;
    Handle<StandardUIMenuPanel> menuPanel;

    // ---- DialogueUI ----------------------------------------------------------------------------
    void Open() override;
    void Close() override;
    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle() override;
    void ShowResponses(const Subtitle* prompt, std::span<const Response> responses, ResponseTarget& target) override;
    void HideResponses() override;

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
