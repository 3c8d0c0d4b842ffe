/*
 * Showing and hiding switch the panel's object on and off; clicks go to the shared UIAudio.
 */
#include "game/core/ui/UIBase.h"

#include "engine/core/Object.h"
#include "game/core/ui/UIAudio.h"

namespace orvo {

void UIBase::Show() { object().SetActive(true); }

void UIBase::Hide() { object().SetActive(false); }

void UIBase::ClickButton() {
    // Without a live UIAudio the click passes silently.
    if (UIAudio* audio = UIAudio::Audio()) audio->ClickButton();
}

}  // namespace orvo
