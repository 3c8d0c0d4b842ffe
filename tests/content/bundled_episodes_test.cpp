// The bundled stories as a whole. Every episode the drama graphs name has a template file (found through
// the asset manifest) whose timelines load and whose conversations exist; the sequences of its lines name
// directors and actor switches the episode has; every path through its choices ends the episode exactly
// once, after its last line, towards an episode and a timeline group the graph has; every menu keeps a
// choice that shows while video choices are hidden; plot prompts name terms of every language; the first
// Tessaron episodes read in French as well.
//
// The episodes are read as the start-up reads them (ReadStoryEpisodes), so a fault in a file shows up
// as a fault in that file, whatever state episode playback is in.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/camera/CameraStoryboard.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/SequenceParser.h"
#include "engine/i18n/TermDatabase.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/dressup/templates/WearableTemplates.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/EpisodeController.h"
#include "game/story/render/CreateRenderTexture.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/StoryEpisodes.h"
#include "game/story/templates/EpisodeTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvo {
namespace {

using engine::json::Json;

// Serves both as the resource root and as the folder for files opened directly, so a name found
// through one is valid in the other.
const std::filesystem::path kContent = std::filesystem::path(ORVO_SOURCE_DIR) / "content";

// What the episode root answers to on a signal track.
const std::set<std::string> kRootMethods = {
    "LoadingNextEpisode", "LoadingNextEpisodeScene", "AudioFadeIn", "AudioFadeOut", "AudioFadeOutIn",
    "Vibrate_Selection", "Vibrate_Success", "Vibrate_Warning", "Vibrate_Failure", "Vibrate_LightImpact",
    "Vibrate_MediumImpact", "Vibrate_HeavyImpact", "Vibrate_RigidImpact", "Vibrate_SoftImpact",
    "ShowDialogueUI", "ShowChatAppUI", "ShowChatHyalineUI", "SetLimitPlayingTimeline"};
// A subset of kRootMethods. The last of these in a timeline decides which UI holds the lines when
// it ends.
const std::set<std::string> kUiMethods = {"ShowDialogueUI", "ShowChatAppUI", "ShowChatHyalineUI"};
// LoadingNextEpisode carries the name of a timeline group in its text and counts as branch 0;
// LoadingNextEpisodeScene picks the following episode by its branch number.
const std::set<std::string> kEndMethods = {"LoadingNextEpisode", "LoadingNextEpisodeScene"};
// The sequencer's stock commands and the game's actor rebinding.
const std::set<std::string> kCommands = {"PlayDirector", "PauseDirector", "ResumeDirector", "SetActive",
                                         "Delay",        "Continue",      "SetTimelineActor"};

// ---- the episodes as the game reads them at start-up ------------------------------------------------

using EpisodeInfo = StoryEpisode;
using DirectorInfo = EpisodeDirectorContent;
using SwitchInfo = EpisodeSwitchContent;

// Leaves out the render cameras, which are kept in a list of their own. A camera clip that names a
// render camera therefore finds no match here.
std::vector<std::string> CameraNames(const EpisodeInfo& episode) {
    std::vector<std::string> names;
    for (const EpisodeCameraContent& camera : episode.content.cameras) names.push_back(camera.name);
    return names;
}

// An object under the episode's root of that name.
bool HasObject(const EpisodeInfo& episode, const std::string& name) {
    // Searches the same five kinds of object whose names the first test requires to be unique:
    // actors, cameras, directors, switches and render cameras. That uniqueness makes a name found
    // here stand for one object.
    const EpisodeContent& content = episode.content;
    const std::vector<std::string> cameras = CameraNames(episode);
    return std::count(content.actors.begin(), content.actors.end(), name) > 0 ||
           std::count(cameras.begin(), cameras.end(), name) > 0 || content.FindDirector(name) != nullptr ||
           content.FindSwitch(name) != nullptr ||
           std::any_of(content.renderCameras.begin(), content.renderCameras.end(),
                       [&](const EpisodeRenderCameraContent& camera) { return camera.name == name; });
}

// ---- walking the lines ----------------------------------------------------------------------------------

// Where a conversation clip starts its conversation: a jump to entry 1 or more, else the start entry.
int StartEntryOf(const engine::ConversationClip& clip) {
    // With jumpToEntry set, entryId 3 starts at entry 3 and entryId 0 at the start entry. Without
    // it, entryId is ignored whatever its value.
    return clip.jumpToEntry && clip.entryId >= 1 ? clip.entryId : engine::Conversation::kStartEntryId;
}

std::vector<engine::ConversationClip> ConversationClips(const engine::TimelineAsset& asset) {
    // The clips come out in track order and then clip order, not sorted by time. The callers here
    // combine or collect them, so the order does not matter to them.
    std::vector<engine::ConversationClip> clips;
    for (const engine::TimelineTrack& track : asset.tracks) {
        if (track.kind != engine::TrackKind::Conversation) continue;
        for (const engine::TimelineClip& clip : track.clips) {
            clips.push_back(engine::ConversationClip::FromSettings(clip.settings));
        }
    }
    return clips;
}

std::vector<engine::SequenceCommand> Commands(const engine::DialogueEntry& entry) {
    // A parse error is dropped here and whatever the parser delivered is returned. The sequence
    // test below parses the reachable lines itself and fails on an error, so this helper can stay
    // silent.
    std::vector<engine::SequenceCommand> commands;
    std::string error;
    if (!entry.sequence.empty()) engine::SequenceParser::Parse(entry.sequence, commands, error);
    return commands;
}

using EntryKey = std::pair<int, int>;  // (conversation id, entry id)

// Every entry an episode's conversation clips can reach, following links across conversations too.
std::set<EntryKey> ReachableEntries(const EpisodeInfo& episode) {
    // A flood fill over links. The clips of all directors are starting points, including directors
    // that no line starts, so the result does not depend on the PlayDirector commands.
    std::set<EntryKey> seen;
    if (!episode.content.database) return seen;
    std::vector<EntryKey> pending;
    for (const DirectorInfo& director : episode.content.directors) {
        for (const engine::ConversationClip& clip : ConversationClips(*director.asset)) {
            if (const engine::Conversation* c = episode.content.database->FindConversation(clip.conversation)) {
                pending.emplace_back(c->id, StartEntryOf(clip));
            }
        }
    }
    while (!pending.empty()) {
        const EntryKey key = pending.back();
        pending.pop_back();
        const engine::DialogueEntry* entry = episode.content.database->FindEntry({key.first, key.second});
        // Marking the entry before following its links makes loops end. Entries that are not in
        // the database are dropped, so a caller may dereference FindEntry for each key in the
        // result.
        if (entry == nullptr || !seen.insert(key).second) continue;
        for (const engine::Link& link : entry->links) pending.emplace_back(link.conversationId, link.entryId);
    }
    return seen;
}

// ---- the ends an episode can reach --------------------------------------------------------------------

struct End {
    std::string method;
    int branch = 0;
    std::string text;
    std::string director;

