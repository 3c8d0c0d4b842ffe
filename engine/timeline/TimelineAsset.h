#pragma once
// TimelineAsset: the authored, read-only description of one timeline.
//
// An asset has a length and an ordered list of tracks. A track has a name (the key its binding is set
// by), a kind and either clips (spans of time with settings) or signals (instants that call a named
// method on a receiver). The built-in kinds:
//   activation    the bound object is active while the play head is inside one of the track's clips
//   animation     records which clip (its "animation") plays on the bound target, and its local time;
//                 a bound Animator (Animator.h) plays it
//   audio         plays each clip's "clip" on the track's own sound source at clip volume x track volume
//   signal        signals only; their receiver is the bound object, or the director's object when unbound
//   conversation  each clip starts a conversation through the registered handler (ConversationClip.h)
//   camera        while the play head is inside a clip, the bound camera brain (CameraBrain.h) shows the
//                 virtual camera on the scene object the clip names (CameraClip.h)
// and any kind registered with TrackTypeRegistry (ClipBehaviour.h) is a custom track.
// What a track's binding should be is its target (TrackTargetOf), so a controller can bind, say, every
// camera track of a timeline to the scene's brain without knowing the tracks' names.
//
// Assets are read from JSON content (see FromJson for the format) and shared, unchanged, by every
// director that plays them.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TrackKind { Activation, Animation, Audio, Signal, Conversation, Camera, Custom };

// What a track expects to be bound to.
//   None            nothing (an audio track plays on its own source; most custom kinds)
//   Object          a scene object (activation tracks, the actor of a conversation track)
//   Animator        an Animator component (animation tracks)
//   SignalReceiver  an object with a SignalReceiver, or the receiver (signal tracks)
//   CameraBrain     a CameraBrain component (camera tracks)
enum class TrackTarget { None, Object, Animator, SignalReceiver, CameraBrain };

// The value a signal hands to its method.
enum class SignalArgumentKind { None, Text, Branch, Clip };
struct SignalArgument {
    SignalArgumentKind kind = SignalArgumentKind::None;
    std::string text;  // Text
    int branch = 0;    // Branch: a branch label, as the game numbers them
    std::string clip;  // Clip: the name of an audio clip
};

struct TimelineSignal {
    double time = 0;
    std::size_t track = 0;  // index of the signal track it sits on
    std::string method;     // the receiver's method, by name
    SignalArgument argument;
};

struct TimelineClip {
    std::string name;
    double start = 0;
    double duration = 0;
    // The clip's whole JSON object: the settings its track kind reads ("clip", "animation", custom fields).
    json::Json settings;

    double end() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    TrackKind kind = TrackKind::Custom;
    std::string kindName;  // as written: "activation", ..., or the custom kind's registered name
    float volume = 1.0f;   // audio tracks
    std::vector<TimelineClip> clips;  // by start time
};

class TimelineAsset {
public:
    std::string name;
    double duration = 0;
    std::vector<TimelineTrack> tracks;
    // Every signal of every track, by time; signals at one time keep the order they were written in.
    std::vector<TimelineSignal> signals;

    // ---- loading ---------------------------------------------------------------------------------
    // Builds an asset from its JSON form; ContentError naming `file` and the fault when it is unusable.
    // Custom kinds must be registered before their assets are read.
    //   { "name": "Ep01", "duration": 10,
    //     "tracks": [ { "name": "Signals", "kind": "signal",
    //                   "signals": [ { "time": 0, "method": "ShowChatAppUI" },
    //                                { "time": 10, "method": "LoadingNextEpisode", "text": "Ep02" } ] },
    //                 { "name": "Music", "kind": "audio", "volume": 0.8,
    //                   "clips": [ { "start": 0, "duration": 4, "clip": "Theme", "volume": 1 } ] },
    //                 { "name": "Shots", "kind": "camera",
    //                   "clips": [ { "start": 0, "duration": 3, "camera": "CM Close" } ] } ] }
    // A camera clip's "camera" (required, not empty) is the name of the scene object that carries the
    // virtual camera; it is looked up when the play head enters the clip.
    static TimelineAsset FromJson(const json::Json& content, const std::string& file);
    // The Resources::Load entry point.
    static TimelineAsset FromResource(const json::Json& content, const ResourceFile& file);
    // Reads a file relative to the content folder (Resources::Root()).
    static TimelineAsset LoadFile(const std::string& relative);

    // ---- lookup ----------------------------------------------------------------------------------
    // Index of the first track with this name, or tracks.size() when there is none.
    std::size_t FindTrack(std::string_view trackName) const;
};

// The JSON spelling of a built-in kind ("activation", ...); empty for Custom.
std::string_view TrackKindName(TrackKind kind);

// What the track should be bound to; a custom kind tells it when it is registered (TrackTypeRegistry.h).
TrackTarget TrackTargetOf(const TimelineTrack& track);

}  // namespace engine
