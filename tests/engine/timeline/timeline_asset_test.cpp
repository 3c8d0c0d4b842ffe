// Reading timeline assets: the bundled sample and the faults a file can have.
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/TrackTypeRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TimelineAssetTest, TheSampleReadsWithItsTracksClipsAndSignals) {
    const ResourceFile file(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "story/timelines/sample.json");
    const TimelineAsset asset = TimelineAsset::FromResource(file.ReadJson(file.Name()), file);
    EXPECT_DOUBLE_EQ(asset.duration, 4);
    // An assertion, not an expectation, because the indices below would read past the end of a
    // shorter list.
    ASSERT_EQ(asset.tracks.size(), 5u);
    EXPECT_EQ(asset.tracks[1].kind, TrackKind::Animation);
    // FindTrack gives an index into tracks, and the volume check on the next line reads that same
    // track 3.
    EXPECT_EQ(asset.FindTrack("Music"), 3u);
    EXPECT_FLOAT_EQ(asset.tracks[3].volume, 0.8f);
    // Signals are read from one list on the asset, not from their track, and the size must hold
    // before indices 1 and 3 are used.
    ASSERT_EQ(asset.signals.size(), 4u);
    EXPECT_EQ(asset.signals[1].argument.kind, SignalArgumentKind::Clip);
    EXPECT_EQ(asset.signals[3].argument.branch, 1);
}

TEST(TimelineAssetTest, AFaultyFileIsAContentErrorNamingTheFileAndTheFault) {
    // text is the whole content of a file, and fault is a fragment searched for in the message, so
    // the wording around it may change without breaking the case.
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each text is well-formed JSON with one rule broken, so the fragment tells which check caught
    // it. With a duration of 1, a signal at 2 lies past the end, and a clip that starts at 0.5 and
    // lasts 1 would end at 1.5.
    const Case cases[] = {
        {R"([])", "must hold a JSON object"},
        {R"({})", "\"duration\" is missing"},
        {R"({"duration": -1})", "at least 0"},
        {R"({"duration": 1, "tracks": {}})", "\"tracks\" must be a list"},
        {R"({"duration": 1, "tracks": [{"kind": "signal"}]})", "tracks[0]: \"name\" is missing"},
        {R"({"duration": 1, "tracks": [{"name": "X", "kind": "laser"}]})", "track 'X': unknown track kind 'laser'"},
        {R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "signals": [{"time": 2, "method": "M"}]}]})",
         "signals[0]: \"time\" lies after the end"},
        {R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "signals": [{"time": 0}]}]})",
         "\"method\" is missing"},
        {R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "signals": [{"time": 0, "method": "M", "text": "a", "branch": 1}]}]})",
         "at most one of"},
        {R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "signals": [{"time": 0, "method": "M", "branch": -1}]}]})",
         "branch label from 0 up"},
        {R"({"duration": 1, "tracks": [{"name": "S", "kind": "signal", "clips": []}]})", "holds signals, not clips"},
        {R"({"duration": 1, "tracks": [{"name": "A", "kind": "activation", "signals": []}]})", "only a signal track"},
        {R"({"duration": 1, "tracks": [{"name": "A", "kind": "activation", "clips": [{"start": 0.5, "duration": 1}]}]})",
         "clips[0]: the clip ends after the end of the timeline"},
        {R"({"duration": 1, "tracks": [{"name": "A", "kind": "activation", "clips": [{"start": 0, "duration": 0}]}]})",
         "more than 0"},
        {R"({"duration": 1, "tracks": [{"name": "A", "kind": "animation", "clips": [{"start": 0, "duration": 1}]}]})",
         "\"animation\" is missing"},
        {R"({"duration": 1, "tracks": [{"name": "M", "kind": "audio", "clips": [{"start": 0, "duration": 1, "clip": "x", "volume": 2}]}]})",
         "between 0 and 1"},
        {R"({"duration": 1, "tracks": [{"name": "T", "kind": "conversation", "clips": [{"start": 0, "duration": 1}]}]})",
         "\"conversation\" must be a non-empty text"},
        {R"({"duration": 1, "tracks": [{"name": "P", "kind": "Checked", "clips": [{"start": 0, "duration": 1}]}]})",
         "track 'P': clips[0]: needs a term"},
    };
    // Must be registered before the loop, or the last case would fail as an unknown kind. The
    // mixer factory may be null; the third callable checks a clip's JSON while the asset is read.
    TrackTypeRegistry::Register("Checked", {[](const TimelineClip&) { return std::make_unique<ClipBehaviour>(); },
                                            nullptr,
                                            [](const json::Json& clip) -> std::string {
                                                // The reader puts the place in front of the returned
                                                // text, which gives "track 'P': clips[0]: needs a
                                                // term" in the last case.
                                                return clip.contains("term") ? "" : "needs a term";
                                            }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The JSON is already parsed, so the path serves only to name the file in the error.
            TimelineAsset::FromJson(json::Json::parse(c.text), "story/timelines/bad.json");
            // Reached only when nothing was thrown; without it a text that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "read without a fault";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "story/timelines/bad.json");
            EXPECT_NE(error.Fault().find(c.fault), std::string::npos) << error.Fault();
        }
    }
    // Takes the kind out of the static registry again, so that later tests do not see it.
    TrackTypeRegistry::Unregister("Checked");
}

TEST(TimelineAssetTest, BuiltInKindNamesCannotBeTakenByCustomTracks) {
    // The factory is present here, so the reserved name alone is the reason for the refusal.
    EXPECT_THROW(TrackTypeRegistry::Register("signal", {[](const TimelineClip&) { return std::unique_ptr<ClipBehaviour>(); }}),
                 std::invalid_argument);
    // The reverse case: a free name, but an entry without a behaviour factory. Both calls throw,
    // so there is nothing to unregister.
    EXPECT_THROW(TrackTypeRegistry::Register("Mine", {}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