    // All four fields take part in the order and in equality, so the sets, the sorting and
    // std::unique agree on which ends are the same. Two directors firing the same signal still
    // count as two different ends.
    auto Key() const { return std::tie(method, branch, text, director); }
    bool operator<(const End& other) const { return Key() < other.Key(); }
    bool operator==(const End& other) const { return Key() == other.Key(); }
    std::string Describe() const {
        // Shows the argument that matters for the method: the group name for LoadingNextEpisode,
        // the branch number otherwise.
        return method + "(" + (method == "LoadingNextEpisode" ? text : std::to_string(branch)) + ") in " + director;
    }
};
using Outcome = std::vector<End>;  // the end signals one path through the episode fires

// Every way of taking one outcome from each side. Outcomes longer than two ends are already wrong;
// they are cut there so that a faulty loop of directors cannot blow up.
std::vector<Outcome> Combine(const std::vector<Outcome>& left, const std::vector<Outcome>& right) {
    // Left {{A}} and right {{}, {B}} give {A} and {A, B}. A side with no outcome at all would wipe
    // out the result, so "nothing fires" has to be passed as {{}}, a list holding one empty
    // outcome.
    std::set<Outcome> combined;
    for (const Outcome& a : left) {
        for (const Outcome& b : right) {
            Outcome both = a;
            both.insert(both.end(), b.begin(), b.end());
            // Sorting drops the firing order, so A then B and B then A become one outcome in the
            // set. It also makes the cut below choose the same two ends whichever side they came
            // from.
            std::sort(both.begin(), both.end());
            if (both.size() > 2) both.resize(2);
            combined.insert(both);
        }
    }
    return {combined.begin(), combined.end()};
}

// The outcomes of playing a director: its own end signals, plus, for each of its conversation clips,
// one path through that conversation with whatever directors its lines start. Links out of a line are
// taken as alternatives (a menu's responses), which covers a plain line's single link as well.
class PathWalker {
public:
    // Keeps a reference, so the episode has to outlive the walker.
    explicit PathWalker(const EpisodeInfo& episode) : episode_(episode) {}

    std::vector<Outcome> OfDirector(const DirectorInfo& director) {
        // The stack holds the directors being walked at this moment, not all those seen. A
        // director may thus be started on two separate paths, while one that starts itself,
        // directly or through others, is reported and cut off.
        if (std::count(directorStack_.begin(), directorStack_.end(), director.name) > 0) {
            faults.push_back("director \"" + director.name + "\" is started again while it plays");
            return {{}};
        }
        directorStack_.push_back(director.name);
        // All end signals of one timeline go into the same outcome, because they all fire when it
        // plays. Two of them give an outcome of size 2, which the path test reports.
        Outcome own;
        for (const engine::TimelineSignal& signal : director.asset->signals) {
            if (kEndMethods.count(signal.method) == 0) continue;
            own.push_back({signal.method, signal.argument.branch, signal.argument.text, director.name});
        }
        std::vector<Outcome> outcomes = {own};
        for (const engine::ConversationClip& clip : ConversationClips(*director.asset)) {
            const engine::Conversation* conversation =
                episode_.content.database ? episode_.content.database->FindConversation(clip.conversation) : nullptr;
            if (conversation == nullptr) continue;  // reported by the conversation check
            // Clips of one timeline all play, so their outcomes are multiplied and not listed side
            // by side: two conversations with two outcomes each give up to four. An end signal E
            // and a conversation that fires nothing, {{}}, stay at {{E}}.
            outcomes = Combine(outcomes, OfEntry(conversation->id, StartEntryOf(clip)));
        }
        // Taken off again so that a neighbouring path can start this director without being
        // reported as a loop.
        directorStack_.pop_back();
        return outcomes;
    }

