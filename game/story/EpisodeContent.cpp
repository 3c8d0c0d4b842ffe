/*
 * Reads an episode's JSON into an EpisodeContent and refuses the file at the first thing that does
 * not fit. Small typed getters check one member each, and section readers build on them and append
 * to the same spec. The order in Read matters: sections that refer to others by name run after
 * those they name, and the checks for unique names and for conversations run last, over the
 * finished spec. Timelines and the dialogue database are loaded on the way, so that the
 * conversation clips can be compared with the lines they need.
 */
#include "game/story/EpisodeContent.h"

#include "engine/timeline/ConversationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

namespace orvo {
namespace {

using engine::json::Json;


// Each check ends in Fail, which does not return, so the code after a check may use the value
// without testing it again. The `where` texts are prefixes for messages, such as "cameras[2]: ",
// and are empty for members of the file's top level.
class Reader {
public:
    Reader(const Json& content, const engine::ResourceFile& file) : content_(content), file_(file) {}

    [[noreturn]] void Fail(const std::string& what) const { file_.Fail(what); }

    // A member set to null counts as absent, so for an optional member writing null and leaving it
    // out both give the fallback. The object passed in must be a JSON object, which the callers
    // check before they look up members.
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

    // `required` asks only that the member is there. An empty text passes, so a caller that needs
    // content must test for it, as ReadSwitches does with "trackName".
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
        // The JSON library keeps non-negative numbers from a file as unsigned and negative ones as
        // signed, so each kind is compared in its own type before narrowing. 3000000000 is above
        // the int limit of 2147483647 and is refused, where a plain get<int>() would turn it into
        // another number.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : value->get<std::int64_t>() >= 0 &&
                                    value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Fail(std::string("\"") + member + "\" must be a whole number from 0 up");
        return value->get<int>();
    }

    // There is no fallback here: an absent member fails. Callers with an optional time or volume
    // therefore test Find first and leave the field's own default in place when nothing is given.
    double Seconds(const Json& object, const char* member, const std::string& where) const {
        const Json* value = Find(object, member);
        if (value == nullptr || !value->is_number()) Fail(where + "\"" + member + "\" must be a number");
        const double seconds = value->get<double>();
        if (!std::isfinite(seconds) || seconds < 0) {
            Fail(where + "\"" + member + "\" must be a finite number of seconds, at least 0");
        }
        return seconds;
    }

    // Returns null for an absent list, which callers treat as nothing to read, while a present
    // value of another type fails.
    const Json* List(const Json& object, const char* member) const {
        const Json* value = Find(object, member);
        if (value != nullptr && !value->is_array()) Fail(std::string("\"") + member + "\" must be a list");
        return value;
    }

    EpisodeContent Read() const {
        if (!content_.is_object()) Fail("the file must hold a JSON object");
        EpisodeContent spec;
        spec.name = Name(content_, "");
        spec.isJumpAD = Flag(content_, "isJumpAD", false);
        spec.star = Count(content_, "star", 0);
        spec.cash = Count(content_, "cash", 150);
        if (Find(content_, "audioFabeTime") != nullptr) {
            spec.audioFabeTime = static_cast<float>(Seconds(content_, "audioFabeTime", ""));
        }
        ReadMusic(spec);
        // Without a database name spec.database stays empty. That is accepted until
        // CheckConversations meets a conversation clip.
        if (const std::string database = Text(content_, "dialogueDatabase", "", false); !database.empty()) {
            spec.database = LoadDatabase(database);
        }
        ReadActors(spec);
        ReadCameras(spec);
        ReadRenderTexture(spec);
        ReadRenderCameras(spec);
        // Groups and directors go into one list, groups first, and differ by isGroup. Both must be
        // read before the switches, which may name either kind.
        ReadDirectors(spec, "groups", true);
        ReadDirectors(spec, "directors", false);
        ReadSwitches(spec);
        // Runs before the conversation check and after every section, since it compares names
        // across all of them.
        CheckUniqueNames(spec);
        for (const EpisodeDirectorContent& director : spec.directors) CheckConversations(spec, director);
        return spec;
    }

private:
    void ReadMusic(EpisodeContent& spec) const {
        const Json* music = Find(content_, "music");
        if (music == nullptr) return;
        if (!music->is_object()) Fail("\"music\" must be an object");
        spec.music = Text(*music, "clip", "music: ", true);
        if (Find(*music, "volume") != nullptr) {
            // Seconds is used for its check of a finite number from 0 up, and the next line adds
            // the upper end: 0 and 1 pass, 1.5 fails. Without a volume the default of the field
            // stays.
            const double volume = Seconds(*music, "volume", "music: ");
            if (volume > 1) Fail("music: \"volume\" must lie within 0..1");
            spec.musicVolume = static_cast<float>(volume);
        }
    }

