#pragma once
// DebugSceneItem: one entry of the developer panel's episode list. Its label reads
// "<episode>  <color=red><number></color>", with the timeline group on a second line when there is one;
// tapping it (CilckButton, bound in the template) jumps to that episode.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace orvo {

class DebugPanel;

class DebugSceneItem : public engine::Cloneable<DebugSceneItem, engine::Behaviour> {
public:
    engine::Handle<DebugPanel> debugPanel;
    std::string sceneName;          // the episode
    std::string timelineGroupName;  // empty: the episode's own timeline
    int number = 0;                 // the episode number; 0 keeps the entry hidden
    engine::Handle<engine::Text> sceneText;  // found among the entry's children

    void Init(DebugPanel& dp, const std::string& sceneName, const std::string& timelineGroupName, int number);
    // Stores the three values, writes the label and shows the entry.
    void Refresh(const std::string& sceneName, const std::string& timelineGroupName, int number);
    void CilckButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;  // the entry's button calls CilckButton
};

}  // namespace orvo
