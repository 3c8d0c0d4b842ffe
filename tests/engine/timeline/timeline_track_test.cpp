// Clip tracks: custom behaviours and mixers with their play / pause notifications (also for the
// director's pause, resume and stop), activation, audio, recorded animation, conversation clips and
// bindings by track name.
#include "tests/engine/timeline/TimelineFixture.h"

#include "engine/device/Audio.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/TrackTypeRegistry.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Any cause other than a clip start counts as a resume.
std::string CauseName(PlayCause cause) { return cause == PlayCause::ClipStarted ? "start" : "resume"; }
std::string CauseName(PauseCause cause) {
    switch (cause) {
        case PauseCause::ClipEnded: return "end";
        case PauseCause::DirectorPaused: return "pause";
        case PauseCause::DirectorStopped: return "stop";
    }
    // Reached only by a value outside the three enumerators; it gives every path a return.
    return "";
}

// Records its notifications as "play a start", "pause a end"; frames only count.
class RecordingBehaviour final : public ClipBehaviour {
public:
    // Holds references because each play builds new behaviours, while the log and the frame count
    // have to carry on across them in the fixture.
    RecordingBehaviour(Calls& calls, int& frames, std::string term) : calls_(calls), frames_(frames), term_(std::move(term)) {}
    void OnBehaviourPlay(const ClipContext&, PlayCause cause) override { calls_.push_back("play " + term_ + " " + CauseName(cause)); }
    void OnBehaviourPause(const ClipContext&, PauseCause cause) override { calls_.push_back("pause " + term_ + " " + CauseName(cause)); }
    // Only frames with a weight above 0 count, so a clip that is called with weight 0 does not
    // raise the number.
    void ProcessFrame(const ClipContext&, double weight, double) override { frames_ += weight > 0 ? 1 : 0; }

private:
    Calls& calls_;
    int& frames_;
    std::string term_;
};

// Keeps the weights of the latest frame only. The span is just a view, so they are copied into the
// fixture's vector, where a test can read them after the tick.
class WeightMixer final : public TrackMixer {
public:
    explicit WeightMixer(std::vector<double>& last) : last_(last) {}
    void ProcessFrame(const TrackContext&, std::span<const double> weights) override { last_.assign(weights.begin(), weights.end()); }

private:
    std::vector<double>& last_;
};

class TrackTest : public TimelineTest {
protected:
    TrackTest() {
        // The three callables run at different times: the last checks a clip's JSON while the
        // asset is read, the first makes a behaviour for a clip, and the second makes the mixer
        // for a track from its number of clips.
        TrackTypeRegistry::Register("TestPrompt", {
            [this](const TimelineClip& clip) {
                // at() throws on a missing key and get() on a wrong type; the check below refuses
                // such clips at reading, before they come here.
                return std::make_unique<RecordingBehaviour>(calls, frames, clip.settings.at("term").get<std::string>());
            },
            [this](std::size_t inputs) {
                mixerInputs = inputs;
                return std::make_unique<WeightMixer>(weights);
            },
            [](const json::Json& clip) -> std::string {
                return clip.contains("term") && clip["term"].is_string() ? "" : "\"term\" must be a text";
            }});
    }
    // Both the registry and the conversation handler are static and hold lambdas that point into
    // this fixture or a test's locals, so they are cleared before those can be used by a later
    // test.
    ~TrackTest() override {
        TrackTypeRegistry::Unregister("TestPrompt");
        ConversationClips::SetHandler({});
    }

    int frames = 0;
    std::size_t mixerInputs = 0;
    std::vector<double> weights;
};

// Clip a over [0.5, 1), clip b over [1, 1.5), and a short clip c over [1.6, 1.7) inside one frame.
constexpr const char* kPrompts = R"({"duration": 2, "tracks": [{"name": "Prompt", "kind": "TestPrompt", "clips": [
    {"start": 0.5, "duration": 0.5, "term": "a"}, {"start": 1, "duration": 0.5, "term": "b"},
    {"start": 1.6, "duration": 0.1, "term": "c"}]}]})";