    void ReadActors(EpisodeContent& spec) const {
        const Json* actors = List(content_, "actors");
        if (actors == nullptr) return;
        for (std::size_t i = 0; i < actors->size(); ++i) {
            const Json& actor = (*actors)[i];
            // The type is tested first because get<std::string>() throws the JSON library's own
            // error on a value that is not a text. Since empty names are refused here, an empty
            // "animator" in a switch can never match an actor.
            if (!actor.is_string() || actor.get<std::string>().empty()) {
                Fail("actors[" + std::to_string(i) + "] must be a non-empty text");
            }
            spec.actors.push_back(actor.get<std::string>());
        }
    }

    void ReadCameras(EpisodeContent& spec) const {
        const Json* cameras = List(content_, "cameras");
        if (cameras == nullptr) return;
        for (std::size_t i = 0; i < cameras->size(); ++i) {
            const Json& entry = (*cameras)[i];
            const std::string where = "cameras[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            EpisodeCameraContent camera{Name(entry, where), 0};
            if (const Json* priority = Find(entry, "priority"); priority != nullptr) {
                // Count is not used here because a priority may be negative: -5 is valid, while
                // 1.5 is not a whole number and fails.
                if (!priority->is_number_integer() || priority->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    priority->get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    Fail(where + "\"priority\" must be a whole number");
                }
                camera.priority = priority->get<int>();
            }
            spec.cameras.push_back(std::move(camera));
        }
    }

    // One of `names` (in order, matching `values`), or the fallback when the member is absent.
    template <class T, std::size_t N>
    T Choice(const Json& object, const char* member, const std::string& where, const char* const (&names)[N],
             const T (&values)[N], T fallback) const {
        const Json* value = Find(object, member);
        if (value == nullptr) return fallback;
        // Collects the names passed over so far, so when none matches the message lists the full
        // choice, for example "Point, Bilinear, Trilinear". A value that is not a text matches
        // nothing and ends in the same message.
        std::string accepted;
        for (std::size_t i = 0; i < N; ++i) {
            if (value->is_string() && value->get<std::string>() == names[i]) return values[i];
            accepted += std::string(i == 0 ? "" : ", ") + names[i];
        }
        Fail(where + "\"" + member + "\" must be one of " + accepted);
    }

    void ReadRenderTexture(EpisodeContent& spec) const {
        // An absent model leaves spec.renderTexture unset, which ReadRenderCameras takes as having
        // no texture to draw into. An empty object is enough to get one with the defaults: depth
        // 24, antiAliasing 1, format Default and filter Bilinear.
        const Json* model = Find(content_, "renderTexture");
        if (model == nullptr) return;
        const std::string where = "renderTexture: ";
        if (!model->is_object()) Fail(where + "must be an object");
        EpisodeRenderTextureContent texture;
        texture.depth = Count(*model, "depth", 24);
        if (texture.depth != 0 && texture.depth != 16 && texture.depth != 24 && texture.depth != 32) {
            Fail(where + "\"depth\" must be 0, 16, 24 or 32");
        }
        texture.antiAliasing = Count(*model, "antiAliasing", 1);
        if (texture.antiAliasing != 1 && texture.antiAliasing != 2 && texture.antiAliasing != 4 &&
            texture.antiAliasing != 8) {
            Fail(where + "\"antiAliasing\" must be 1, 2, 4 or 8");
        }
        using F = engine::RenderTextureFormat;
        // Names and values are paired by position. The template makes the two arrays equally long
        // but cannot see a wrong order, so a new format must go to the same place in both.
        static constexpr const char* kFormats[] = {"Default", "ARGB32", "ARGBHalf", "ARGBFloat", "RGB565", "R8", "Depth"};
        static constexpr F kFormatValues[] = {F::Default, F::ARGB32, F::ARGBHalf, F::ARGBFloat, F::RGB565, F::R8, F::Depth};
        texture.format = Choice(*model, "format", where, kFormats, kFormatValues, F::Default);
        using M = engine::FilterMode;
        static constexpr const char* kFilters[] = {"Point", "Bilinear", "Trilinear"};
        static constexpr M kFilterValues[] = {M::Point, M::Bilinear, M::Trilinear};
        texture.filterMode = Choice(*model, "filterMode", where, kFilters, kFilterValues, M::Bilinear);
        spec.renderTexture = texture;
    }

