// Signals: fired once when the play head crosses them, in time order, with their arguments; the wrap
// modes at the end; pause, stop, time scale 0 and a moved play head.
#include "tests/engine/timeline/TimelineFixture.h"

#include "engine/core/Log.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Signals at 0, 0.5, 0.6 and 0.7 (written out of order), and at the end (1).
constexpr const char* kSignals = R"({"name": "T", "duration": 1, "tracks": [
    {"name": "Signals", "kind": "signal", "signals": [
        {"time": 0.7, "method": "Late"}, {"time": 0, "method": "Start"}, {"time": 0.5, "method": "Mid"},
        {"time": 0.6, "method": "Early"}, {"time": 1, "method": "End"}]}]})";

// Makes the director's receiver log five methods by name. Take returns what was logged since the
// last Take, so each check sees only the calls of the frames just before it; the stopped event
// lands in the same log.
class SignalTest : public TimelineTest {
protected:
    SignalTest() { Record(*receiver, {"Start", "Mid", "Early", "Late", "End"}); }
};

// Frames of a quarter second put the play head at 0.25, 0.5, 0.75 and 1. A frame fires what lies
// after the last position up to and including the new one; the first frame also includes 0 itself.
TEST_F(SignalTest, EachSignalFiresOnceAsThePlayHeadCrossesIt) {
    Use(kSignals);
    director->Play();
    EXPECT_EQ(Take(), Calls{}) << "Play only arms the director; the frame evaluates it";
    Tick();
    EXPECT_EQ(Take(), Calls{"Start"});
    Tick();
    EXPECT_EQ(Take(), Calls{"Mid"}) << "a signal exactly at the frame's time fires in that frame";
    Tick();
    EXPECT_EQ(Take(), (Calls{"Early", "Late"})) << "several in one frame, in time order";
    Tick();
    EXPECT_EQ(Take(), (Calls{"End", "stopped"})) << "the end signal fires before the stop";
    EXPECT_EQ(director->state(), PlayState::Stopped);
    Tick(4);
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(SignalTest, SignalsAtOneTimeFireInTheOrderWritten) {
    Record(*receiver, {"A", "B", "C"});
    // All three share time 0.5, so ordering by time must keep ties as written: first by track,
    // then by place in the track's list. B stands before A to show that names play no part.
    Use(R"({"duration": 1, "tracks": [
        {"name": "One", "kind": "signal", "signals": [{"time": 0.5, "method": "B"}, {"time": 0.5, "method": "A"}]},
        {"name": "Two", "kind": "signal", "signals": [{"time": 0.5, "method": "C"}]}]})");
    director->Play();
    Tick(2);
    EXPECT_EQ(Take(), (Calls{"B", "A", "C"}));
}

TEST_F(SignalTest, PauseAndResumeFireNothingAgainAndStopFiresNothingMore) {
    Use(kSignals);
    director->Play();
    // The play head rests on 0.5, where Mid has just fired. The frame after the resume goes on to
    // 0.75, so it fires Early and Late but not Mid a second time.
    Tick(2);
    director->Pause();
    Tick(3);
    director->Resume();
    Tick();
    EXPECT_EQ(Take(), (Calls{"Start", "Mid", "Early", "Late"}));
    // Stopped at 0.75, the pass never reaches End at 1, and only the stopped event is logged.
    director->Stop();
    Tick(4);
    EXPECT_EQ(Take(), Calls{"stopped"});
    director->Play();
    Tick();
    EXPECT_EQ(Take(), Calls{"Start"}) << "a new play is a new pass";
}

TEST_F(SignalTest, ASignalThatPausesTheDirectorHoldsTheLaterOnesUntilTheResume) {
    Use(kSignals);
    // Binding a name again replaces the recorder from the fixture, so this handler has to log the
    // call itself.
    receiver->Bind("Early", [this](const SignalArgument&) {
        calls.push_back("Early");
        director->Pause();  // as a choice menu would
    });
    director->Play();
    // The third frame crosses both 0.6 and 0.7, and the pause in Early must hold Late back within
    // that same frame.
    Tick(3);
    EXPECT_EQ(Take(), (Calls{"Start", "Mid", "Early"}));
    Tick(2);
    EXPECT_EQ(Take(), Calls{});
    director->Resume();
    // One frame is enough for all three: the play head already stood at 0.75 when the pause came,
    // so this frame fires the held Late and then goes on to 1.
    Tick();
    EXPECT_EQ(Take(), (Calls{"Late", "End", "stopped"}));
}

TEST_F(SignalTest, ASignalThatStopsTheDirectorEndsThePass) {
    Use(kSignals);
    // This handler logs nothing, which is why Early is absent from the result. Late, due in the
    // same frame, must not fire after the stop.
    receiver->Bind("Early", [this](const SignalArgument&) { director->Stop(); });
    director->Play();
    Tick(6);
    EXPECT_EQ(Take(), (Calls{"Start", "Mid", "stopped"}));
}

