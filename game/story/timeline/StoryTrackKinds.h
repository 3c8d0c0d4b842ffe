#pragma once
// Registers the story's custom timeline track kinds, "PlotPromptTrack" and "VibrateTrack", with the
// timeline player. Called once at start-up, before any timeline content is read.
namespace orvo {

void RegisterStoryTrackKinds();
// Removes them again (tests).
void UnregisterStoryTrackKinds();

}  // namespace orvo