    // Collected over all calls and reported by the test after its groups are walked. A fault can
    // appear more than once when several paths lead to it.
    std::vector<std::string> faults;

private:
    std::vector<Outcome> OfEntry(int conversationId, int entryId) {
        // The database is used without a check, because OfDirector comes here just after finding a
        // conversation in it.
        const engine::DialogueEntry* entry = episode_.content.database->FindEntry({conversationId, entryId});
        if (entry == nullptr) return {{}};
        const EntryKey key{conversationId, entryId};
        // Holds the lines on the current path, not all the lines visited: where two choices meet
        // again, the shared line is walked once for each. The set spans nested directors too, so a
        // line whose director plays a conversation back to that line is reported as a loop.
        if (entryStack_.count(key) > 0) {
            faults.push_back("the lines loop back to conversation " + std::to_string(conversationId) + " entry " +
                             std::to_string(entryId));
            return {{}};
        }
        entryStack_.insert(key);
        // Collects what the line itself sets off before any link is followed. Several PlayDirector
        // commands in one line all take effect, so their outcomes are combined.
        std::vector<Outcome> here = {{}};
        for (const engine::SequenceCommand& command : Commands(*entry)) {
            // A wrong argument count or an unknown director is passed over here; the sequence test
            // reports both.
            if (command.name != "PlayDirector" || command.arguments.size() != 1) continue;
            if (const DirectorInfo* director = episode_.content.FindDirector(command.arguments[0])) {
                here = Combine(here, OfDirector(*director));
            }
        }
        std::vector<Outcome> outcomes;
        // A line without links ends the path, so what it fired itself is the whole result.
        if (entry->links.empty()) outcomes = here;
        for (const engine::Link& link : entry->links) {
            // Links are alternatives, so their outcomes are added to the list, each joined with
            // what this line fired. If the first choice leads to end E and the second to nothing,
            // a silent line yields {E} and {}, and the empty one later shows as a path that ends
            // the episode 0 times.
            for (Outcome& outcome : Combine(here, OfEntry(link.conversationId, link.entryId))) {
                outcomes.push_back(std::move(outcome));
            }
        }
        entryStack_.erase(key);
        // std::unique removes neighbours only, hence the sort. Without this step, choices that
        // lead to the same ends would multiply the list at each menu.
        std::sort(outcomes.begin(), outcomes.end());
        outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
        return outcomes;
    }

    const EpisodeInfo& episode_;
    std::vector<std::string> directorStack_;
    std::set<EntryKey> entryStack_;
};

// ---- menus ----------------------------------------------------------------------------------------------

bool ParsesAsPositiveInt(std::string_view text) {
    // The whole text has to be the number: "15" passes, while "15 gems" stops early and fails. An
    // empty text, "0", "-3" and a value too large for int fail as well.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// A response that hides while video choices are switched off: its first "Gem" with a price or "RV"
// field, in field order, is "RV".
bool IsVideoChoice(const engine::DialogueEntry& entry) {
    // A Gem field without a valid price does not decide: Gem "0" followed by RV is a video choice,
    // Gem "15" followed by RV is not. For RV the field's presence is enough; its value is not
    // read.
    for (const engine::Field& field : entry.fields) {
        if (field.title == "Gem" && ParsesAsPositiveInt(field.value)) return false;
        if (field.title == "RV") return true;
    }
    return false;
}

bool HasTranslation(const engine::DialogueText& text, std::string_view code) {
    // A language entry with an empty text counts as missing.
    return std::any_of(text.translations.begin(), text.translations.end(),
                       [&](const auto& translation) { return translation.first == code && !translation.second.empty(); });
}

// ---- the fixture ------------------------------------------------------------------------------------

class BundledEpisodes : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything can fail, because TearDown restores the root even when loading
        // stops this method.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(kContent);
        // The track kinds and the builders are in place before the manifest is registered and the
        // episodes are read, since reading the episodes loads their timelines.
        RegisterStoryTrackKinds();
        RegisterEpisodeBuilders(assets_);
        RegisterWearableBuilder(assets_);
        try {
            catalogue_ = engine::Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
            assets_.RegisterManifest();
            episodes_ = ReadStoryEpisodes(catalogue_, assets_);
        } catch (const std::exception& fault) {
            // A fatal failure in SetUp keeps the test body from running, so a load error is
            // reported once with its message and no test works on half-read episodes.
            FAIL() << "the bundled content does not load: " << fault.what();
        }
        for (const EpisodeInfo& episode : episodes_) {
            for (const DirectorInfo& director : episode.content.directors) {
                // Checked here once, so that the tests and helpers can dereference a director's
                // asset without asking.
                ASSERT_NE(director.asset, nullptr) << episode.Label() << ": " << director.name << " has no timeline";
            }
        }
        // With no episodes the loops in the tests would run zero times and pass.
        ASSERT_FALSE(episodes_.empty());
    }
    void TearDown() override {
        UnregisterStoryTrackKinds();
        engine::Resources::SetRoot(previousRoot_);
    }

    const EpisodeInfo* FindEpisode(const std::string& drama, const std::string& episode) const {
        for (const EpisodeInfo& info : episodes_) {
            // Both names are compared, since an episode name such as "Ep01" need not be unique
            // across dramas. The result points into episodes_ and is valid while that vector is
            // unchanged.
            if (info.drama == drama && info.node->sceneData.episode == episode) return &info;
        }
        return nullptr;
    }
    // The episodes the end of `episode` may move to, in connection order.
    static std::vector<const SceneDataNode*> NextEpisodes(const EpisodeInfo& episode) {
        std::vector<const SceneDataNode*> next;
        for (const auto& connection : episode.node->Output().Connections()) {
            next.push_back(dynamic_cast<const SceneDataNode*>(connection.node));
        }
        return next;
    }

    // Declared ahead of episodes_, so the catalogue and the assets are still alive when what was
    // read from them is destroyed.
    DramaObjectArrayData catalogue_;
    engine::AssetCatalogue assets_;
    std::vector<EpisodeInfo> episodes_;

private:
    std::filesystem::path previousRoot_;
};

// ---- tests ----------------------------------------------------------------------------------------------

