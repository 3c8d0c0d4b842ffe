#pragma once
// ChoiceMenuPanel: the story's response menu. Each choice gets a button of its kind, read from the
// fields of the entry it leads to:
//   "Gem"  an integer price above 0 makes a gem-cost choice (StandardUIResponseButton_Gem)
//   "RV"   its presence makes a rewarded-video choice (StandardUIResponseButton_AD), or hides the
//          choice while the hub's isRvChoice answers true
// The first field that decides wins; no deciding field, or the hub's payChoiceValue answering true,
// makes an ordinary free choice. A kind is built from its template among the fixed `buttons`, else from
// the ordinary `buttonTemplate` (then it shows, and is taken, as an ordinary choice).
//
// A menu in which nothing could be shown (every choice a hidden video one) would leave the
// conversation waiting for a tap that cannot come; such a menu is built again with its video choices
// offered as ordinary ones, and a warning names them.
#include "engine/dialogue/StandardUIMenuPanel.h"

#include <span>
#include <typeinfo>
#include <vector>

namespace orvo {

class ChoiceMenuPanel : public engine::Cloneable<ChoiceMenuPanel, engine::StandardUIMenuPanel> {
public:
    // The actor id of an entry's first "Favorability" field; -1 without one or when it does not parse.
    static int GetActorName(const std::vector<engine::Field>& fields);

    // ---- building ---------------------------------------------------------------------------------
    void SetResponseButtons(std::span<const engine::Response> responses, engine::ResponseTarget* target) override;
    // The kind from the destination's fields (see above); `number` is the price of a gem choice, else 0.
    // nullptr: a hidden video choice, which gets no button.
    const std::type_info* ButtonType(const std::vector<engine::Field>& fields, int& number) override;
    // Sets the choice's entry id and favourability actor before its Show.
    void OnBeforeShowButton(engine::StandardUIResponseButton& button, const engine::Response& response) override;
    // Sets the price of a gem button and the icon of a video button, after their Show.
    void OnButtonShown(engine::StandardUIResponseButton& button, const engine::Response& response,
                       const std::type_info* kind, int number) override;

private:
    bool AnyButtonShown() const;

    bool offerHiddenVideos_ = false;  // while rebuilding a menu that showed nothing
};

}  // namespace orvo
