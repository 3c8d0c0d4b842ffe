// Rebinding the animation tracks of a set of timelines to a character chosen by name, directly and
// through the dialogue sequencer's "SetTimelineActor" command.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/Sequencer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/story/render/SequencerCommandSetTimelineActor.h"
#include "game/story/render/SetTimelineActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvo::testing {
namespace {

using engine::Animator;
using engine::HandleTarget;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::PlayableDirector;

// Two directors whose timelines share the track name "Lead": the first has two animation tracks of
// that name, an animation track of another name and an activation track also named "Lead".
class SetTimelineActorTest : public ::testing::Test {
protected:
    SetTimelineActorTest() {
        runtime.scenes().Register("Episode", [](engine::Scene&) {});
        runtime.scenes().LoadScene("Episode");
        // Track by track, this is 0 Lead, 1 Extra, 2 the activation track Lead, 3 Lead again.
        // Tracks 0 and 3 are the ones a rebinding may touch; 1 differs in name and 2 in kind.
        first = &Director("Ep01 Branch A", R"({"duration": 4, "tracks": [
            {"name": "Lead", "kind": "animation"}, {"name": "Extra", "kind": "animation"},
            {"name": "Lead", "kind": "activation"}, {"name": "Lead", "kind": "animation"}]})");
        second = &Director("Ep01 Branch B", R"({"duration": 4, "tracks": [{"name": "Lead", "kind": "animation"}]})");
        anna = &Object::Create("Anna").AddComponent<Animator>();
        leo = &Object::Create("Leo_Model").AddComponent<Animator>();
        mia = &Object::Create("Mia").AddComponent<Animator>();
        Object& holder = Object::Create("ActorHolder");
        actor = &holder.AddComponent<SetTimelineActor>();
        actor->trackName = "Lead";
        actor->timelines = {first, second};
        // The order matters. The entry with an empty name goes by its animator's object name,
        // "Anna", and the last entry carries "Anna" as its actor name, so both answer to the same
        // request and the earlier one wins.
        actor->timelineActors = {{"Leo", leo}, {"", anna}, {"Anna", mia}};
    }

    PlayableDirector& Director(const std::string& name, const std::string& text) {
        auto& director = Object::Create(name).AddComponent<PlayableDirector>();
        director.SetAsset(std::make_shared<const engine::TimelineAsset>(
            engine::TimelineAsset::FromJson(engine::json::Json::parse(text), name + ".json")));
        return director;
    }

    // The bindings of both directors, track by track.
    std::vector<const HandleTarget*> Bindings() const {
        // The result has five places: 0 to 3 are the tracks of the first director, 4 is the single
        // track of the second. Both directors must be alive, since neither handle is checked
        // before use.
        std::vector<const HandleTarget*> bound;
        for (const PlayableDirector* director : {first.Get(), second.Get()}) {
            for (std::size_t i = 0; i < director->asset()->tracks.size(); ++i) bound.push_back(director->GetBinding(i).Get());
        }
        return bound;
    }

    engine::Runtime runtime;
    // Handles, because one test destroys a director and the fixture must not keep a plain pointer
    // to it.
    engine::Handle<PlayableDirector> first;
    engine::Handle<PlayableDirector> second;
    // These are plain pointers and do not notice destruction; once a test has destroyed an
    // animator, its pointer here must not be used again.
    Animator* anna = nullptr;
    Animator* leo = nullptr;
    Animator* mia = nullptr;
    SetTimelineActor* actor = nullptr;
};

TEST_F(SetTimelineActorTest, TheFirstMatchIsBoundToEveryAnimationTrackOfTheName) {
    Object& prop = Object::Create("Prop");
    // The prop marks the two tracks that must be left alone. Without it they would start unbound,
    // and a rebinding that cleared them would go unnoticed.
    first->SetBinding(std::size_t{1}, &prop);
    first->SetBinding(std::size_t{2}, &prop);

    actor->SetActor("Leo");
    const std::vector<const HandleTarget*> leoBound = {leo, &prop, &prop, leo, leo};
    EXPECT_EQ(Bindings(), leoBound) << "both tracks named Lead, in both timelines; the others untouched";

    actor->SetActor("Anna");
    const std::vector<const HandleTarget*> annaBound = {anna, &prop, &prop, anna, anna};
    EXPECT_EQ(Bindings(), annaBound) << "an empty actorName matches by the animator's object name, and comes first";

    // The first entry has the actor name "Leo", so its object name "Leo_Model" is not considered.
    // Neither of the other entries matches, and the bindings from the previous call stay.
    actor->SetActor("Leo_Model");
    EXPECT_EQ(Bindings(), annaBound) << "a named entry does not match by its object name";
}