TEST_F(BundledEpisodes, EveryEpisodeHasTheGraphsGroupsAndTimelinesTheRootCanServe) {
    for (const EpisodeInfo& episode : episodes_) {
        SCOPED_TRACE(episode.Label());
        EXPECT_EQ(episode.json.value("name", ""), episode.node->sceneData.episode);
        ASSERT_NE(episode.content.database, nullptr) << "an episode with lines names its dialogue database";

        // The groups are the graph's, in its order: the first is the one a branch end plays.
        std::vector<std::string> groups;
        // Directors that lines start are left out. The vectors are compared element by element, so
        // a missing, extra or reordered group fails.
        for (const DirectorInfo& director : episode.content.directors) {
            if (director.isGroup) groups.push_back(director.name);
        }
        EXPECT_EQ(groups, episode.node->sceneData.timelinePrefabs);

        // Everything under the root is found by name: no two objects share one.
        std::set<std::string> names;
        // The set is shared by all five kinds of object, so an actor and a camera of the same name
        // clash just as two actors do.
        auto unique = [&](const std::string& name) { EXPECT_TRUE(names.insert(name).second) << "\"" << name << "\" twice"; };
        for (const std::string& actor : episode.content.actors) unique(actor);
        for (const std::string& camera : CameraNames(episode)) unique(camera);
        for (const EpisodeRenderCameraContent& camera : episode.content.renderCameras) unique(camera.name);
        for (const SwitchInfo& holder : episode.content.switches) unique(holder.name);
        for (const DirectorInfo& director : episode.content.directors) unique(director.name);

        for (const DirectorInfo& director : episode.content.directors) {
            SCOPED_TRACE(director.timeline);
            EXPECT_GT(director.asset->duration, 0);
            for (const engine::TimelineSignal& signal : director.asset->signals) {
                EXPECT_EQ(kRootMethods.count(signal.method), 1u) << "the root has no method \"" << signal.method << "\"";
            }
            for (const engine::TimelineTrack& track : director.asset->tracks) {
                if (track.kind != engine::TrackKind::Camera) continue;
                for (const engine::TimelineClip& clip : track.clips) {
                    const std::string camera = clip.settings.value("camera", "");
                    const std::vector<std::string> cameras = CameraNames(episode);
                    // A clip without a "camera" setting yields an empty name, which no camera is
                    // expected to have, so a forgotten setting fails here along with a misspelt
                    // one.
                    EXPECT_EQ(std::count(cameras.begin(), cameras.end(), camera), 1) << camera;
                }
            }
        }
    }
}

TEST_F(BundledEpisodes, ConversationsAndSequencesNameWhatTheirEpisodeHas) {
    // Collected per drama and not per episode, because a conversation that one episode leaves out
    // may be played by another. The check at the end therefore has to wait until all episodes are
    // read.
    std::map<std::string, std::set<int>> played;  // drama -> conversation ids some episode reaches
    for (const EpisodeInfo& episode : episodes_) {
        SCOPED_TRACE(episode.Label());
        ASSERT_NE(episode.content.database, nullptr);
        const engine::DialogueDatabase& db = *episode.content.database;

        for (const DirectorInfo& director : episode.content.directors) {
            for (const engine::ConversationClip& clip : ConversationClips(*director.asset)) {
                const engine::Conversation* conversation = db.FindConversation(clip.conversation);
                ASSERT_NE(conversation, nullptr) << director.timeline << ": no conversation \"" << clip.conversation << "\"";
                // Looked up in the conversation itself, so a jump to an entry of another
                // conversation fails even though ReachableEntries would follow links there.
                EXPECT_NE(conversation->FindEntry(StartEntryOf(clip)), nullptr)
                    << clip.conversation << " has no entry " << StartEntryOf(clip);
            }
        }

        std::set<std::string> started;
        for (const EntryKey& key : ReachableEntries(episode)) {
            played[episode.drama].insert(key.first);
            const engine::DialogueEntry& entry = *db.FindEntry({key.first, key.second});
            const std::string where = db.FindConversation(key.first)->title + " / entry " + std::to_string(key.second);
            std::vector<engine::SequenceCommand> commands;
            std::string error;
            // The parser is called even for an empty sequence, which has to count as valid.
            ASSERT_TRUE(engine::SequenceParser::Parse(entry.sequence, commands, error)) << where << ": " << error;
            for (const engine::SequenceCommand& command : commands) {
                const auto& args = command.arguments;
                EXPECT_EQ(kCommands.count(command.name), 1u) << where << ": unknown command " << command.name;
                if (command.name == "PlayDirector" || command.name == "PauseDirector" || command.name == "ResumeDirector") {
                    // The count is asserted before args[0] is read; the same order holds for the
                    // other commands that take arguments.
                    ASSERT_EQ(args.size(), 1u) << where;
                    EXPECT_NE(episode.content.FindDirector(args[0]), nullptr) << where << ": no director \"" << args[0] << "\"";
                    // Pausing or resuming does not count as starting, so a director that lines
                    // merely pause is still reported below as unreachable.
                    if (command.name == "PlayDirector") started.insert(args[0]);
                } else if (command.name == "SetTimelineActor") {
                    ASSERT_EQ(args.size(), 2u) << where;
                    const SwitchInfo* holder = episode.content.FindSwitch(args[0]);
                    ASSERT_NE(holder, nullptr) << where << ": no actor switch \"" << args[0] << "\"";
                    EXPECT_TRUE(holder->Binds(args[1])) << where << ": " << args[0] << " has no actor " << args[1];
                } else if (command.name == "SetActive") {
                    // The object's name comes first and further arguments are allowed, hence at
                    // least one and not exactly one.
                    ASSERT_GE(args.size(), 1u) << where;
                    EXPECT_TRUE(HasObject(episode, args[0])) << where << ": no object \"" << args[0] << "\"";
                } else if (command.name == "Delay") {
                    EXPECT_EQ(args.size(), 1u) << where;
                } else if (command.name == "Continue") {
                    EXPECT_TRUE(args.empty()) << where;
                }
            }
        }

        // A further director that no line starts is a branch nobody can reach.
        for (const DirectorInfo& director : episode.content.directors) {
            // Groups are exempt: they are played by the episode itself or asked for by the end of
            // an earlier one, which the path test checks.
            if (!director.isGroup) {
                EXPECT_EQ(started.count(director.name), 1u) << "nothing starts " << director.name;
            }
        }

        // A switch rebinds an animation track of directors of this episode to its actors.
        for (const SwitchInfo& holder : episode.content.switches) {
            SCOPED_TRACE(holder.name);
            EXPECT_FALSE(holder.actors.empty());
            for (const auto& [actorName, animator] : holder.actors) {
                // The second half of each pair names one of the episode's actors; the first is the
                // name a line passes to SetTimelineActor.
                EXPECT_EQ(std::count(episode.content.actors.begin(), episode.content.actors.end(), animator), 1) << animator;
            }
            EXPECT_FALSE(holder.timelines.empty());
            for (const std::string& name : holder.timelines) {
                const DirectorInfo* director = episode.content.FindDirector(name);
                ASSERT_NE(director, nullptr) << "no director \"" << name << "\"";
                const std::size_t track = director->asset->FindTrack(holder.trackName);
                // FindTrack gives an index, and one that is not below the track count means no
                // such track. The assertion has to come before the index is used.
                ASSERT_LT(track, director->asset->tracks.size()) << name << " has no track " << holder.trackName;
                EXPECT_EQ(director->asset->tracks[track].kind, engine::TrackKind::Animation);
            }
        }
    }

    // Every conversation of a drama's lines belongs to one of its episodes.
    for (const EpisodeInfo& episode : episodes_) {
        for (const engine::Conversation& conversation : episode.content.database->Conversations()) {
            // A drama with no entry in the map gets an empty set from operator[], so its
            // conversations are all reported as unplayed.
            EXPECT_EQ(played[episode.drama].count(conversation.id), 1u)
                << episode.drama << ": no episode plays \"" << conversation.title << "\"";
        }
    }
}

