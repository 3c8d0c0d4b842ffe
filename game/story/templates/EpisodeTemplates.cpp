/*
 * Turns an episode's JSON into a template tree, and a scene file into a single named object. The
 * episode builder first reads the whole file into an EpisodeContent, then creates the actors,
 * cameras and directors and notes them in maps by name. Later steps link objects through these
 * maps, so the order of the loops matters: render cameras need the virtual cameras, track binding
 * needs the actors, and the switches need both directors and actors. Both builders are handed to
 * the asset catalogue under the kind that selects them.
 */
#include "game/story/templates/EpisodeTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/camera/CameraStoryboard.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/AudioSourceComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/story/AllTimelineController.h"
#include "game/story/EpisodeContent.h"
#include "game/story/EpisodeController.h"
#include "game/story/render/CreateRenderTexture.h"
#include "game/story/render/RenderTextureCamera.h"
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

// ---- building -------------------------------------------------------------------------------------------

void BindTracks(engine::PlayableDirector& director, engine::Object& root,
                const std::map<std::string, engine::Object*, std::less<>>& actors) {
    // The tracks are read from the director itself, so its asset has to be set before this call;
    // without one there is nothing to bind.
    const engine::TimelineAsset* asset = director.asset();
    if (asset == nullptr) return;
    // Bindings are stored by track index, so they hold for this asset with its tracks in this
    // order.
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        const engine::TimelineTrack& track = asset->tracks[i];
        // Signal tracks go to the root whatever their name, because the root carries the
        // SignalReceiver.
        if (track.kind == engine::TrackKind::Signal) {
            director.SetBinding(i, engine::Handle<engine::HandleTarget>(&root));
        } else if (const auto actor = actors.find(track.name); actor != actors.end()) {
            // Other tracks are matched to actors by name. A track whose name fits no actor is left
            // unbound and raises no error.
            engine::HandleTarget* target = actor->second;
            // An animator track needs the component, not the object that holds it. The lookup
            // finds one because BuildEpisodeTemplate gives an Animator to the actors it puts in
            // the map.
            if (engine::TrackTargetOf(track) == engine::TrackTarget::Animator) {
                target = actor->second->GetComponent<engine::Animator>();
            }
            director.SetBinding(i, engine::Handle<engine::HandleTarget>(target));
        }
    }
}

}  // namespace

