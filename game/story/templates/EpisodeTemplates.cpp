#include "game/story/templates/EpisodeTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/AudioSourceComponent.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/story/AllTimelineController.h"
#include "game/story/EpisodeController.h"
#include "game/story/render/SetTimelineActor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvo {
namespace {

using engine::json::Json;

// ---- reading --------------------------------------------------------------------------------------------

struct DirectorSpec {
    std::string name;
    double duration = 0;                                  // without a timeline
    std::shared_ptr<const engine::TimelineAsset> asset;  // with one
    bool isGroup = false;
};

struct CameraSpec {
    std::string name;
    int priority = 0;
};

struct SwitchSpec {
    std::string name;
    std::string trackName;
    std::vector<std::string> timelines;
    std::vector<std::pair<std::string, std::string>> actors;  // actorName, animator object
};

struct EpisodeSpec {
    std::string name;
    bool isJumpAD = false;
    int star = 0;
    int cash = 150;
    float audioFabeTime = 1.0f;
    std::string music;
    float musicVolume = 1.0f;
    std::shared_ptr<const engine::DialogueDatabase> database;
    std::vector<std::string> actors;
    std::vector<CameraSpec> cameras;
    std::vector<SwitchSpec> switches;
    std::vector<DirectorSpec> directors;  // the groups first, in file order, then the other directors
};

class Reader {
public:
    Reader(const Json& content, const engine::ResourceFile& file) : content_(content), file_(file) {}

    [[noreturn]] void Fail(const std::string& what) const { file_.Fail(what); }