TEST_F(BundledEpisodes, EveryPathEndsTheEpisodeOnceAfterItsLastLineTowardsTheGraph) {
    // Keyed by the episode that is to follow. It is filled while all episodes are walked and read
    // in the second loop, so the order of the episodes does not matter.
    std::map<const SceneDataNode*, std::set<std::string>> groupsAskedFor;  // by a previous end's text
    for (const EpisodeInfo& episode : episodes_) {
        SCOPED_TRACE(episode.Label());
        const std::vector<const SceneDataNode*> next = NextEpisodes(episode);

        // An end signal is the last thing its timeline does: after every clip, so after the last line.
        for (const DirectorInfo& director : episode.content.directors) {
            // The latest clip end or signal time of the timeline. With clips ending at 12.5, an
            // end signal at 12.5 passes and one at 12.0 fails. The exact comparison below holds
            // because the largest value is copied and not calculated from the signal's time.
            double last = 0;
            for (const engine::TimelineTrack& track : director.asset->tracks) {
                for (const engine::TimelineClip& clip : track.clips) last = std::max(last, clip.end());
            }
            for (const engine::TimelineSignal& signal : director.asset->signals) last = std::max(last, signal.time);
            for (const engine::TimelineSignal& signal : director.asset->signals) {
                if (kEndMethods.count(signal.method) == 0) continue;
                EXPECT_EQ(signal.time, last) << director.timeline << ": " << signal.method << " before the end";
            }
        }

        std::set<int> branchesReached;
        // One walker serves all groups of the episode. Its stacks are empty again after each
        // group, while its faults add up for the report below.
        PathWalker walker(episode);
        for (const DirectorInfo& group : episode.content.directors) {
            // Only groups are starting points; the other directors are reached through the lines
            // that start them, so their ends are counted within those paths.
            if (!group.isGroup) continue;
            SCOPED_TRACE("group " + group.name);
            for (const Outcome& outcome : walker.OfDirector(group)) {
                std::string ends;
                for (const End& end : outcome) ends += " " + end.Describe();
                // Size 0 is a path on which no end signal fires. Size 2 stands for two or more,
                // because Combine cuts longer outcomes.
                if (outcome.size() != 1) {
                    ADD_FAILURE() << "a path ends the episode " << outcome.size() << " times:" << ends;
                    continue;
                }
                const End& end = outcome.front();
                const int branch = end.method == "LoadingNextEpisode" ? 0 : end.branch;
                // Noted before the checks that may skip the rest, so that a branch without a
                // target still counts as reached.
                branchesReached.insert(branch);
                if (next.empty()) continue;  // the drama's last episode: the end screen leads home
                const auto target = std::find_if(next.begin(), next.end(), [&](const SceneDataNode* node) {
                    // An end with branch 2 looks for the following episode whose plotBranch is 2;
                    // a LoadingNextEpisode looks for plotBranch 0.
                    return static_cast<int>(node->sceneData.plotBranch) == branch;
                });
                if (target == next.end()) {
                    ADD_FAILURE() << end.Describe() << " leads to no episode";
                    continue;
                }
                if (end.method == "LoadingNextEpisode") {
                    const auto& prefabs = (*target)->sceneData.timelinePrefabs;
                    EXPECT_EQ(std::count(prefabs.begin(), prefabs.end(), end.text), 1)
                        << end.Describe() << ": " << (*target)->sceneData.episode << " has no group " << end.text;
                    // Recorded for LoadingNextEpisode alone, since a branch end names no group and
                    // plays the first one.
                    groupsAskedFor[*target].insert(end.text);
                }
            }
        }
        for (const std::string& fault : walker.faults) ADD_FAILURE() << fault;

        // Each following episode is reachable by some choice.
        for (const SceneDataNode* target : next) {
            // The counterpart of the search above: there each end needs an episode, here each
            // episode needs an end.
            EXPECT_EQ(branchesReached.count(static_cast<int>(target->sceneData.plotBranch)), 1u)
                << "no path leads to " << target->sceneData.episode;
        }
    }

    // A group other than the first plays only when a previous end asks for it by name.
    for (const EpisodeInfo& episode : episodes_) {
        const auto& groups = episode.node->sceneData.timelinePrefabs;
        // Starts at 1 because the first group needs no one to ask for it. With groups A and B,
        // some earlier end has to carry the text B.
        for (std::size_t i = 1; i < groups.size(); ++i) {
            EXPECT_EQ(groupsAskedFor[episode.node].count(groups[i]), 1u)
                << episode.Label() << ": no end leads to its group " << groups[i];
        }
    }
}