// The later at() lookups throw on an unknown name, which would happen with the tree half built.
// References between parts of the content therefore have to be checked while it is read.
engine::Object& BuildEpisodeTemplate(const Json& content, const engine::ResourceFile& file) {
    // Everything is read and checked before anything is built, so a fault leaves no half-made template.
    const EpisodeContent spec = ReadEpisodeContent(content, file);

    engine::Object& root = engine::Object::CreateTemplate(spec.name);
    root.AddComponent<engine::SignalReceiver>();
    // An episode without music gets no audio source at all, so code that looks for one on the root
    // must expect null.
    if (!spec.music.empty()) {
        auto& music = root.AddComponent<engine::AudioSourceComponent>();
        music.source().SetClip(spec.music);
        music.source().SetVolume(spec.musicVolume);
    }
    // The reference is kept because the controller is completed further down, when the director
    // loop fills its episodeGroups.
    auto& controller = root.AddComponent<EpisodeController>();
    controller.isJumpAD = spec.isJumpAD;
    controller.star = spec.star;
    controller.cash = spec.cash;
    controller.audioFabeTime = spec.audioFabeTime;
    controller.dialogueDatabase = spec.database;
    root.AddComponent<AllTimelineController>();

    // Used twice below: to bind timeline tracks to actors and to find the animators the switches
    // name.
    std::map<std::string, engine::Object*, std::less<>> actors;
    for (const std::string& name : spec.actors) {
        engine::Object& actor = engine::Object::Create(name, &root);
        actor.AddComponent<engine::Animator>();
        actors[name] = &actor;
    }
    if (spec.renderTexture) {
        // On the root, so that it is created before the render cameras under it hand its texture out.
        const EpisodeRenderTextureContent& model = *spec.renderTexture;
        // Depth, format, anti-aliasing and filter come from the content, but the 256 by 256 size
        // is fixed here. The component takes over the shared pointer.
        auto texture = std::make_shared<engine::RenderTexture>(256, 256, model.depth, model.format);
        texture->antiAliasing = model.antiAliasing;
        texture->filterMode = model.filterMode;
        root.AddComponent<CreateRenderTexture>().originalRenderTexture = std::move(texture);
    }
    std::map<std::string, engine::Object*, std::less<>> cameras;
    for (const EpisodeCameraContent& camera : spec.cameras) {
        engine::Object& object = engine::Object::Create(camera.name, &root);
        object.AddComponent<engine::VirtualCamera>().SetPriority(camera.priority);
        cameras[camera.name] = &object;
    }
    for (const EpisodeRenderCameraContent& spec_ : spec.renderCameras) {
        engine::Object& object = engine::Object::Create(spec_.name, &root);
        object.AddComponent<engine::Camera>();
        auto& renderCamera = object.AddComponent<RenderTextureCamera>();
        for (const std::string& overlay : spec_.overlays) {
            // Overlays name virtual cameras, so the loop above must have run first.
            engine::Object& virtualCamera = *cameras.at(overlay);
            // A virtual camera gets one storyboard at most. If two render cameras list the same
            // overlay, the first adds the storyboard and the second finds it, and both then refer
            // to that one component.
            auto* storyboard = virtualCamera.GetComponent<engine::CameraStoryboard>();
            if (storyboard == nullptr) {
                // Nothing to lay over the picture until the render camera hands its texture over.
                storyboard = &virtualCamera.AddComponent<engine::CameraStoryboard>();
                storyboard->showImage = false;
            }
            renderCamera.cinemachineStoryboards.emplace_back(storyboard);
        }
    }

    std::map<std::string, engine::PlayableDirector*, std::less<>> directors;
    for (const EpisodeDirectorContent& spec_ : spec.directors) {
        engine::Object& object = engine::Object::Create(spec_.name, &root);
        auto& director = object.AddComponent<engine::PlayableDirector>();
        // A director with an asset gets its tracks bound here, and the content's duration is not
        // applied to it. One without an asset has no tracks and only a length: a duration of 20
        // gives a timeline of 20 seconds.
        if (spec_.asset) {
            director.SetAsset(spec_.asset);
            BindTracks(director, root, actors);
        } else {
            director.duration = spec_.duration;
        }
        // Groups are appended in the order of the content's list. A director that is not a group
        // stays out of this list but still enters the map, so a switch can name it.
        if (spec_.isGroup) controller.episodeGroups.emplace_back(&director);
        directors[spec_.name] = &director;
    }

    // Runs last because a switch points at directors and animators that must already exist.
    for (const EpisodeSwitchContent& sw : spec.switches) {
        auto& component = engine::Object::Create(sw.name, &root).AddComponent<SetTimelineActor>();
        component.trackName = sw.trackName;
        for (const std::string& timeline : sw.timelines) component.timelines.emplace_back(directors.at(timeline));
        // The first text is the name the switch knows the actor by, the second the actor object
        // that supplies the animator. The two may differ.
        for (const auto& [actorName, animator] : sw.actors) {
            component.timelineActors.push_back({actorName, actors.at(animator)->GetComponent<engine::Animator>()});
        }
    }
    return root;
}

std::string ReadSceneAssetName(const Json& content, const engine::ResourceFile& file) {
    // Fail has to leave the function, since the code after each check relies on what was checked:
    // find needs an object, and the return reads through the iterator.
    if (!content.is_object()) file.Fail("the file must hold a JSON object");
    const auto it = content.find("name");
    // The name is taken exactly as written, so a single space passes while an empty text does not.
    if (it == content.end() || !it->is_string() || it->get<std::string>().empty()) {
        file.Fail("\"name\" must be a non-empty text");
    }
    return it->get<std::string>();
}

// The name is checked before CreateTemplate runs, so a faulty file creates no object.
engine::Object& BuildSceneAssetTemplate(const Json& content, const engine::ResourceFile& file) {
    return engine::Object::CreateTemplate(ReadSceneAssetName(content, file));
}

void RegisterEpisodeBuilders(engine::AssetCatalogue& catalogue) {
    // These texts are the kinds written in the manifest, so changing one here means changing the
    // manifest entries that use it.
    catalogue.RegisterBuilder("episode", BuildEpisodeTemplate);
    catalogue.RegisterBuilder("scene", BuildSceneAssetTemplate);
}

}  // namespace orvo