    // After the cameras: the overlays are virtual cameras of this file.
    void ReadRenderCameras(EpisodeContent& spec) const {
        const Json* cameras = List(content_, "renderCameras");
        if (cameras == nullptr) return;
        // An empty list needs no texture; the first entry does.
        if (!cameras->empty() && !spec.renderTexture) Fail("\"renderCameras\" need the episode's \"renderTexture\"");
        // Searches only spec.cameras, so a render camera cannot be the overlay of another one, and
        // reading the cameras later would make every overlay fail.
        const auto isCamera = [&](const std::string& name) {
            return std::any_of(spec.cameras.begin(), spec.cameras.end(),
                               [&](const EpisodeCameraContent& camera) { return camera.name == name; });
        };
        for (std::size_t i = 0; i < cameras->size(); ++i) {
            const Json& entry = (*cameras)[i];
            const std::string where = "renderCameras[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            EpisodeRenderCameraContent camera;
            camera.name = Name(entry, where);
            if (const Json* overlays = List(entry, "overlays")) {
                for (const Json& overlay : *overlays) {
                    if (!overlay.is_string() || !isCamera(overlay.get<std::string>())) {
                        Fail(where + "\"overlays\" must name cameras of this episode");
                    }
                    camera.overlays.push_back(overlay.get<std::string>());
                }
            }
            spec.renderCameras.push_back(std::move(camera));
        }
    }

