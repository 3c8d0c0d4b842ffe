/*
 * Shows and hides a line by switching a whole object active or inactive; showing_ records which
 * was asked for last. Both go through PanelObject, so the object switched is `panel` or, when that
 * handle yields nothing, the component's own object.
 */
#include "engine/dialogue/StandardUISubtitlePanel.h"

#include <string>

namespace engine {

StandardUISubtitlePanel::StandardUISubtitlePanel(const StandardUISubtitlePanel& other)
    : Cloneable(other), panel(other.panel), portraitName(other.portraitName), subtitleText(other.subtitleText) {}

void StandardUISubtitlePanel::ShowSubtitle(const Subtitle& subtitle) {
    showing_ = true;
    PanelObject().SetActive(true);
    if (Text* name = portraitName.Get()) name->SetText(std::string(subtitle.speakerDisplayName));
    if (Text* line = subtitleText.Get()) line->SetText(std::string(subtitle.text));
}

void StandardUISubtitlePanel::HideSubtitle() {
    // A panel that has shown nothing keeps whatever active state its object was given.
    if (!showing_) return;
    showing_ = false;
    PanelObject().SetActive(false);
}

void StandardUISubtitlePanel::RemapReferences(const CloneMap& map) {
    panel = map.Remap(panel);
    portraitName = map.Remap(portraitName);
    subtitleText = map.Remap(subtitleText);
}

Object& StandardUISubtitlePanel::PanelObject() const {
    if (Object* own = panel.Get()) return *own;
    return object();
}

}  // namespace engine
