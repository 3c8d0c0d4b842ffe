// Bytes as the closet stage's content file (dressup/closet.json), read as the main scene's registration
// reads it: the timeline files it names are looked up in the content folder set with Resources::SetRoot
// (the bundled content when the fuzzer runs from the source tree), so a text can name the bundled
// timelines, other bundled files, folders, or paths that leave the folder. A text either reads or is
// refused with engine::ContentError; anything else is a fault. What reads must keep the promises of
// ClosetStageContent.h; the closet stage is then built from it, as the main-scene template does, and its
// directors play what was read for a few frames.
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Transform.h"
#include "game/dressup/ClosetStageContent.h"
#include "game/dressup/ClothChangingScene.h"
#include "game/dressup/templates/ClosetStageTemplate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckPromises(const orvo::ClosetStageContent& stage) {
    for (std::size_t i = 0; i < stage.cameras.size(); ++i) {
        const auto& camera = stage.cameras[i];
        if (camera.name.empty() || camera.priority < 0 || camera.priority > 1000) std::abort();
        for (std::size_t j = 0; j < i; ++j) {
            if (stage.cameras[j].name == camera.name) std::abort();
        }
    }
    if (stage.outfitBackground.empty() || stage.haircutBackground.empty()) std::abort();
    if (stage.outfitBackground == stage.haircutBackground) std::abort();
    for (const auto& timeline : stage.timelines) {
        if (!timeline) std::abort();
    }
}

void BuildStage(const orvo::ClosetStageContent& content) {
    engine::Runtime runtime;
    engine::Object& root = engine::Object::Create("Fuzz Main Scene");
    engine::Object& rig = engine::Object::Create("Fuzz Heroine", &root);
    rig.AddComponent<engine::Transform>();
    orvo::ClothChangingScene& scene = orvo::BuildClosetStage(root, rig, content);
    // Three cameras, two backgrounds and seven directors under the stage.
    if (scene.outfitCamera.Get() == nullptr || scene.haircutCamera.Get() == nullptr ||
        scene.makeupCamera.Get() == nullptr || scene.outfitBG.Get() == nullptr || scene.haircutBG.Get() == nullptr)
        std::abort();
    for (orvo::ClothChangingScene::SelectPanelItem item :
         {orvo::ClothChangingScene::SelectPanelItem::Outfit, orvo::ClothChangingScene::SelectPanelItem::Haircut,
          orvo::ClothChangingScene::SelectPanelItem::HaircutColor, orvo::ClothChangingScene::SelectPanelItem::Makeup,
          orvo::ClothChangingScene::SelectPanelItem::Lipstick, orvo::ClothChangingScene::SelectPanelItem::ContactLenses}) {
        if (scene.ShowOffTimeline(item) == nullptr) std::abort();
    }
    if (scene.idleTimeline.Get() == nullptr || scene.object().childCount() != 3 + 2 + 7) std::abort();
    // The directors play what was read on the heroine, a few long frames; the runtime's end takes it all.
    scene.idleTimeline->Play();
    for (orvo::ClothChangingScene::DirectorHandle* showOff :
         {&scene.outfitTimeline, &scene.haircutTimeline, &scene.haircutColorTimeline, &scene.makeupTimeline,
          &scene.lipstickTimeline, &scene.contactLensesTimeline}) {
        (*showOff)->Play();
    }
    for (int frame = 0; frame < 4; ++frame) runtime.Tick(0.5f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ready = [] {
        engine::Resources::SetRoot("content");  // scripts/fuzz runs from the source tree
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(engine::Resources::Root(), "dressup/closet.json");
    try {
        const orvo::ClosetStageContent stage =
            orvo::ClosetStageContent::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        CheckPromises(stage);
        BuildStage(stage);
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault: the wanted outcome for a bad file.
    }
    return 0;
}
