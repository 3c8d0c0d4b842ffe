/*
 * One entry of the episode list. DebugPanel calls Init on a fresh copy and Refresh whenever a
 * pooled entry gets another episode; a click then hands the stored names back to the panel's
 * LoadingScene.
 */
#include "game/boot/dev/DebugSceneItem.h"

#include "game/boot/dev/DebugPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace orvo {

void DebugSceneItem::Init(DebugPanel& dp, const std::string& name, const std::string& group, int episodeNumber) {
    debugPanel = &dp;
    // bound_ keeps a repeated Init from adding a second listener, which would make one click start
    // the jump twice.
    if (auto* button = object().GetComponent<engine::Button>(); button != nullptr && !bound_) {
        bound_ = true;
        engine::Handle<DebugSceneItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->CilckButton();
        });
    }
    if (!sceneText) {
        std::vector<engine::Text*> texts;
        object().GetComponentsInChildren(texts, true);
        if (!texts.empty()) sceneText = texts.front();
    }
    Refresh(name, group, episodeNumber);
}

void DebugSceneItem::Refresh(const std::string& name, const std::string& group, int episodeNumber) {
    sceneName = name;
    timelineGroupName = group;
    number = episodeNumber;
    if (sceneText) {
        std::string label = sceneName + "  <color=red>" + std::to_string(number) + "</color>";
        if (!timelineGroupName.empty()) label += "\n" + timelineGroupName;
        sceneText->SetText(std::move(label));
    }
    // A pooled entry was switched off when it was retired, so reuse has to switch it on again.
    object().SetActive(true);
}

void DebugSceneItem::CilckButton() {
    if (debugPanel) debugPanel->LoadingScene(sceneName, timelineGroupName);
}

void DebugSceneItem::RemapReferences(const engine::CloneMap& map) {
    debugPanel = map.Remap(debugPanel);
    sceneText = map.Remap(sceneText);
}

}  // namespace orvo