    const Json* Find(const Json& object, const char* member) const {
        const auto it = object.find(member);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    std::string Name(const Json& object, const std::string& where) const {
        const Json* value = Find(object, "name");
        if (value == nullptr || !value->is_string() || value->get<std::string>().empty()) {
            Fail(where + "\"name\" must be a non-empty text");
        }
        return value->get<std::string>();
    }

    std::string Text(const Json& object, const char* member, const std::string& where, bool required) const {
        const Json* value = Find(object, member);
        if (value == nullptr) {
            if (required) Fail(where + "\"" + member + "\" is required");
            return {};
        }
        if (!value->is_string()) Fail(where + "\"" + member + "\" must be a text");
        return value->get<std::string>();
    }

    bool Flag(const Json& object, const char* member, bool fallback) const {
        const Json* value = Find(object, member);
        if (value == nullptr) return fallback;
        if (!value->is_boolean()) Fail(std::string("\"") + member + "\" must be true or false");
        return value->get<bool>();
    }

    int Count(const Json& object, const char* member, int fallback) const {
        const Json* value = Find(object, member);
        if (value == nullptr) return fallback;
        if (!value->is_number_integer()) Fail(std::string("\"") + member + "\" must be a whole number");
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : value->get<std::int64_t>() >= 0 &&
                                    value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Fail(std::string("\"") + member + "\" must be a whole number from 0 up");
        return value->get<int>();
    }

    double Seconds(const Json& object, const char* member, const std::string& where) const {
        const Json* value = Find(object, member);
        if (value == nullptr || !value->is_number()) Fail(where + "\"" + member + "\" must be a number");
        const double seconds = value->get<double>();
        if (!std::isfinite(seconds) || seconds < 0) {
            Fail(where + "\"" + member + "\" must be a finite number of seconds, at least 0");
        }
        return seconds;
    }

    const Json* List(const Json& object, const char* member) const {
        const Json* value = Find(object, member);
        if (value != nullptr && !value->is_array()) Fail(std::string("\"") + member + "\" must be a list");
        return value;
    }

    EpisodeSpec Read() const {
        if (!content_.is_object()) Fail("the file must hold a JSON object");
        EpisodeSpec spec;
        spec.name = Name(content_, "");
        spec.isJumpAD = Flag(content_, "isJumpAD", false);
        spec.star = Count(content_, "star", 0);
        spec.cash = Count(content_, "cash", 150);
        if (Find(content_, "audioFabeTime") != nullptr) {
            spec.audioFabeTime = static_cast<float>(Seconds(content_, "audioFabeTime", ""));
        }
        ReadMusic(spec);
        if (const std::string database = Text(content_, "dialogueDatabase", "", false); !database.empty()) {
            spec.database = LoadDatabase(database);
        }
        ReadActors(spec);
        ReadCameras(spec);
        ReadDirectors(spec, "groups", true);
        ReadDirectors(spec, "directors", false);
        ReadSwitches(spec);
        CheckUniqueNames(spec);
        for (const DirectorSpec& director : spec.directors) CheckConversations(spec, director);
        return spec;
    }

private:
    void ReadMusic(EpisodeSpec& spec) const {
        const Json* music = Find(content_, "music");
        if (music == nullptr) return;
        if (!music->is_object()) Fail("\"music\" must be an object");
        spec.music = Text(*music, "clip", "music: ", true);
        if (Find(*music, "volume") != nullptr) {
            const double volume = Seconds(*music, "volume", "music: ");
            if (volume > 1) Fail("music: \"volume\" must lie within 0..1");
            spec.musicVolume = static_cast<float>(volume);
        }
    }

    void ReadActors(EpisodeSpec& spec) const {
        const Json* actors = List(content_, "actors");
        if (actors == nullptr) return;
        for (std::size_t i = 0; i < actors->size(); ++i) {
            const Json& actor = (*actors)[i];
            if (!actor.is_string() || actor.get<std::string>().empty()) {
                Fail("actors[" + std::to_string(i) + "] must be a non-empty text");
            }
            spec.actors.push_back(actor.get<std::string>());
        }
    }

    void ReadCameras(EpisodeSpec& spec) const {
        const Json* cameras = List(content_, "cameras");
        if (cameras == nullptr) return;
        for (std::size_t i = 0; i < cameras->size(); ++i) {
            const Json& entry = (*cameras)[i];
            const std::string where = "cameras[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            CameraSpec camera{Name(entry, where), 0};
            if (const Json* priority = Find(entry, "priority"); priority != nullptr) {
                if (!priority->is_number_integer() || priority->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    priority->get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    Fail(where + "\"priority\" must be a whole number");
                }
                camera.priority = priority->get<int>();
            }
            spec.cameras.push_back(std::move(camera));
        }
    }

    // After the actors and directors: a switch may name only those of this file.
    void ReadSwitches(EpisodeSpec& spec) const {
        const Json* switches = List(content_, "actorSwitches");
        if (switches == nullptr) return;
        const auto isActor = [&](const std::string& name) {
            return std::find(spec.actors.begin(), spec.actors.end(), name) != spec.actors.end();
        };
        const auto isDirector = [&](const std::string& name) {
            return std::any_of(spec.directors.begin(), spec.directors.end(),
                               [&](const DirectorSpec& d) { return d.name == name; });
        };
        for (std::size_t i = 0; i < switches->size(); ++i) {
            const Json& entry = (*switches)[i];
            const std::string where = "actorSwitches[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            SwitchSpec sw;
            sw.name = Name(entry, where);
            sw.trackName = Text(entry, "trackName", where, true);
            if (sw.trackName.empty()) Fail(where + "\"trackName\" must be a non-empty text");
            if (const Json* timelines = List(entry, "timelines")) {
                for (const Json& timeline : *timelines) {
                    if (!timeline.is_string() || !isDirector(timeline.get<std::string>())) {
                        Fail(where + "\"timelines\" must name directors of this episode");
                    }
                    sw.timelines.push_back(timeline.get<std::string>());
                }
            }
            if (const Json* actors = List(entry, "actors")) {
                for (std::size_t k = 0; k < actors->size(); ++k) {
                    const Json& actor = (*actors)[k];
                    const std::string at = where + "actors[" + std::to_string(k) + "]: ";
                    if (!actor.is_object()) Fail(at + "must be an object");
                    const std::string animator = Text(actor, "animator", at, true);
                    if (!isActor(animator)) Fail(at + "\"animator\" must name an actor of this episode");
                    sw.actors.emplace_back(Text(actor, "actorName", at, false), animator);
                }
            }
            spec.switches.push_back(std::move(sw));
        }
    }

    void ReadDirectors(EpisodeSpec& spec, const char* member, bool isGroup) const {
        const Json* list = List(content_, member);
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = std::string(member) + "[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            DirectorSpec director;
            director.name = Name(entry, where);
            director.isGroup = isGroup;
            const std::string timeline = Text(entry, "timeline", where, false);
            if (!timeline.empty()) {
                director.asset = std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset::LoadFile(timeline));
            } else {
                director.duration = Seconds(entry, "duration", where);
            }
            spec.directors.push_back(std::move(director));
        }
    }

    void CheckUniqueNames(const EpisodeSpec& spec) const {
        std::set<std::string> names;
        for (const std::string& actor : spec.actors) {
            if (!names.insert(actor).second) Fail("two objects are named \"" + actor + "\"");
        }
        for (const CameraSpec& camera : spec.cameras) {
            if (!names.insert(camera.name).second) Fail("two objects are named \"" + camera.name + "\"");
        }
        for (const SwitchSpec& sw : spec.switches) {
            if (!names.insert(sw.name).second) Fail("two objects are named \"" + sw.name + "\"");
        }
        for (const DirectorSpec& director : spec.directors) {
            if (!names.insert(director.name).second) Fail("two objects are named \"" + director.name + "\"");
        }
    }

    // A conversation clip that names a conversation or an entry the episode's lines do not have would
    // leave the episode without its lines: refuse the episode instead.
    void CheckConversations(const EpisodeSpec& spec, const DirectorSpec& director) const {
        if (!director.asset) return;
        for (const engine::TimelineTrack& track : director.asset->tracks) {
            if (track.kind != engine::TrackKind::Conversation) continue;
            for (const engine::TimelineClip& settings : track.clips) {
                const engine::ConversationClip clip = engine::ConversationClip::FromSettings(settings.settings);
                const std::string where = director.name + ", track \"" + track.name + "\": ";
                if (!spec.database) Fail(where + "a conversation clip needs the episode's \"dialogueDatabase\"");
                const engine::Conversation* conversation = spec.database->FindConversation(clip.conversation);
                if (conversation == nullptr) {
                    Fail(where + "no conversation \"" + clip.conversation + "\" in " + spec.database->Name());
                }
                if (clip.jumpToEntry && clip.entryId >= 1 && conversation->FindEntry(clip.entryId) == nullptr) {
                    Fail(where + "conversation \"" + clip.conversation + "\" has no entry " +
                         std::to_string(clip.entryId));
                }
            }
        }
    }