    // After the actors and directors: a switch may name only those of this file.
    void ReadSwitches(EpisodeContent& spec) const {
        const Json* switches = List(content_, "actorSwitches");
        if (switches == nullptr) return;
        // Both lookups search what Read has already put into the spec, so a switch that names
        // something read after it would be refused.
        const auto isActor = [&](const std::string& name) {
            return std::find(spec.actors.begin(), spec.actors.end(), name) != spec.actors.end();
        };
        const auto isDirector = [&](const std::string& name) {
            return std::any_of(spec.directors.begin(), spec.directors.end(),
                               [&](const EpisodeDirectorContent& d) { return d.name == name; });
        };
        for (std::size_t i = 0; i < switches->size(); ++i) {
            const Json& entry = (*switches)[i];
            const std::string where = "actorSwitches[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            EpisodeSwitchContent sw;
            sw.name = Name(entry, where);
            sw.trackName = Text(entry, "trackName", where, true);
            // Text has only made sure that the member exists, so the empty text is refused here.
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
                    // The pair holds the optional actor name first and the animator second, the
                    // order that Binds relies on. An absent "actorName" is stored as an empty
                    // text.
                    sw.actors.emplace_back(Text(actor, "actorName", at, false), animator);
                }
            }
            spec.switches.push_back(std::move(sw));
        }
    }

    void ReadDirectors(EpisodeContent& spec, const char* member, bool isGroup) const {
        const Json* list = List(content_, member);
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = std::string(member) + "[" + std::to_string(i) + "]: ";
            if (!entry.is_object()) Fail(where + "must be an object");
            EpisodeDirectorContent director;
            director.name = Name(entry, where);
            director.isGroup = isGroup;
            director.timeline = Text(entry, "timeline", where, false);
            // The length comes from one of two sources. With a timeline the asset is loaded and a
            // "duration" in the file is not read; without one "duration" is required, and `asset`
            // stays null, which makes CheckConversations skip this director.
            if (!director.timeline.empty()) {
                director.asset =
                    std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset::LoadFile(director.timeline));
            } else {
                director.duration = Seconds(entry, "duration", where);
            }
            spec.directors.push_back(std::move(director));
        }
    }

    void CheckUniqueNames(const EpisodeContent& spec) const {
        // One set serves all five kinds, so an actor and a camera may not share a name either, nor
        // may a group and a director, which sit in the same list. Find functions that return the
        // first match are therefore unambiguous for content read here.
        std::set<std::string> names;
        for (const std::string& actor : spec.actors) {
            if (!names.insert(actor).second) Fail("two objects are named \"" + actor + "\"");
        }
        for (const EpisodeCameraContent& camera : spec.cameras) {
            if (!names.insert(camera.name).second) Fail("two objects are named \"" + camera.name + "\"");
        }
        for (const EpisodeRenderCameraContent& camera : spec.renderCameras) {
            if (!names.insert(camera.name).second) Fail("two objects are named \"" + camera.name + "\"");
        }
        for (const EpisodeSwitchContent& sw : spec.switches) {
            if (!names.insert(sw.name).second) Fail("two objects are named \"" + sw.name + "\"");
        }
        for (const EpisodeDirectorContent& director : spec.directors) {
            if (!names.insert(director.name).second) Fail("two objects are named \"" + director.name + "\"");
        }
    }

    // A conversation clip that names a conversation or an entry the episode's lines do not have would
    // leave the episode without its lines: refuse the episode instead.
    void CheckConversations(const EpisodeContent& spec, const EpisodeDirectorContent& director) const {
        // A director with only a duration has no tracks to check.
        if (!director.asset) return;
        for (const engine::TimelineTrack& track : director.asset->tracks) {
            if (track.kind != engine::TrackKind::Conversation) continue;
            for (const engine::TimelineClip& settings : track.clips) {
                const engine::ConversationClip clip = engine::ConversationClip::FromSettings(settings.settings);
                const std::string where = director.name + ", track \"" + track.name + "\": ";
                // The database is demanded only once a conversation clip turns up, so an episode
                // without spoken lines can do without it.
                if (!spec.database) Fail(where + "a conversation clip needs the episode's \"dialogueDatabase\"");
                const engine::Conversation* conversation = spec.database->FindConversation(clip.conversation);
                if (conversation == nullptr) {
                    Fail(where + "no conversation \"" + clip.conversation + "\" in " + spec.database->Name());
                }
                // The entry matters only when the clip jumps to it. With jumpToEntry set, entry 7
                // must exist in the conversation, while an entryId of 0 or below is let through
                // without a lookup.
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
        // Weak pointers let the lines go when the last episode holding them does; the next request
        // then loads them again. The map has no lock, so calls must not overlap on different
        // threads.
        static std::map<std::string, std::weak_ptr<const engine::DialogueDatabase>> cache;
        // The root is part of the key, so the same name under another content folder is a separate
        // entry. The line break keeps the two parts apart: without it root "a" with "bc" and root
        // "ab" with "c" would give the same key.
        const std::string key = engine::Resources::Root().string() + "\n" + resource;
        // On a first request cache[key] creates an empty entry, whose lock gives null, and the
        // load follows. If the load throws, that empty entry stays behind and the next request
        // simply tries again.
        if (auto held = cache[key].lock()) return held;
        auto loaded = std::make_shared<const engine::DialogueDatabase>(
            engine::Resources::Load<engine::DialogueDatabase>(resource));
        cache[key] = loaded;
        return loaded;
    }

    // Both are references, so a Reader must not outlive the JSON and the file it was given;
    // ReadEpisodeContent uses it as a temporary within one expression.
    const Json& content_;
    const engine::ResourceFile& file_;
};

}  // namespace

// A non-empty first name decides alone, and the animator counts only when that name is empty. The
// pair ("", "Tom") binds "Tom", while ("Hero", "Tom") binds "Hero" and not "Tom".
bool EpisodeSwitchContent::Binds(const std::string& actor) const {
    return std::any_of(actors.begin(), actors.end(), [&](const auto& entry) {
        return entry.first.empty() ? entry.second == actor : entry.first == actor;
    });
}

// The pointer leads into the vector, so it holds only as long as this content lives and its
// directors are not changed. It finds groups as well, since they share the list.
const EpisodeDirectorContent* EpisodeContent::FindDirector(const std::string& name) const {
    const auto it = std::find_if(directors.begin(), directors.end(), [&](const auto& d) { return d.name == name; });
    return it == directors.end() ? nullptr : &*it;
}

const EpisodeSwitchContent* EpisodeContent::FindSwitch(const std::string& name) const {
    const auto it = std::find_if(switches.begin(), switches.end(), [&](const auto& s) { return s.name == name; });
    return it == switches.end() ? nullptr : &*it;
}

// The result keeps no link to the JSON or the file, as names are copied and assets are held by
// shared pointers, so both may go after the call.
EpisodeContent ReadEpisodeContent(const Json& content, const engine::ResourceFile& file) {
    return Reader(content, file).Read();
}

}  // namespace orvo
