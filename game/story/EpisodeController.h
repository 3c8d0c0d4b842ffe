#pragma once
// The controller on the root of an episode's timeline template. It announces the episode to the loader,
// plays the right timeline group when the loader says so, and serves the signals of the episode's
// timelines: dialogue-UI switching, music fades, haptic cues, the end of the episode.
//
// When created it registers EpisodePlay as LoadingCallback::EpisodePlay, caches the current drama's
// progress, initialises the template's AllTimelineController (clearing its limit), binds the scene's
// camera brain into the camera tracks that have no binding, sends the Start progression events and
// raises LoadingCallback::LoadingEpisodeEnd. EpisodePlay closes the loading screen, opens the wallet bar
// and the pause button, plays a timeline group, makes the episode's dialogue database the only one
// loaded, unlocks the house or the cat, and opens the unlock gate and the gem gift where due. The end
// signals (LoadingNextEpisode, LoadingNextEpisodeScene) move the story graph and open the end screen.
//
// The signal methods are bound on the SignalReceiver of the same object under their own names, so a
// timeline's signal track bound to the root (or a director on the root) reaches them.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/device/AudioSourceComponent.h"
#include "engine/device/Haptics.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/ui/UIMessage.h"
#include "game/story/AllTimelineController.h"
#include "game/story/DialogueActionController.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/DramaSchedule.h"
#include "game/story/SceneData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

class SceneController;

class EpisodeController : public engine::Cloneable<EpisodeController, engine::Behaviour> {
public:
    EpisodeController() = default;
    // A copy keeps the template's settings and groups (remapped); run-time state starts afresh.
    EpisodeController(const EpisodeController& other);

    // The design event's last part before the status, for episodes.
    static constexpr std::string_view kContentItem = "EpiodeContent";

    // ---- set by the template ----------------------------------------------------------------------
    bool isJumpAD = false;  // this episode's end shows no interstitial
    std::shared_ptr<const engine::DialogueDatabase> dialogueDatabase;
    int star = 0;    // stars the end screen offers
    int cash = 150;  // cash the end screen offers
    // The alternative timeline groups; a group is identified by its object's name.
    std::vector<engine::Handle<engine::PlayableDirector>> episodeGroups;
    float audioFabeTime = 1.0f;  // fade duration in seconds

    // ---- found when created -----------------------------------------------------------------------
    engine::Handle<SceneController> sceneController;
    engine::Handle<AllTimelineController> allTimelineController;

    // ---- cached when created ----------------------------------------------------------------------
    std::string dramaName_GA;
    std::string level_GA;  // the drama level in at least three digits
    std::string epName;
    std::string epTimeline;
    DramaSchedule dramaData;
    int epNumber = 0;
    DramaObjectItem dramaItem;

    // ---- music ------------------------------------------------------------------------------------
    float audioVolume = 0;
    bool isFadeOut = false;
    float fadeOutTime = 0;
    bool isFadeIn = false;
    float fadeInTime = 0;
    std::optional<std::string> fadeInClip;
    bool isFadeOutIn = false;

    // ---- the out-of-gems rotation (the static state lives with DialogueActionController) ------------
    int shopOpenCount = 0;

    // epName + "/" + epTimeline: the episode's key at the unlock gate.
    std::string GetEpAllName() const;

    // ---- called by the loader -----------------------------------------------------------------------
    void EpisodePlay();

    // ---- timeline signals ---------------------------------------------------------------------------
    // Ends the episode with branch A; `text` names the timeline group the next episode plays.
    void LoadingNextEpisode(const std::string& text);
    // Ends the episode with `branch`; the next episode plays its first active group.
    void LoadingNextEpisodeScene(PlotBranch branch);
    void AudioFadeIn(const std::optional<std::string>& clip);
    void AudioFadeOut();
    void AudioFadeOutIn(const std::optional<std::string>& clip);
    void VibratePlay(engine::HapticPreset preset);
    void Vibrate_Selection() { VibratePlay(engine::HapticPreset::Selection); }
    void Vibrate_Success() { VibratePlay(engine::HapticPreset::Success); }
    void Vibrate_Warning() { VibratePlay(engine::HapticPreset::Warning); }
    void Vibrate_Failure() { VibratePlay(engine::HapticPreset::Failure); }
    void Vibrate_LightImpact() { VibratePlay(engine::HapticPreset::LightImpact); }
    void Vibrate_MediumImpact() { VibratePlay(engine::HapticPreset::MediumImpact); }
    void Vibrate_HeavyImpact() { VibratePlay(engine::HapticPreset::HeavyImpact); }
    void Vibrate_RigidImpact() { VibratePlay(engine::HapticPreset::RigidImpact); }
    void Vibrate_SoftImpact() { VibratePlay(engine::HapticPreset::SoftImpact); }
    void ShowDialogueUI();
    void ShowChatAppUI();
    void ShowChatHyalineUI();

    // ---- messages -----------------------------------------------------------------------------------
    // The closet closed: lift the timeline limit, resume the paused timelines and restart the music.
    void ClothChangingClose(const IUiMessageData* message);

    // "ProgressionDesign:<drama>:<episode>:<item>:<status>", sent as a design event.
    static void ProgressionDesignEvent(engine::ProgressionStatus status, const std::string& dramaName,
                                       const std::string& episode, const std::string& item);

    // ---- the out-of-gems offers ---------------------------------------------------------------------
    void ShowShop();
    void OpenShopPanel();
    static void NeedGemsBuy();

    // The music source on this object, looked up on first use; nullptr when there is none.
    engine::AudioSourceComponent* Audio();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void GameCompleted(const std::optional<std::string>& text, PlotBranch branch);
    engine::PlayableDirector* SelectGroup() const;
    void BindSignals();
    void BindCameraBrain();
    void UnlockHomeFeature();
    void OpenUnlockGate();
    void AdvanceFades();

    engine::Handle<engine::AudioSourceComponent> audioSource_;
    bool subscribed_ = false;
    bool completed_ = false;  // an end signal ran: a second one does nothing
};

}  // namespace orvo