TEST_F(TrackTest, ACustomTrackNotifiesItsClipsAsThePlayHeadEntersAndLeavesThem) {
    Use(kPrompts);
    director->Play();
    // Checked before the first tick, so Play itself builds the behaviours and mixers, not the
    // first frame.
    EXPECT_EQ(mixerInputs, 3u) << "the mixer is made for the track's clip count";
    Tick();
    EXPECT_EQ(Take(), Calls{});
    Tick();
    EXPECT_EQ(Take(), Calls{"play a start"});
    // One weight for each clip in the order written: at 0.5 the play head is in clip a alone.
    EXPECT_EQ(weights, (std::vector<double>{1, 0, 0}));
    // These frames stand at 0.75 and 1. Ranges leave out their end, so at 1 clip a is over and
    // clip b has begun, and their weights never overlap.
    Tick(2);
    EXPECT_EQ(Take(), (Calls{"pause a end", "play b start"})) << "the clip that ends leaves before the next enters";
    Tick(2);
    EXPECT_EQ(Take(), Calls{"pause b end"});
    // The step from 1.5 to 1.75 jumps over the whole of clip c. It hears its start and its end,
    // but no frame falls inside it, so the count below stays at 4.
    Tick();
    EXPECT_EQ(Take(), (Calls{"play c start", "pause c end"})) << "a clip inside one frame still plays, once";
    Tick();
    EXPECT_EQ(Take(), Calls{"stopped"});
    EXPECT_EQ(frames, 4) << "frames at 0.5, 0.75, 1 and 1.25";
}

TEST_F(TrackTest, TheDirectorsPauseResumeAndStopReachTheClipsItIsInside) {
    Use(kPrompts);
    director->Play();
    // Leaves the play head at 0.75, inside clip a; the Take drops its start notification.
    Tick(3);
    Take();
    // The clip hears the pause from within the call, not at the next tick.
    director->Pause();
    EXPECT_EQ(Take(), Calls{"pause a pause"});
    Tick(4);
    EXPECT_EQ(Take(), Calls{});
    director->Resume();
    EXPECT_EQ(Take(), Calls{"play a resume"});
    // On to 1 and 1.25: clip a ends normally after its resume, and the director is then inside
    // clip b.
    Tick(2);
    EXPECT_EQ(Take(), (Calls{"pause a end", "play b start"}));
    // Clip b is told before the director raises its stopped event.
    director->Stop();
    EXPECT_EQ(Take(), (Calls{"pause b stop", "stopped"}));
    director->Play();
    Tick(2);
    EXPECT_EQ(Take(), Calls{"play a start"}) << "a new play makes new behaviours from the start";
}

TEST_F(TrackTest, ANotificationMayStopTheDirectorInTheMiddleOfAFrame) {
    // Registered in the test, not the fixture, because its behaviour needs this test's director to
    // stop it from inside a notification.
    TrackTypeRegistry::Register("Stopper", {[this](const TimelineClip&) {
        struct Stopper final : ClipBehaviour {
            explicit Stopper(Handle<PlayableDirector> d) : director(d) {}
            // Runs while the director is still going through its tracks, so evaluation must notice
            // the stop before it touches anything further.
            void OnBehaviourPlay(const ClipContext&, PlayCause) override { director->Stop(); }
            Handle<PlayableDirector> director;
        };
        return std::make_unique<Stopper>(director);
    }});
    // The stopping track comes first and both clips start at 0, so clip a would log a start if the
    // frame went on after the stop.
    Use(R"({"duration": 2, "tracks": [
        {"name": "S", "kind": "Stopper", "clips": [{"start": 0, "duration": 1}]},
        {"name": "Prompt", "kind": "TestPrompt", "clips": [{"start": 0, "duration": 1, "term": "a"}]}]})");
    director->Play();
    Tick(3);  // the sanitizer catches a graph used after the stop dropped it
    TrackTypeRegistry::Unregister("Stopper");
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(Take(), Calls{"stopped"}) << "the evaluation ends with the stop";
}

TEST_F(TrackTest, AnActivationTrackShowsItsObjectInsideItsClipsOnly) {
    // Frames fall at 0.25, 0.5 and 1: before the clip, on its start, which belongs to it, and on
    // its end, which does not.
    Use(R"({"duration": 2, "tracks": [{"name": "Leo", "kind": "activation", "clips": [{"start": 0.5, "duration": 0.5}]}]})");
    director->SetBinding("Leo", actor.Get());
    director->Play();
    Tick();
    EXPECT_FALSE(actor->activeSelf());
    Tick();
    EXPECT_TRUE(actor->activeSelf());
    Tick(2);
    EXPECT_FALSE(actor->activeSelf());
}

TEST_F(TrackTest, AnAudioTrackPlaysItsClipsAndFollowsTheDirector) {
    Use(R"({"duration": 2, "tracks": [{"name": "Music", "kind": "audio", "volume": 0.8,
        "clips": [{"start": 0, "duration": 1, "clip": "Theme", "volume": 0.5}]}]})");
    director->Play();
    Tick();
    // Audio sources are looked up by track index. The assertion guards the pointer used in the
    // lines below.
    const AudioSource* source = director->TrackAudio(0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), "Theme");
    // The track's volume times the clip's: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_TRUE(source->IsPlaying());
    director->Pause();
    EXPECT_TRUE(source->IsPaused());
    director->Resume();
    EXPECT_TRUE(source->IsPlaying());
    // Goes from 0.25 to 1.25, past the clip's end at 1 but short of the timeline's end at 2, so
    // the clip and not a stop ends the sound.
    Tick(4);
    EXPECT_FALSE(source->IsPlaying()) << "the clip's end ends the sound";
}