    // The drama's lines are shared by its episodes: one parse per content folder while any episode
    // holds them.
    static std::shared_ptr<const engine::DialogueDatabase> LoadDatabase(const std::string& resource) {
        static std::map<std::string, std::weak_ptr<const engine::DialogueDatabase>> cache;
        const std::string key = engine::Resources::Root().string() + "\n" + resource;
        if (auto held = cache[key].lock()) return held;
        auto loaded = std::make_shared<const engine::DialogueDatabase>(
            engine::Resources::Load<engine::DialogueDatabase>(resource));
        cache[key] = loaded;
        return loaded;
    }

    const Json& content_;
    const engine::ResourceFile& file_;
};

// ---- building -------------------------------------------------------------------------------------------

void BindTracks(engine::PlayableDirector& director, engine::Object& root,
                const std::map<std::string, engine::Object*, std::less<>>& actors) {
    const engine::TimelineAsset* asset = director.asset();
    if (asset == nullptr) return;
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const engine::TimelineTrack& track = asset->tracks[i];
        if (track.kind == engine::TrackKind::Signal) {
            director.SetBinding(i, engine::Handle<engine::HandleTarget>(&root));
        } else if (const auto actor = actors.find(track.name); actor != actors.end()) {
            engine::HandleTarget* target = actor->second;
            if (engine::TrackTargetOf(track) == engine::TrackTarget::Animator) {
                target = actor->second->GetComponent<engine::Animator>();
            }
            director.SetBinding(i, engine::Handle<engine::HandleTarget>(target));
        }
    }
}

}  // namespace

engine::Object& BuildEpisodeTemplate(const Json& content, const engine::ResourceFile& file) {
    // Everything is read and checked before anything is built, so a fault leaves no half-made template.
    const EpisodeSpec spec = Reader(content, file).Read();

    engine::Object& root = engine::Object::CreateTemplate(spec.name);
    root.AddComponent<engine::SignalReceiver>();
    if (!spec.music.empty()) {
        auto& music = root.AddComponent<engine::AudioSourceComponent>();
        music.source().SetClip(spec.music);
        music.source().SetVolume(spec.musicVolume);
    }
    auto& controller = root.AddComponent<EpisodeController>();
    controller.isJumpAD = spec.isJumpAD;
    controller.star = spec.star;
    controller.cash = spec.cash;
    controller.audioFabeTime = spec.audioFabeTime;
    controller.dialogueDatabase = spec.database;
    root.AddComponent<AllTimelineController>();

    std::map<std::string, engine::Object*, std::less<>> actors;
    for (const std::string& name : spec.actors) {
        engine::Object& actor = engine::Object::Create(name, &root);
        actor.AddComponent<engine::Animator>();
        actors[name] = &actor;
    }
    for (const CameraSpec& camera : spec.cameras) {
        engine::Object::Create(camera.name, &root).AddComponent<engine::VirtualCamera>().SetPriority(camera.priority);
    }

    std::map<std::string, engine::PlayableDirector*, std::less<>> directors;
    for (const DirectorSpec& spec_ : spec.directors) {
        engine::Object& object = engine::Object::Create(spec_.name, &root);
        auto& director = object.AddComponent<engine::PlayableDirector>();
        if (spec_.asset) {
            director.SetAsset(spec_.asset);
            BindTracks(director, root, actors);
        } else {
            director.duration = spec_.duration;
        }
        if (spec_.isGroup) controller.episodeGroups.emplace_back(&director);
        directors[spec_.name] = &director;
    }

    for (const SwitchSpec& sw : spec.switches) {
        auto& component = engine::Object::Create(sw.name, &root).AddComponent<SetTimelineActor>();
        component.trackName = sw.trackName;
        for (const std::string& timeline : sw.timelines) component.timelines.emplace_back(directors.at(timeline));
        for (const auto& [actorName, animator] : sw.actors) {
            component.timelineActors.push_back({actorName, actors.at(animator)->GetComponent<engine::Animator>()});
        }
    }
    return root;
}

engine::Object& BuildSceneAssetTemplate(const Json& content, const engine::ResourceFile& file) {
    if (!content.is_object()) file.Fail("the file must hold a JSON object");
    const auto it = content.find("name");
    if (it == content.end() || !it->is_string() || it->get<std::string>().empty()) {
        file.Fail("\"name\" must be a non-empty text");
    }
    return engine::Object::CreateTemplate(it->get<std::string>());
}

void RegisterEpisodeBuilders(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterBuilder("episode", BuildEpisodeTemplate);
    catalogue.RegisterBuilder("scene", BuildSceneAssetTemplate);
}

}  // namespace orvo