TEST_F(SetTimelineActorTest, NoMatchLogsAndLeavesEveryBinding) {
    // Something is bound first, so that keeping the bindings can be told apart from clearing them.
    actor->SetActor("Leo");
    const std::vector<const HandleTarget*> before = Bindings();
    LogCapture log;
    // The empty request is the subtle one: it must not match the entry whose actor name is empty,
    // because that entry is compared as "Anna".
    for (const char* name : {"Nobody", ""}) {
        actor->SetActor(name);
        EXPECT_EQ(Bindings(), before) << name;
    }
    // One error for each of the two failed requests; the successful call came before the capture.
    EXPECT_EQ(log.Count(LogLevel::Error, "未找到指定的角色"), 2u);
}

TEST_F(SetTimelineActorTest, ADestroyedDirectorOrAnimatorIsPassedOver) {
    Object::Destroy(second->object());
    Object::Destroy(anna->object());
    // The tick lets both destructions take effect before the actor is asked again. Its lists still
    // hold an entry for the director and for the animator that are gone.
    runtime.Tick(0.1f);
    LogCapture log;
    actor->SetActor("Anna");  // the entry by object name is gone; "Anna" is Mia's actor name
    // With both alive this request would bind anna. Now the search passes her entry and goes on to
    // the third one, and the living director is still bound although the other is not.
    EXPECT_EQ(first->GetBinding(std::size_t{0}).Get(), mia);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "未找到指定的角色"));
}

// The command in a line's sequence, as the dialogue engine runs it.
class SetTimelineActorCommandTest : public SetTimelineActorTest {
protected:
    // The base constructor has already built the holder and its timelines, so a sequence can name
    // "ActorHolder" as soon as the command is registered.
    SetTimelineActorCommandTest() { RegisterSetTimelineActorCommand(sequencer); }

    void Run(const std::string& sequence) { sequencer.Play(sequence, "Tessaron / Ep01 / entry 3", {}, {}); }

    engine::Sequencer sequencer;
};

TEST_F(SetTimelineActorCommandTest, ItBindsTheActorAndRunsUntilItsLineEnds) {
    EXPECT_TRUE(sequencer.commands().Contains("SetTimelineActor"));
    Run("SetTimelineActor(ActorHolder, Leo)");
    // The bindings are read with no Advance in between: the command does its work within Play. The
    // space after the comma is not part of the name, or "Leo" would not match.
    EXPECT_EQ(first->GetBinding(std::size_t{0}).Get(), leo);
    EXPECT_EQ(second->GetBinding(std::size_t{0}).Get(), leo);
    // Five seconds is longer than the four-second timelines, so their length does not end the
    // command either.
    sequencer.Advance(5.0f);
    EXPECT_TRUE(sequencer.IsPlaying()) << "it never ends by itself";
    sequencer.Stop();
    EXPECT_FALSE(sequencer.IsPlaying());
}

struct ErrorCase {
    const char* sequence;
    // Compared with the whole logged text, not searched for within it.
    const char* logged;  // nullptr: nothing is logged
};

TEST_F(SetTimelineActorCommandTest, ItsErrorsLeaveTheBindingsAsTheyWere) {
    Object::Create("Plain Object");
    Object::Create("Hidden Holder").AddComponent<SetTimelineActor>().timelines = {first};
    // An inactive holder is reported in the same words as one that does not exist.
    Object::Find("Hidden Holder")->SetActive(false);
    // The checks run in order: first the object, then its component, then the actor name. An
    // object without the component is passed over silently, and a blank actor name gives the same
    // error as one left out.
    const ErrorCase cases[] = {
        {"SetTimelineActor(Nowhere, Leo)", "未找到指定的SetTimelineActorObject:Nowhere"},
        {"SetTimelineActor(Hidden Holder, Leo)", "未找到指定的SetTimelineActorObject:Hidden Holder"},
        {"SetTimelineActor(Plain Object, Leo)", nullptr},
        {"SetTimelineActor(ActorHolder, )", "SetTimelineActor actorName is null"},
        {"SetTimelineActor(ActorHolder)", "SetTimelineActor actorName is null"},
    };
    for (const ErrorCase& c : cases) {
        // A new capture for each case, so the line count covers that case alone.
        LogCapture log;
        Run(c.sequence);
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.sequence << ": " << log.Lines().front().text;
        } else {
            // This one must stop the test, because the next lines read the first entry and an
            // empty log has none.
            ASSERT_EQ(log.Lines().size(), 1u) << c.sequence;
            EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
            EXPECT_EQ(log.Lines().front().text, c.logged);
        }
        EXPECT_TRUE(sequencer.IsPlaying()) << c.sequence << ": the command stays with its line";
        // Nothing is bound in this test, so a live binding here could only come from the failing
        // command.
        EXPECT_FALSE(first->GetBinding(std::size_t{0}).Alive()) << c.sequence;
        // The command does not finish by itself, so it is stopped before the next case plays.
        sequencer.Stop();
    }
}

}  // namespace
}  // namespace orvo::testing