TEST_F(TrackTest, TracksAreBoundByNameAndAnimationTracksRecordTheirClip) {
    Use(R"({"duration": 2, "tracks": [
        {"name": "Actor", "kind": "animation", "clips": [{"start": 0, "duration": 1, "animation": "Wave"}]},
        {"name": "Other", "kind": "animation"},
        {"name": "Actor", "kind": "animation", "clips": [{"start": 0.5, "duration": 1, "animation": "Nod"}]}]})");
    EXPECT_EQ(director->SetBinding("Actor", actor.Get()), 2u) << "every track of the name";
    EXPECT_EQ(director->SetBinding("Nobody", actor.Get()), 0u);
    // The explicit type picks the overload that takes an index, next to the one that takes a name.
    EXPECT_EQ(director->GetBinding(std::size_t{2}).Get(), actor.Get());
    // A track that was never bound gives a dead handle, not an error.
    EXPECT_FALSE(director->GetBinding("Other").Alive());
    director->Play();
    // At 0.75 Wave, over 0 to 1, and Nod, over 0.5 to 1.5, are both active. The tracks share a
    // name and a binding, yet each reports its own clip; the track without clips reports null.
    Tick(3);
    ASSERT_NE(director->ActiveClip(0), nullptr);
    EXPECT_EQ(director->ActiveClip(0)->settings["animation"], "Wave");
    EXPECT_EQ(director->ActiveClip(2)->settings["animation"], "Nod");
    EXPECT_EQ(director->ActiveClip(1), nullptr);
}

TEST_F(TrackTest, AnInstantiatedDirectorKeepsItsAssetAndBindsTheCopiesOfItsTargets) {
    Object& root = Object::CreateTemplate("Episode");
    // A child of the template, so Instantiate copies it too and the copy is found as child 0 of
    // the new root.
    Object& rig = Object::Create("Rig", &root);
    auto& original = root.AddComponent<PlayableDirector>();
    original.SetAsset(std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(
        json::Json::parse(R"({"duration": 3, "tracks": [{"name": "Actor", "kind": "animation"},
                                                         {"name": "Camera", "kind": "animation"}]})"), "t.json")));
    original.SetBinding("Actor", &rig);
    original.SetBinding("Camera", actor.Get());  // outside the template: stays
    // A binding to an object inside the template must move to that object's copy, or the copy
    // would drive the template's rig; a target outside has no copy and is kept.
    Object& copy = Object::Instantiate(root);
    auto* copied = copy.GetComponent<PlayableDirector>();
    ASSERT_NE(copied->asset(), nullptr);
    EXPECT_DOUBLE_EQ(copied->duration, 3);
    EXPECT_EQ(copied->GetBinding("Actor").Get(), &copy.child(0));
    EXPECT_EQ(copied->GetBinding("Camera").Get(), actor.Get());
    Object::Destroy(root);
}

TEST_F(TrackTest, AConversationClipHandsItsConversationToTheHandler) {
    Calls events;
    // Captures the local event list by reference; the fixture's destructor removes the handler.
    ConversationClips::SetHandler([&](ConversationClipEvent event, const ConversationClip& clip, const ClipContext& context) {
        // Indexed by the number of the event, so this order has to match that of the enumerators.
        const char* names[] = {"play", "pause", "resume", "end"};
        events.push_back(std::string(names[int(event)]) + " " + clip.conversation + " " + clip.conversant +
                         (clip.exclusive ? " exclusive" : "") + (context.binding == actor.Get() ? " actor" : ""));
    });
    Use(R"({"duration": 2, "tracks": [{"name": "Talk", "kind": "conversation", "clips": [
        {"start": 0.5, "duration": 0.5, "conversation": "Ep01/Intro", "conversant": "Leo", "exclusive": true}]}]})");
    director->SetBinding("Talk", actor.Get());
    director->Play();
    Tick(2);
    // No frame runs between these two calls, so both must reach the handler directly.
    director->Pause();
    director->Resume();
    // Runs on to 1.5. The end comes once, at 1, and the frames after it add nothing.
    Tick(4);
    EXPECT_EQ(events, (Calls{"play Ep01/Intro Leo exclusive actor", "pause Ep01/Intro Leo exclusive actor",
                             "resume Ep01/Intro Leo exclusive actor", "end Ep01/Intro Leo exclusive actor"}))
        << "the handler hears the clip's end; the conversation goes on by its own lines";
}

}  // namespace
}  // namespace engine::testing
