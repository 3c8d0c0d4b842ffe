/*
 * Runs one episode of a drama: it picks and plays a timeline group, answers the signals the
 * timelines send, fades the music and reports the end. OnCreated copies the player's current drama
 * record, binds the signals and leaves a callback through which the loading code later calls
 * EpisodePlay. From then on control comes from signals, from the per-frame update that moves the
 * fades, and from the message sent when the cloth changing closes. An end signal reaches
 * GameCompleted, which acts once, stores the next scene node and opens the completion panel.
 * Copies are made from a template, so their group handles must be remapped before anything plays.
 */
#include "game/story/EpisodeController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/boot/SetDialogueDatabase.h"
#include "game/core/data/DataManager.h"
#include "game/core/scene/LoadingCallback.h"
#include "game/core/ui/UIManager.h"
#include "game/story/SceneController.h"
#include "game/story/SceneLoading.h"

#include <fmt/format.h>

#include <utility>

namespace orvo {
namespace {

constexpr float kUnlockGateDelaySeconds = 0.2f;
constexpr int kUnlockGateFromEpisode = 9;  // the gate guards episodes numbered above 8
// Inclusive: episode 4 is the first one whose start opens the gift panel, and only while isGiftGem
// is unset.
constexpr int kGiftGemFromEpisode = 4;

// An empty name or an argument of another kind gives nullopt. For the fades that means "keep the
// clip the source already has", not "play nothing".
std::optional<std::string> ClipOf(const engine::SignalArgument& argument) {
    if (argument.kind == engine::SignalArgumentKind::Clip && !argument.clip.empty()) return argument.clip;
    if (argument.kind == engine::SignalArgumentKind::Text && !argument.text.empty()) return argument.text;
    return std::nullopt;
}

}  // namespace

// Only the template's settings are copied. The drama data, fade state, completed_, subscribed_ and
// the cached audio source start from their defaults, so a copy never counts as subscribed or ended
// because its source was. The copied episodeGroups still point at the source's directors until
// RemapReferences runs.
EpisodeController::EpisodeController(const EpisodeController& other)
    : Cloneable(other),
      isJumpAD(other.isJumpAD),
      dialogueDatabase(other.dialogueDatabase),
      star(other.star),
      cash(other.cash),
      episodeGroups(other.episodeGroups),
      audioFabeTime(other.audioFabeTime) {}

// The key under which the drama record is asked for an unlock: epName "Ep09" with epTimeline
// "Main" gives "Ep09/Main". Changing its form would stop it matching keys saved earlier.
std::string EpisodeController::GetEpAllName() const { return epName + "/" + epTimeline; }

// ---- set-up -------------------------------------------------------------------------------------------

void EpisodeController::OnCreated() {
    // The callback is static and can outlive this object, so it holds a handle and tests it; a
    // call after the controller is gone does nothing.
    const engine::Handle<EpisodeController> self(this);
    LoadingCallback::EpisodePlay = [self] {
        if (self) self->EpisodePlay();
    };

    if (const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul()) {
        // A copy, so the names and numbers used for this episode stay the same even if the
        // player's record moves on while it runs.
        dramaData = *record;
        dramaName_GA = record->dramaName;
        // Padded to three digits for the analytics: level 7 is sent as "007", while 1234 stays
        // "1234".
        level_GA = fmt::format("{:03}", record->dramaLevel);
        epTimeline = record->timelineName;
        if (record->sceneData) {
            epName = record->sceneData->episode;
            epNumber = record->sceneData->episodeNumber;
        }
        if (const DramaObjectItem* item =
                DataManager::_allConfig.dramaObjectArray.GetDramaObjectItem(record->dramaName)) {
            dramaItem = *item;
        }
    } else {
        engine::Log::Error("EpisodeController: no current drama in the player's record");
    }

    sceneController = engine::Handle<SceneController>(SceneController::I());
    allTimelineController = object().GetComponent<AllTimelineController>();
    if (AllTimelineController* timelines = allTimelineController.Get()) {
        timelines->Init();
        timelines->SetLimitPlayingTimeline(false);
    }
    BindSignals();
    BindCameraBrain();

    engine::ProductAnalytics::Instance().ProgressionEvent(engine::ProgressionStatus::Start, dramaName_GA, level_GA,
                                                          kContentItem);
    ProgressionDesignEvent(engine::ProgressionStatus::Start, dramaName_GA, epName, std::string(kContentItem));

    // The handler carries a plain pointer to this object, so OnDestroyed has to remove it;
    // subscribed_ remembers that there is something to remove.
    UIMessage::Add(UIMessageName::ClothChangingClose, UIMessage::Handler::Of<&EpisodeController::ClothChangingClose>(this));
    subscribed_ = true;

    // Comes last because a listener may start the episode at once, and by then the drama data,
    // timelines, signals and camera must be in place.
    LoadingCallback::LoadingEpisodeEnd.Invoke();
}

// Ties each signal name to a method, on the object's own receiver or on one added here. The names
// must match those the timelines send, letter for letter.
void EpisodeController::BindSignals() {
    auto* receiver = object().GetComponent<engine::SignalReceiver>();
    if (receiver == nullptr) receiver = &object().AddComponent<engine::SignalReceiver>();
    const engine::Handle<EpisodeController> self(this);
    // Each binding holds a handle instead of a pointer, so a signal that arrives after the
    // controller is destroyed is dropped.
    const auto bind = [&](const char* name, auto method) {
        receiver->Bind(name, [self, method](const engine::SignalArgument& argument) {
            if (EpisodeController* controller = self.Get()) method(*controller, argument);
        });
    };
    using Arg = const engine::SignalArgument&;
    bind("LoadingNextEpisode", [](EpisodeController& c, Arg a) { c.LoadingNextEpisode(a.text); });
    bind("LoadingNextEpisodeScene",
         [](EpisodeController& c, Arg a) { c.LoadingNextEpisodeScene(static_cast<PlotBranch>(a.branch)); });
    bind("AudioFadeIn", [](EpisodeController& c, Arg a) { c.AudioFadeIn(ClipOf(a)); });
    bind("AudioFadeOut", [](EpisodeController& c, Arg) { c.AudioFadeOut(); });
    bind("AudioFadeOutIn", [](EpisodeController& c, Arg a) { c.AudioFadeOutIn(ClipOf(a)); });
    bind("Vibrate_Selection", [](EpisodeController& c, Arg) { c.Vibrate_Selection(); });
    bind("Vibrate_Success", [](EpisodeController& c, Arg) { c.Vibrate_Success(); });
    bind("Vibrate_Warning", [](EpisodeController& c, Arg) { c.Vibrate_Warning(); });
    bind("Vibrate_Failure", [](EpisodeController& c, Arg) { c.Vibrate_Failure(); });
    bind("Vibrate_LightImpact", [](EpisodeController& c, Arg) { c.Vibrate_LightImpact(); });
    bind("Vibrate_MediumImpact", [](EpisodeController& c, Arg) { c.Vibrate_MediumImpact(); });
    bind("Vibrate_HeavyImpact", [](EpisodeController& c, Arg) { c.Vibrate_HeavyImpact(); });
    bind("Vibrate_RigidImpact", [](EpisodeController& c, Arg) { c.Vibrate_RigidImpact(); });
    bind("Vibrate_SoftImpact", [](EpisodeController& c, Arg) { c.Vibrate_SoftImpact(); });
    bind("ShowDialogueUI", [](EpisodeController& c, Arg) { c.ShowDialogueUI(); });
    bind("ShowChatAppUI", [](EpisodeController& c, Arg) { c.ShowChatAppUI(); });
    bind("ShowChatHyalineUI", [](EpisodeController& c, Arg) { c.ShowChatHyalineUI(); });
    bind("SetLimitPlayingTimeline", [](EpisodeController& c, Arg a) {
        if (AllTimelineController* timelines = c.allTimelineController.Get()) {
            // The limit goes on unless the argument is exactly the text "false". A signal without
            // text, or with "False", switches it on.
            timelines->SetLimitPlayingTimeline(a.kind != engine::SignalArgumentKind::Text || a.text != "false");
        }
    });
}

void EpisodeController::BindCameraBrain() {
    SceneController* scene = sceneController.Get();
    if (scene == nullptr) return;
    scene->BindCameraBrain(object());
}

void EpisodeController::OnBeforeFirstFrame() {
    UIManager::Close(PanelName::PlotPromptPanel);
    if (engine::AudioSourceComponent* music = Audio()) {
        music->source().SetLoop(true);
        // The volume before any fade is the full volume: fade-ins end at it, and the size of every
        // fade step is derived from it.
        audioVolume = music->source().Volume();
    }
}

// Looks the component up again whenever the cached handle is empty. The result is null on an
// object without an audio source, so callers have to test it.
engine::AudioSourceComponent* EpisodeController::Audio() {
    if (!audioSource_) audioSource_ = object().GetComponent<engine::AudioSourceComponent>();
    return audioSource_.Get();
}

// ---- the start ----------------------------------------------------------------------------------------

void EpisodeController::EpisodePlay() {
    UIManager::Close(PanelName::LoadingPanel);
    UIManager::Open(PanelName::CurrencyPanel);
    UIManager::Open(PanelName::GameSettingsPanel);

    // Having no group to play does not stop the start: the dialogue database, the unlocks and the
    // panels below are still handled.
    if (episodeGroups.empty()) {
        engine::Log::Error("未找到合适的Timeline进行播放：" + object().name());
    } else if (engine::PlayableDirector* group = SelectGroup()) {
        group->Play();
    }

    SetDialogueDatabase::Set(dialogueDatabase);
    UnlockHomeFeature();
    OpenUnlockGate();
    if (epNumber >= kGiftGemFromEpisode && !DataManager::_playerData.isGiftGem) UIManager::Open(PanelName::GiftGemPanel);
}

// A lone group is returned whatever its name or state. Among several, a name picks its exact match
// even if that group is inactive, and an empty name picks the first active one. With A inactive
// and B and C active, "A" gives A, "" gives B, and an unknown "X" gives B with an error in the
// log.
engine::PlayableDirector* EpisodeController::SelectGroup() const {
    if (episodeGroups.size() == 1) return episodeGroups.front().Get();
    const std::string& name = epTimeline;
    engine::PlayableDirector* firstActive = nullptr;
    for (const engine::Handle<engine::PlayableDirector>& handle : episodeGroups) {
        engine::PlayableDirector* group = handle.Get();
        if (group == nullptr) continue;
        // Noted before the name is compared, so the fallback is known once the loop ends without a
        // match.
        if (firstActive == nullptr && group->isLive()) firstActive = group;
        if (name.empty() ? group->isLive() : group->object().name() == name) return group;
    }
    // The name is saved with the progress, so a name that matches no group would leave the episode
    // dead after every restart: play the first active group instead.
    if (!name.empty() && firstActive != nullptr) {
        engine::Log::Error("EpisodeController: no timeline group \"" + name + "\" in " + object().name() +
                           "; playing \"" + firstActive->object().name() + "\"");
    }
    // Null when no group is active; EpisodePlay then plays nothing.
    return firstActive;
}

// Sets at most one flag per start, decoration first. With DecoLevel 3, CatLevel 5 and both still
// locked, episode 6 unlocks the decoration now and the cat at the next start that reaches its
// level.
void EpisodeController::UnlockHomeFeature() {
    PlayerData& player = DataManager::_playerData;
    if (epNumber >= dramaItem.DecoLevel && !player.isUnlockDeco) {
        player.isUnlockDeco = true;
    } else if (epNumber >= dramaItem.CatLevel && !player.isUnlockCat) {
        player.isUnlockCat = true;
    }
}

void EpisodeController::OpenUnlockGate() {
    if (!DataManager::_dontSaveData.epUnlock || epNumber < kUnlockGateFromEpisode) return;
    const std::string key = GetEpAllName();
    // Asks the player's record again instead of the copy from OnCreated, so that an unlock stored
    // since then counts.
    const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul();
    if (record != nullptr && record->IsUnliockDrama(key)) {
        engine::ProductAnalytics::Instance().DesignEvent("EpUnlock:Complete:" + key + ":Unlocked");
        return;
    }
    // The panel opens 0.2 seconds after the start. The callback captures nothing, so it does not
    // touch this controller.
    engine::TweenRunner::Main()
        .CreateSequence(engine::Handle<engine::HandleTarget>(this))
        .AppendInterval(kUnlockGateDelaySeconds)
        .AppendCallback([] { UIManager::Open(PanelName::EpUnlockPanel); });
}

// ---- the end ------------------------------------------------------------------------------------------

void EpisodeController::LoadingNextEpisode(const std::string& text) { GameCompleted(text, PlotBranch::A); }

// Carries a branch and no text, while LoadingNextEpisode carries text and always branch A.
// GameCompleted turns the missing text into an empty string.
void EpisodeController::LoadingNextEpisodeScene(PlotBranch branch) { GameCompleted(std::nullopt, branch); }

void EpisodeController::GameCompleted(const std::optional<std::string>& text, PlotBranch branch) {
    // Two end signals (a group and a branch that both end the episode) would move the graph twice.
    if (completed_) {
        engine::Log::Warning("EpisodeController: " + object().name() + " has ended already; end signal ignored");
        return;
    }
    // Set before the work below, so that an end signal raised while it runs is ignored too.
    completed_ = true;
    engine::ProductAnalytics::Instance().ProgressionEvent(engine::ProgressionStatus::Complete, dramaName_GA, level_GA,
                                                          kContentItem);
    ProgressionDesignEvent(engine::ProgressionStatus::Complete, dramaName_GA, epName, std::string(kContentItem));
    engine::EventAnalytics::Instance().LogEvent(
        "Episode_Complete", {{"EpisodeGroup", dramaName_GA}, {"EpisodePrefab", epName}});
    engine::Log::Info("切换场景，" + text.value_or("") + "," + PlotBranchName(branch));
    // Stored before the panel opens, so the node is already there for whatever the panel does on
    // opening.
    DataManager::_dontSaveData.isEndSceneNode = SceneLoading::NextSceneNode(text.value_or(""), branch);
    UIManager::Open(PanelName::GameCompletedPanel);
}

void EpisodeController::ProgressionDesignEvent(engine::ProgressionStatus status, const std::string& dramaName,
                                               const std::string& episode, const std::string& item) {
    engine::ProductAnalytics::Instance().DesignEvent(fmt::format("ProgressionDesign:{}:{}:{}:{}", dramaName, episode,
                                                                 item, engine::ProgressionStatusName(status)));
}

// ---- music --------------------------------------------------------------------------------------------

void EpisodeController::AudioFadeIn(const std::optional<std::string>& clip) {
    // The three flags are set together so that a new request replaces a fade in progress. The
    // volume is left alone: the fade rises from wherever it stands.
    isFadeIn = true;
    isFadeOut = false;
    isFadeOutIn = false;
    fadeInTime = audioFabeTime;
    engine::AudioSourceComponent* music = Audio();
    if (music == nullptr) return;
    if (clip) {
        music->source().SetClip(*clip);
        fadeInClip = clip;
    }
    // Playback starts at once, with the current clip if none was given; AdvanceFades only raises
    // the volume.
    music->source().Play();
}

void EpisodeController::AudioFadeOut() {
    // Only records the request; AdvanceFades lowers the volume and stops the source. The fall
    // starts at the current volume, so from half the full volume it takes half of audioFabeTime.
    isFadeOut = true;
    isFadeIn = false;
    isFadeOutIn = false;
    fadeOutTime = audioFabeTime;
}

void EpisodeController::AudioFadeOutIn(const std::optional<std::string>& clip) {
    // Kept until the old music is silent, then swapped in by AdvanceFades. Assigning nullopt also
    // clears a clip left from an earlier fade.
    fadeInClip = clip;
    isFadeOut = true;
    isFadeOutIn = true;
    isFadeIn = false;
    // Each half gets half the time, so the whole change lasts audioFabeTime: 1 second is 0.5 down
    // and 0.5 up.
    fadeOutTime = audioFabeTime * 0.5f;
    fadeInTime = audioFabeTime * 0.5f;
}

void EpisodeController::OnUpdate() { AdvanceFades(); }

void EpisodeController::AdvanceFades() {
    if (!isFadeOut && !isFadeIn) return;
    engine::AudioSourceComponent* music = Audio();
    if (music == nullptr) {
        // Without a source the requests are dropped, so none of them resumes if a source turns up
        // later.
        isFadeOut = isFadeIn = isFadeOutIn = false;
        return;
    }
    engine::AudioSource& source = music->source();
    // The fades step by the fixed step, whatever the frame took.
    const float step = engine::Time::Main().fixedDeltaTime();
    // A fade of no length (or of a silent full volume) is done at its first step: dividing by it would
    // give a volume that is not a number and a fade that never ends.
    const auto change = [&](float seconds) { return seconds > 0 ? audioVolume * step / seconds : 2.0f; };
    // With a full volume of 0.8, a fade of 1 second and a step of 0.02, each call moves the volume
    // by 0.016, about 50 calls in all. A fade of 0 seconds moves it by 2.0, more than the whole
    // range, and ends in one call.
    if (isFadeOut) {
        const float volume = source.Volume() - change(fadeOutTime);
        if (volume <= 0 || audioVolume <= 0) {
            source.SetVolume(0);
            source.Stop();
            isFadeOut = false;
            if (isFadeOutIn) {
                isFadeOutIn = false;
                isFadeIn = true;
                // The clip changes only here, at volume 0 and after the stop, so the switch is not
                // heard.
                if (fadeInClip) source.SetClip(*fadeInClip);
                source.Play();
            }
        } else {
            source.SetVolume(volume);
        }
    }
    // Not an else: when a fade-out has just handed over, the first rising step is taken in the
    // same call.
    if (isFadeIn) {
        const float volume = source.Volume() + change(fadeInTime);
        if (volume >= audioVolume || audioVolume <= 0) {
            // Sets the exact full volume, so the last step cannot overshoot: 0.79 + 0.016 ends at
            // 0.8, not 0.806.
            source.SetVolume(audioVolume);
            isFadeIn = false;
        } else {
            source.SetVolume(volume);
        }
    }
}

// ---- signals ------------------------------------------------------------------------------------------

void EpisodeController::VibratePlay(engine::HapticPreset preset) { engine::Haptics::Instance().Play(preset); }

void EpisodeController::ShowDialogueUI() {
    if (SceneController* scene = sceneController.Get()) SceneController::UseDialogueUI(scene->dialogueUI.Get());
}

void EpisodeController::ShowChatAppUI() {
    if (SceneController* scene = sceneController.Get()) SceneController::UseDialogueUI(scene->chatAppUI.Get());
}

void EpisodeController::ShowChatHyalineUI() {
    if (SceneController* scene = sceneController.Get()) SceneController::UseDialogueUI(scene->chatHyalineUI.Get());
}

// ---- messages -----------------------------------------------------------------------------------------

void EpisodeController::ClothChangingClose(const IUiMessageData*) {
    // Ends the pause for changing clothes: the limit is lifted before the timeline is asked to go
    // on, and the music is started again. The message's data is not used.
    if (AllTimelineController* timelines = allTimelineController.Get()) {
        timelines->SetLimitPlayingTimeline(false);
        timelines->PlayingTimeline(nullptr);
    }
    if (engine::AudioSourceComponent* music = Audio()) music->source().Play();
}

// ---- the out-of-gems offers ---------------------------------------------------------------------------

void EpisodeController::ShowShop() {
    // Does nothing when no DialogueActionController exists. NeedGemsBuy differs in that it is
    // static and needs no instance.
    if (auto* controller = engine::Object::FindFirstOfType<DialogueActionController>()) controller->ShowShop();
}

void EpisodeController::OpenShopPanel() {
    if (auto* controller = engine::Object::FindFirstOfType<DialogueActionController>()) controller->OpenShopPanel();
}

void EpisodeController::NeedGemsBuy() { DialogueActionController::NeedGemsBuy(); }

// ---- engine hooks -------------------------------------------------------------------------------------

void EpisodeController::OnDestroyed() {
    // Removes the handler only if OnCreated got as far as adding it. The signal bindings and the
    // EpisodePlay callback need no removal, because their handles come up empty.
    if (subscribed_) {
        UIMessage::Remove(UIMessageName::ClothChangingClose,
                          UIMessage::Handler::Of<&EpisodeController::ClothChangingClose>(this));
        subscribed_ = false;
    }
    // Nothing to collect by hand: the template's objects are freed as it is destroyed.
}

// Points the copied handles at the clone's own directors; without it the clone would play the
// template's timelines.
void EpisodeController::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<engine::PlayableDirector>& group : episodeGroups) group = map.Remap(group);
}

}  // namespace orvo
