/*
 * Turns the JSON form of a timeline into a TimelineAsset, checking ranges and putting clips and
 * signals in time order on the way. FromResource and LoadFile both end in FromJson, whose reader
 * walks the tracks and then their clips or signals. Clips stay on their track, while signals are
 * gathered in one list on the asset and point back by track index. The first fault throws, so no
 * half-read asset comes out. For custom kinds, both the reader and TrackTargetOf consult the
 * registry.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/TrackTypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

using json::Json;

// Reads one file and names it in every fault.
class AssetReader {
public:
    explicit AssetReader(const std::string& file) : file_(file) {}

    TimelineAsset Read(const Json& content) const {
        if (!content.is_object()) Fail("", "the file must hold a JSON object");
        TimelineAsset asset;
        asset.name = Text(content, "name", "", false);
        // Read before the tracks, because clip ends and signal times are checked against it.
        asset.duration = Seconds(content, "duration", "");
        const auto tracks = content.find("tracks");
        if (tracks != content.end()) {
            if (!tracks->is_array()) Fail("", "\"tracks\" must be a list");
            for (std::size_t i = 0; i < tracks->size(); ++i) ReadTrack((*tracks)[i], i, asset);
        }
        // Stable: signals at the same time fire in the order the file lists them.
        std::stable_sort(asset.signals.begin(), asset.signals.end(),
                         [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
        return asset;
    }

private:
    // `where` is a ready prefix ending in a colon and a space, or empty for a fault of the file as
    // a whole. A clip fault reads, for example: track 'Music': clips[0]: "duration" must be more
    // than 0.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_, where + what);
    }

    // An optional text that is absent comes back empty, but a value of the wrong type fails either
    // way.
    std::string Text(const Json& object, const char* key, const std::string& where, bool required) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where, std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
        std::string text = it->get<std::string>();
        if (required && text.empty()) Fail(where, std::string("\"") + key + "\" must not be empty");
        return text;
    }

    // A finite, non-negative number of seconds; required.
    double Seconds(const Json& object, const char* key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) Fail(where, std::string("\"") + key + "\" is missing");
        if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
        const double value = it->get<double>();
        if (!std::isfinite(value) || value < 0) {
            Fail(where, std::string("\"") + key + "\" must be a finite number of seconds, at least 0");
        }
        return value;
    }

    float Volume(const Json& object, const std::string& where) const {
        const auto it = object.find("volume");
        if (it == object.end()) return 1.0f;
        if (!it->is_number()) Fail(where, "\"volume\" must be a number");
        const double value = it->get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(value >= 0 && value <= 1)) Fail(where, "\"volume\" must be between 0 and 1");
        return static_cast<float>(value);
    }

    // Compares with TrackKindName, so the spellings live in one place. Custom is left out of the
    // list because its spelling is empty; it is the answer for every other name, which ReadTrack
    // then looks up in the registry. Built-in names therefore win over a custom kind registered
    // under the same one.
    static TrackKind KindOf(const std::string& name) {
        for (TrackKind kind : {TrackKind::Activation, TrackKind::Animation, TrackKind::Audio, TrackKind::Signal,
                               TrackKind::Conversation, TrackKind::Camera}) {
            if (TrackKindName(kind) == name) return kind;
        }
        return TrackKind::Custom;
    }

    void ReadTrack(const Json& entry, std::size_t index, TimelineAsset& asset) const {
        std::string where = "tracks[" + std::to_string(index) + "]: ";
        if (!entry.is_object()) Fail(where, "a track must be an object");
        TimelineTrack track;
        track.name = Text(entry, "name", where, true);
        where = "track '" + track.name + "': ";
        track.kindName = Text(entry, "kind", where, true);
        track.kind = KindOf(track.kindName);
        if (track.kind == TrackKind::Custom && TrackTypeRegistry::Find(track.kindName) == nullptr) {
            Fail(where, "unknown track kind '" + track.kindName + "'");
        }
        if (track.kind == TrackKind::Audio) track.volume = Volume(entry, where);

        const bool hasClips = entry.contains("clips");
        const bool hasSignals = entry.contains("signals");
        // The key alone decides: even an empty "clips" list fails on a signal track, as an empty
        // "signals" does on other kinds.
        if (track.kind == TrackKind::Signal) {
            if (hasClips) Fail(where, "a signal track holds signals, not clips");
            if (hasSignals) ReadSignals(entry["signals"], index, where, asset);
        } else {
            if (hasSignals) Fail(where, "only a signal track holds signals");
            if (hasClips) ReadClips(entry["clips"], where, asset.duration, track);
        }
        // Each entry adds one track in file order, so `index` is also its position in
        // asset.tracks. The signals just read refer to it by that number, so tracks must not be
        // skipped or sorted.
        asset.tracks.push_back(std::move(track));
    }

    void ReadSignals(const Json& list, std::size_t track, const std::string& where, TimelineAsset& asset) const {
        if (!list.is_array()) Fail(where, "\"signals\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string at = where + "signals[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(at, "a signal must be an object");
            TimelineSignal signal;
            signal.track = track;
            signal.time = Seconds(entry, "time", at);
            // A signal exactly at the end is accepted: with a duration of 10, time 10 passes and
            // 10.5 fails.
            if (signal.time > asset.duration) Fail(at, "\"time\" lies after the end of the timeline");
            signal.method = Text(entry, "method", at, true);
            signal.argument = ReadArgument(entry, at);
            asset.signals.push_back(std::move(signal));
        }
    }

    // The three keys are read independently and counted, and the count is checked last. With none
    // of them the kind stays None. An empty "text" is accepted and still counts, so the kind, not
    // the string, tells whether a text was given.
    SignalArgument ReadArgument(const Json& entry, const std::string& where) const {
        SignalArgument argument;
        int given = 0;
        if (entry.contains("text")) {
            ++given;
            argument.kind = SignalArgumentKind::Text;
            argument.text = Text(entry, "text", where, false);
        }
        if (const auto it = entry.find("branch"); it != entry.end()) {
            ++given;
            argument.kind = SignalArgumentKind::Branch;
            if (!it->is_number_integer()) Fail(where, "\"branch\" must be an integer");
            constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            // The range is checked in 64 bits before narrowing to int: 2147483648 is above kMax
            // and fails instead of wrapping, and a negative label fails too.
            const bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <= kMax
                                                       : it->get<std::int64_t>() >= 0 &&
                                                             static_cast<std::uint64_t>(it->get<std::int64_t>()) <= kMax;
            if (!fits) Fail(where, "\"branch\" must be a branch label from 0 up");
            argument.branch = it->get<int>();
        }
        if (entry.contains("clip")) {
            ++given;
            argument.kind = SignalArgumentKind::Clip;
            argument.clip = Text(entry, "clip", where, true);
        }
        if (given > 1) Fail(where, "a signal carries at most one of \"text\", \"branch\" and \"clip\"");
        return argument;
    }

    void ReadClips(const Json& list, const std::string& where, double timelineDuration, TimelineTrack& track) const {
        if (!list.is_array()) Fail(where, "\"clips\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            const std::string at = where + "clips[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(at, "a clip must be an object");
            TimelineClip clip;
            clip.name = Text(entry, "name", at, false);
            clip.start = Seconds(entry, "start", at);
            clip.duration = Seconds(entry, "duration", at);
            if (clip.duration <= 0) Fail(at, "\"duration\" must be more than 0");
            // Ending level with the timeline is allowed: start 6 plus duration 4 gives 10, which
            // is not greater than 10.
            if (clip.end() > timelineDuration) Fail(at, "the clip ends after the end of the timeline");
            // Checked at load, so that a bad setting is reported with its place in the file rather
            // than met during play.
            CheckSettings(entry, at, track);
            clip.settings = entry;
            track.clips.push_back(std::move(clip));
        }
        // Clips may overlap, since nothing compares them with each other. Those with the same
        // start keep their file order.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    }

    // Called only for its failures: the values read here are dropped, because the clip keeps its
    // whole JSON entry. Animation and camera names must be present and not empty, but whether they
    // exist is not looked up.
    void CheckSettings(const Json& clip, const std::string& where, const TimelineTrack& track) const {
        switch (track.kind) {
            case TrackKind::Animation: Text(clip, "animation", where, true); break;
            case TrackKind::Camera: Text(clip, "camera", where, true); break;
            case TrackKind::Audio:
                Text(clip, "clip", where, true);
                Volume(clip, where);
                break;
            case TrackKind::Conversation:
                if (std::string fault = ConversationClip::Check(clip); !fault.empty()) Fail(where, fault);
                break;
            case TrackKind::Custom: {
                const CustomTrackType* type = TrackTypeRegistry::Find(track.kindName);
                // ReadTrack has already failed on a kind that is not registered, so `type` is not
                // null here. A type without a check accepts the clip as it is; from a check, an
                // empty string means no fault.
                if (type->checkClip) {
                    if (std::string fault = type->checkClip(clip); !fault.empty()) Fail(where, fault);
                }
                break;
            }
            // A signal track does not get here, because ReadTrack refuses its clips.
            case TrackKind::Activation:
            case TrackKind::Signal: break;
        }
    }

    // A reference, so the string must outlive the reader; FromJson uses the reader within a single
    // statement.
    const std::string& file_;
};

}  // namespace

std::string_view TrackKindName(TrackKind kind) {
    switch (kind) {
        case TrackKind::Activation: return "activation";
        case TrackKind::Animation: return "animation";
        case TrackKind::Audio: return "audio";
        case TrackKind::Signal: return "signal";
        case TrackKind::Conversation: return "conversation";
        case TrackKind::Camera: return "camera";
        case TrackKind::Custom: return "";
    }
    return "";
}

TrackTarget TrackTargetOf(const TimelineTrack& track) {
    switch (track.kind) {
        case TrackKind::Activation: return TrackTarget::Object;
        case TrackKind::Animation: return TrackTarget::Animator;
        case TrackKind::Audio: return TrackTarget::None;
        case TrackKind::Signal: return TrackTarget::SignalReceiver;
        case TrackKind::Conversation: return TrackTarget::Object;
        case TrackKind::Camera: return TrackTarget::CameraBrain;
        case TrackKind::Custom:
            // Looked up at each call rather than stored in the track; an unregistered kind expects
            // no binding.
            if (const CustomTrackType* type = TrackTypeRegistry::Find(track.kindName)) return type->target;
            return TrackTarget::None;
    }
    return TrackTarget::None;
}

TimelineAsset TimelineAsset::FromJson(const json::Json& content, const std::string& file) {
    return AssetReader(file).Read(content);
}

TimelineAsset TimelineAsset::FromResource(const json::Json& content, const ResourceFile& file) {
    return FromJson(content, file.Name());
}

TimelineAsset TimelineAsset::LoadFile(const std::string& relative) {
    const ResourceFile file(Resources::Root(), relative);
    return FromJson(file.ReadJson(relative), relative);
}

std::size_t TimelineAsset::FindTrack(std::string_view trackName) const {
    const auto it = std::find_if(tracks.begin(), tracks.end(),
                                 [trackName](const TimelineTrack& track) { return track.name == trackName; });
    // A miss gives the end iterator and so tracks.size(), one past the last valid index.
    // PlayableDirector::GetBinding turns that into an empty handle by its bounds check; a caller
    // that indexes `tracks` must compare first.
    return static_cast<std::size_t>(it - tracks.begin());
}

}  // namespace engine
