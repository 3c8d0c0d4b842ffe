/*
 * Assembles the closet stage under a parent object: one scene component receives three cameras,
 * two backgrounds, seven directors and the heroine's own components. The content supplies cameras
 * and timelines by position, so their order decides which role each one plays. The directors
 * animate the heroine through a single Animator, which is found on the rig or added before the
 * first director is made. The rig must already carry its Transform and ClothChangingController,
 * since these are only looked up.
 */
#include "game/dressup/templates/ClosetStageTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/render/Transform.h"
#include "game/dressup/ClothChangingController.h"
#include "game/story/AllTimelineController.h"

namespace orvo {
namespace {

engine::VirtualCamera& Camera(engine::Object& stage, const ClosetStageContent::CameraEntry& entry) {
    engine::Object& object = engine::Object::Create(entry.name, &stage);
    object.AddComponent<engine::Transform>();
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.SetPriority(entry.priority);
    return camera;
}

engine::PlayableDirector& Director(engine::Object& stage, const std::shared_ptr<const engine::TimelineAsset>& asset,
                                   engine::Animator& heroine, engine::WrapMode wrap) {
    // The asset is dereferenced at once, so a null timeline in the content is not allowed.
    engine::Object& object = engine::Object::Create(asset->name, &stage);
    auto& director = object.AddComponent<engine::PlayableDirector>();
    director.SetAsset(asset);
    director.wrapMode = wrap;
    // The heroine's animation tracks play on her; camera tracks get the brain when the stage starts.
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        if (engine::TrackTargetOf(asset->tracks[i]) == engine::TrackTarget::Animator) {
            // Bindings are keyed by the track's index in the asset, so skipped tracks still count.
            director.SetBinding(i, engine::Handle<engine::HandleTarget>(&heroine));
        }
    }
    return director;
}

}  // namespace

ClothChangingScene& BuildClosetStage(engine::Object& parent, engine::Object& rig, const ClosetStageContent& content) {
    engine::Object& stage = engine::Object::Create("Closet", &parent);
    auto& scene = stage.AddComponent<ClothChangingScene>();
    stage.AddComponent<AllTimelineController>();
    scene.outfitCamera = &Camera(stage, content.cameras[0]);
    scene.haircutCamera = &Camera(stage, content.cameras[1]);
    scene.makeupCamera = &Camera(stage, content.cameras[2]);
    scene.outfitBG = &engine::Object::Create(content.outfitBackground, &stage);
    engine::Object& haircutBG = engine::Object::Create(content.haircutBackground, &stage);
    // The haircut background starts hidden, which leaves the outfit one as the first to show.
    haircutBG.SetActive(false);
    scene.haircutBG = &haircutBG;

    auto* animator = rig.GetComponent<engine::Animator>();
    if (animator == nullptr) animator = &rig.AddComponent<engine::Animator>();
    scene.idleTimeline = &Director(stage, content.timelines[0], *animator, engine::WrapMode::Loop);
    ClothChangingScene::DirectorHandle* showOffs[6] = {&scene.outfitTimeline, &scene.haircutTimeline,
                                                       &scene.haircutColorTimeline, &scene.makeupTimeline,
                                                       &scene.lipstickTimeline, &scene.contactLensesTimeline};
    // Timeline 0 is the looping idle, so show-off i takes timeline i + 1: the haircut at i = 1
    // reads timelines[2]. The content therefore needs seven timelines, in the order of this array.
    for (int i = 0; i < 6; ++i) *showOffs[i] = &Director(stage, content.timelines[i + 1], *animator, engine::WrapMode::None);
    scene.roleTransform = rig.GetComponent<engine::Transform>();
    scene.changingController = rig.GetComponent<ClothChangingController>();
    return scene;
}

}  // namespace orvo