TEST_F(SignalTest, TheWrapModeDecidesWhatHappensAtTheEnd) {
    struct Case {
        WrapMode wrap;
        PlayState state;
        double time;
        Calls calls;
    };
    // Six frames of a quarter second over a one-second timeline.
    const Case cases[] = {
        {WrapMode::None, PlayState::Stopped, 0, {"Start", "Mid", "Early", "Late", "End", "stopped"}},
        {WrapMode::Hold, PlayState::Playing, 1, {"Start", "Mid", "Early", "Late", "End"}},
        {WrapMode::Loop, PlayState::Playing, 0.5, {"Start", "Mid", "Early", "Late", "End", "Start", "Mid"}},
    };
    // After 1.5 seconds None has stopped in the fourth frame and gone back to 0, Hold stays at 1
    // and still counts as playing, and Loop has wrapped to 0.5, crossing Start and Mid a second
    // time.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        Use(kSignals, c.wrap);
        director->Play();
        Tick(6);
        EXPECT_EQ(director->state(), c.state);
        EXPECT_DOUBLE_EQ(director->time(), c.time);
        EXPECT_EQ(Take(), c.calls);
        // Hold and Loop are still playing here, so this stop logs an event; the Take after it
        // throws that away before the next case.
        director->Stop();
        Take();
    }
}

TEST_F(SignalTest, TimeScaleZeroFreezesThePlayHeadAndTheSignals) {
    Use(kSignals);
    runtime.time().SetTimeScale(0);
    director->Play();
    // The first frame is evaluated even though it moves by 0, and that crosses the signal at 0.
    // The next three must not fire it again.
    Tick(4);
    EXPECT_DOUBLE_EQ(director->time(), 0);
    EXPECT_EQ(Take(), Calls{"Start"}) << "the start is crossed even when frozen, once";
    runtime.time().SetTimeScale(1);
    Tick(2);
    EXPECT_EQ(Take(), Calls{"Mid"});
}

TEST_F(SignalTest, AMovedPlayHeadPlaysOnFromTheNewPlace) {
    Use(kSignals);
    // Set while stopped, the position survives Play, which starts from it instead of 0. The frame
    // goes from 0.5 to 0.75 and includes its starting point.
    director->SetTime(0.5);
    director->Play();
    Tick();
    EXPECT_EQ(Take(), (Calls{"Mid", "Early", "Late"})) << "the signal at the new place fires; the skipped ones do not";
    director->SetTime(0.1);
    // From 0.1 two frames lead to 0.35 and 0.6, so Early is just reached and Late at 0.7 is not.
    Tick(2);
    EXPECT_EQ(Take(), (Calls{"Mid", "Early"})) << "moved back, the pass goes over them again";
    // A position past the end is clamped to the duration of 1.
    director->SetTime(99);
    EXPECT_DOUBLE_EQ(director->time(), 1);
}

TEST_F(SignalTest, ArgumentsReachTheMethods) {
    Record(*receiver, {"LoadingNextEpisode", "LoadingNextEpisodeScene", "AudioFadeIn", "AudioFadeOut"});
    // All four lie at time 0 and fire in the first frame. The log writes a text argument bare, a
    // branch with a number sign and a clip with the word clip; without an argument the name stands
    // alone.
    Use(R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "signals": [
        {"time": 0, "method": "LoadingNextEpisode", "text": "Ep03_alt"},
        {"time": 0, "method": "LoadingNextEpisodeScene", "branch": 1},
        {"time": 0, "method": "AudioFadeIn", "clip": "Theme"},
        {"time": 0, "method": "AudioFadeOut"}]}]})");
    director->Play();
    Tick();
    EXPECT_EQ(Take(), (Calls{"LoadingNextEpisode(Ep03_alt)", "LoadingNextEpisodeScene(#1)",
                             "AudioFadeIn(clip Theme)", "AudioFadeOut"}));
}

TEST_F(SignalTest, ABoundSignalTrackCallsTheReceiverOfTheBoundObject) {
    auto& other = actor->AddComponent<SignalReceiver>();
    Record(other, {"Start"});
    Use(kSignals);
    // With Start gone from the director's receiver, a logged Start can only come from the receiver
    // on the bound object.
    receiver->Unbind("Start");  // the director's own receiver must not get it either way
    EXPECT_EQ(director->SetBinding("Signals", actor.Get()), 1u);
    director->Play();
    Tick();
    EXPECT_EQ(Take(), Calls{"Start"});
}

TEST_F(SignalTest, ASignalWithoutAMethodIsLoggedAndTheRestPlayOn) {
    // Has to exist before the frames run, so that it catches the warning the second frame logs for
    // Mid.
    LogCapture log;
    receiver->Unbind("Mid");
    Use(kSignals);
    director->Play();
    Tick(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Mid'"));
    EXPECT_EQ(Take(), (Calls{"Start", "Early", "Late"}));
}

}  // namespace
}  // namespace engine::testing