TEST_F(BundledEpisodes, EveryLineHasATextAndEveryMenuAChoiceThatShowsWhileVideosAreHidden) {
    std::set<const engine::DialogueDatabase*> checked;
    for (const EpisodeInfo& episode : episodes_) {
        const engine::DialogueDatabase& db = *episode.content.database;
        // Databases are told apart by address. Episodes that share one have its lines checked
        // once, which also keeps a fault from being reported for each of them.
        if (!checked.insert(&db).second) continue;
        for (const engine::Conversation& conversation : db.Conversations()) {
            for (const engine::DialogueEntry& entry : conversation.Entries()) {
                const std::string where = db.Name() + " / " + conversation.title + " / entry " + std::to_string(entry.id);
                // The start entry and group entries are not spoken, so they may be without text.
                if (entry.id != engine::Conversation::kStartEntryId && !entry.isGroup) {
                    EXPECT_FALSE(entry.text.defaultText.empty()) << where;
                }
                for (const engine::Field& field : entry.fields) {
                    if (field.title == "Gem") {
                        // Uses the same parser as IsVideoChoice. A price that fails here would not
                        // decide there either, and an RV field after it would turn the choice into
                        // a video choice.
                        EXPECT_TRUE(ParsesAsPositiveInt(field.value)) << where << ": Gem \"" << field.value << "\"";
                    }
                    if (field.title == "Favorability") {
                        // Stays null both when the value is not a whole number and when no actor
                        // has that id, so the one assertion below covers both cases.
                        const engine::Actor* actor = nullptr;
                        int id = 0;
                        const auto [end, error] = std::from_chars(field.value.data(), field.value.data() + field.value.size(), id);
                        if (error == std::errc() && end == field.value.data() + field.value.size()) actor = db.FindActor(id);
                        ASSERT_NE(actor, nullptr) << where << ": Favorability \"" << field.value << "\"";
                        EXPECT_FALSE(actor->isPlayer) << where << ": the player cannot gain favour";
                    }
                }
                std::size_t responses = 0;
                std::size_t shownWithoutVideos = 0;
                for (const engine::Link& link : entry.links) {
                    const engine::DialogueEntry* target = db.FindEntry(link);
                    const engine::Actor* speaker = target ? db.FindActor(target->actorId) : nullptr;
                    // A response is a linked line spoken by the player. A link to a line of
                    // another speaker, or to one without a known speaker, is no menu item.
                    if (speaker == nullptr || !speaker->isPlayer) continue;
                    ++responses;
                    if (!IsVideoChoice(*target)) ++shownWithoutVideos;
                }
                if (responses > 0) {
                    // Three responses of which two are video choices leave one and pass; a single
                    // response that is a video choice fails. Lines without responses are not menus
                    // and are skipped.
                    EXPECT_GE(shownWithoutVideos, 1u) << where << ": a menu of video choices only";
                }
            }
        }
    }
}

// A banner that shows text names a term with a text in every language; one that only hides (Out) or
// shows without text needs none. A banner an In clip leaves up is taken down by a later Out clip.
TEST_F(BundledEpisodes, PlotPromptsNameTermsWithATextInEveryLanguageAndComeDownAgain) {
    const engine::ResourceFile file(kContent, engine::Resources::FileOf("Localization/Terms"));
    const engine::TermDatabase terms = engine::TermDatabase::FromResource(file.ReadJson(file.Name()), file);
    // Guards against a pass with nothing checked, should no timeline hold a prompt track.
    std::size_t prompts = 0;
    for (const EpisodeInfo& episode : episodes_) {
        for (const DirectorInfo& director : episode.content.directors) {
            for (const engine::TimelineTrack& track : director.asset->tracks) {
                // Compared by kind name, while the conversation and camera tracks above are told
                // apart by the engine's enum.
                if (track.kindName != "PlotPromptTrack") continue;
                bool up = false;  // an In clip's banner is still up
                std::vector<const engine::TimelineClip*> clips;
                // Pointers are collected so that the clips can be put in time order without
                // touching the shared asset. The up flag is right only if the clips are visited by
                // start time.
                for (const engine::TimelineClip& clip : track.clips) clips.push_back(&clip);
                std::sort(clips.begin(), clips.end(), [](auto* a, auto* b) { return a->start < b->start; });
                for (const engine::TimelineClip* clip : clips) {
                    const std::string term = clip->settings.value("term", "");
                    // State 1 is an Out clip and state 2 an In clip; any other value, including
                    // the default 0, shows a banner that goes with its clip. The states 2, 1, 0
                    // pass, 2 followed by 0 fails because the banner is still up, and a lone 2
                    // fails after the loop.
                    const int state = clip->settings.value("plotPromptState", 0);
                    const bool hideText = clip->settings.value("isHideText", false);
                    SCOPED_TRACE(director.timeline + ": " + term);
                    ++prompts;
                    if (state == 1) {
                        EXPECT_TRUE(up) << "an Out clip with no banner up";
                        up = false;
                    } else {
                        EXPECT_FALSE(up) << "a banner shows over one still up";
                        up = state == 2;
                    }
                    if (state == 1 || hideText) {
                        EXPECT_TRUE(term.empty()) << "a term nobody reads";
                        continue;
                    }
                    // Asserted first so that a misspelt term is reported once and not as an empty
                    // text in each language.
                    ASSERT_TRUE(terms.HasTerm(term));
                    for (std::size_t language = 0; language < terms.Languages().size(); ++language) {
                        EXPECT_FALSE(terms.Text(term, language).empty()) << terms.Languages()[language].name;
                    }
                }
                EXPECT_FALSE(up) << director.timeline << ": an In clip's banner stays up to the end";
            }
        }
    }
    EXPECT_GT(prompts, 0u);
}

// What the episode template offers its timelines is used somewhere in the story, and used safely: the
// timeline limit (which keeps the game's resume from restarting paused directors) is lifted again a
// moment later in the same timeline, and a timeline that moves the lines to another dialogue UI hands
// them back to the subtitle UI before it ends.
TEST_F(BundledEpisodes, TheStoryUsesWhatTheEpisodeTemplatesOffer) {
    // Totals over all episodes: the checks at the end need each feature at least once in the whole
    // story, not once per episode.
    std::size_t renderCameras = 0, overlays = 0, hyaline = 0, promptIn = 0, promptOut = 0, hiddenText = 0, limits = 0;
    for (const EpisodeInfo& episode : episodes_) {
        SCOPED_TRACE(episode.Label());
        const EpisodeContent& content = episode.content;
        if (!content.renderCameras.empty()) EXPECT_TRUE(content.renderTexture.has_value());
        renderCameras += content.renderCameras.size();
        for (const EpisodeRenderCameraContent& camera : content.renderCameras) overlays += camera.overlays.size();

        for (const DirectorInfo& director : content.directors) {
            SCOPED_TRACE(director.timeline);
            const engine::TimelineAsset& asset = *director.asset;
            std::string lastUi;
            std::optional<double> limitSince;
            for (const engine::TimelineSignal& signal : asset.signals) {
                // Overwritten by each later signal, so the list's order is taken as the order in
                // time and the last UI signal wins.
                if (kUiMethods.count(signal.method) == 1) lastUi = signal.method;
                hyaline += signal.method == "ShowChatHyalineUI" ? 1 : 0;
                if (signal.method != "SetLimitPlayingTimeline") continue;
                // Only the text "false" lifts the limit. An argument of another kind, or any other
                // text, counts as setting it.
                const bool lifts = signal.argument.kind == engine::SignalArgumentKind::Text && signal.argument.text == "false";
                if (!lifts) {
                    ++limits;
                    // Setting the limit again before it is lifted restarts the measured span. A
                    // lift without a limit in force is passed over.
                    limitSince = signal.time;
                } else if (limitSince) {
                    // Set at 3.0 and lifted at 3.5 still passes, as the bound is inclusive; lifted
                    // at 3.75 it fails.
                    EXPECT_LE(signal.time - *limitSince, 0.5) << "a limit held long enough to keep a paused scene paused";
                    // The director holds at a conversation clip's end until the lines are done: a limit
                    // across it would last as long as the player reads.
                    for (const engine::TimelineTrack& track : asset.tracks) {
                        if (track.kindName != "conversation") continue;
                        for (const engine::TimelineClip& clip : track.clips) {
                            const double end = clip.start + clip.duration;
                            // Both ends of the span count as across: with a limit from 3.0 to 3.4,
                            // a clip ending at 3.0, 3.2 or 3.4 fails and one ending at 3.5 passes.
                            EXPECT_FALSE(*limitSince <= end && end <= signal.time)
                                << "a limit held across the end of the conversation clip at " << end;
                        }
                    }
                    limitSince.reset();
                }
            }
            EXPECT_FALSE(limitSince.has_value()) << "a limit never lifted";
            // Empty means that the timeline did not switch the UI at all, which is allowed.
            EXPECT_TRUE(lastUi.empty() || lastUi == "ShowDialogueUI") << "ends with the lines in " << lastUi;
            for (const engine::TimelineTrack& track : asset.tracks) {
                if (track.kindName != "PlotPromptTrack") continue;
                for (const engine::TimelineClip& clip : track.clips) {
                    const int state = clip.settings.value("plotPromptState", 0);
                    promptIn += state == 2 ? 1 : 0;
                    promptOut += state == 1 ? 1 : 0;
                    hiddenText += clip.settings.value("isHideText", false) ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(renderCameras, 0u) << "a render camera";
    EXPECT_GT(overlays, 0u) << "a virtual camera showing a render camera's picture";
    EXPECT_GT(hyaline, 0u) << "the transparent chat UI";
    EXPECT_GT(promptIn, 0u) << "a plot prompt In clip";
    EXPECT_GT(promptOut, 0u) << "a plot prompt Out clip";
    EXPECT_GT(hiddenText, 0u) << "a plot prompt without text";
    EXPECT_GT(limits, 0u) << "the timeline limit";
}

TEST_F(BundledEpisodes, TheFirstTessaronEpisodesReadInFrench) {
    for (const std::string name : {"Ep01", "Ep02"}) {
        const EpisodeInfo* episode = FindEpisode("Tessaron", name);
        ASSERT_NE(episode, nullptr) << name;
        const std::set<EntryKey> reachable = ReachableEntries(*episode);
        // An episode whose lines cannot be reached would otherwise pass with nothing read.
        EXPECT_FALSE(reachable.empty()) << name;
        for (const EntryKey& key : reachable) {
            const engine::DialogueEntry& entry = *episode->content.database->FindEntry({key.first, key.second});
            if (entry.id == engine::Conversation::kStartEntryId || entry.isGroup) continue;
            const std::string where = episode->content.database->FindConversation(key.first)->title + " / entry " +
                                      std::to_string(entry.id);
            EXPECT_TRUE(HasTranslation(entry.text, "fr")) << where;
            // The menu text is optional, so a translation is asked for only where the default
            // language has one.
            if (!entry.menuText.defaultText.empty()) {
                EXPECT_TRUE(HasTranslation(entry.menuText, "fr")) << where;
            }
        }
    }
}

// Tessaron Ep02 opens on the evening meeting at Leo's desk with coffee: whatever the player answers at
// the Ep01 board meeting, that meeting is arranged before it ends.
TEST_F(BundledEpisodes, EveryTessaronEp01PathArrangesTheMeetingEp02OpensWith) {
    const EpisodeInfo* ep01 = FindEpisode("Tessaron", "Ep01");
    ASSERT_NE(ep01, nullptr);
    const engine::DialogueDatabase& db = *ep01->content.database;
    const engine::Conversation* board = db.FindConversation("Tessaron Ep01 Board");
    ASSERT_NE(board, nullptr);
    // The arrangement is recognised by these two phrases together in one line's default text,
    // matched with their exact case. Rewording that line in the content means changing them here
    // as well.
    const auto arranges = [](const engine::DialogueEntry& entry) {
        return entry.text.defaultText.find("seven o'clock") != std::string::npos &&
               entry.text.defaultText.find("coffee") != std::string::npos;
    };
    // Depth first over the board meeting's lines, counting the paths that end without the arrangement.
    std::size_t paths = 0, missing = 0;
    // Each item is a line and whether the meeting was already arranged on the way to it. No set of
    // visited lines is kept, because a line where choices meet has to be counted once for each
    // path. This needs lines that do not loop, which the path test checks.
    std::vector<std::pair<int, bool>> pending = {{engine::Conversation::kStartEntryId, false}};
    while (!pending.empty()) {
        const auto [id, arranged] = pending.back();
        pending.pop_back();
        const engine::DialogueEntry* entry = board->FindEntry(id);
        ASSERT_NE(entry, nullptr);
        // The line itself counts, so a path whose last line makes the arrangement is not missing
        // it. Once true, the flag is handed on to all the lines that follow.
        const bool now = arranged || arranges(*entry);
        if (entry->links.empty()) {
            ++paths;
            missing += now ? 0 : 1;
        }
        // The links' conversation ids are not used: the ids are looked up in the board meeting
        // itself, so its links have to stay within it.
        for (const engine::Link& link : entry->links) pending.emplace_back(link.entryId, now);
    }
    // At least two paths show that the meeting really offers a choice and that the count below
    // covers more than one answer.
    EXPECT_GE(paths, 2u);
    EXPECT_EQ(missing, 0u) << "a board-meeting path that never arranges the meeting";
}

// An instance of an episode with render cameras: each draws into the one shared texture and every overlay
// it names shows that texture.
const engine::Object* ChildNamed(const engine::Object& parent, const std::string& name) {
    // Looks at direct children only and takes the first match; null means there is none.
    for (const engine::Object* child : parent.children()) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void ExpectRenderCamerasShareTheTexture(const EpisodeInfo& episode, const engine::Object& templateRoot) {
    // The texture is looked at on a live instance and not on the template, as the game plays an
    // instance. The assertions in this helper return from the helper alone, so the caller goes on
    // with the next episode.
    engine::Object& instance = engine::Object::Instantiate(templateRoot);
    ASSERT_NE(CreateRenderTexture::RT(), nullptr);
    // The pointers are compared for identity below, so this call has to hand back the very texture
    // the cameras draw into, not another one of the same size.
    const std::shared_ptr<engine::RenderTexture> texture = CreateRenderTexture::RT()->NewRenderTexture();
    ASSERT_NE(texture, nullptr);
    for (const EpisodeRenderCameraContent& spec : episode.content.renderCameras) {
        const engine::Object* camera = ChildNamed(instance, spec.name);
        ASSERT_NE(camera, nullptr) << spec.name;
        EXPECT_EQ(camera->GetComponent<engine::Camera>()->targetTexture, texture) << spec.name;
        for (const std::string& overlay : spec.overlays) {
            const engine::Object* virtualCamera = ChildNamed(instance, overlay);
            ASSERT_NE(virtualCamera, nullptr) << overlay;
            const auto* storyboard = virtualCamera->GetComponent<engine::CameraStoryboard>();
            ASSERT_NE(storyboard, nullptr) << overlay;
            EXPECT_EQ(storyboard->image, texture) << overlay;
            EXPECT_TRUE(storyboard->showImage) << overlay;
        }
    }
    engine::Object::Destroy(instance);
}

// The game's own builder takes every bundled episode file.
TEST_F(BundledEpisodes, EveryEpisodeFileBuildsItsTemplate) {
    // Needed in this test alone, because it builds real objects where the others just read
    // content. It is declared outside the loop so that it outlives the templates built there.
    engine::Runtime runtime;
    for (const EpisodeInfo& episode : episodes_) {
        SCOPED_TRACE(episode.Label());
        const engine::ResourceFile file(kContent, episode.file);
        try {
            // The builder reports a faulty file by throwing. The catch below turns that into a
            // failure for this episode and lets the loop go on, so one run shows all the faulty
            // files.
            engine::Object& root = BuildEpisodeTemplate(episode.json, file);
            EXPECT_EQ(root.name(), episode.node->sceneData.episode);
            const auto* controller = root.GetComponent<EpisodeController>();
            ASSERT_NE(controller, nullptr);
            // The number of groups is compared here; their names and order are compared in the
            // first test.
            EXPECT_EQ(controller->episodeGroups.size(), episode.node->sceneData.timelinePrefabs.size());
            EXPECT_NE(controller->dialogueDatabase, nullptr);
            if (!episode.content.renderCameras.empty()) ExpectRenderCamerasShareTheTexture(episode, root);
        } catch (const std::exception& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

}  // namespace
}  // namespace orvo
