/*
 * Builds the cat room's 3-D scene in code from the names and paths in a JSON resource. The
 * resource is checked in full before the first object is made, so a fault in it leaves no
 * half-built scene. The builder then creates the root with its behaviour graph and blackboard, the
 * cat's body with its accessories, the furniture, the cameras and the cut-scene directors, storing
 * handles to them in the cat component. Alternatives such as bowls or hats are all created up
 * front and left inactive, to be switched on later. The graph's tasks must be registered before
 * the graph is loaded.
 */
#include "game/home/templates/KeepCatTemplate.h"

#include "engine/assets/Resources.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/home/cat/CatCameraFollow.h"
#include "game/home/cat/KeepCatNodeCanvasData.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/graph/CatGraphTasks.h"

#include <memory>
#include <string>
#include <vector>

namespace orvo {

namespace {

using engine::Object;
using engine::Vec3;

// Used only when the layer named in the scene file does not exist yet.
constexpr int kCatLayerIndex = 9;

// The checked contents of the scene file. The lists hold object names, the other fields resource
// names or paths, and none of them is empty once FromResource has returned.
struct CatSceneFile {
    std::string graph;
    std::string dialogue;
    std::string catLayer;
    std::vector<std::string> bowls, nests, shelves, chokers, glasses, hats;
    std::string adopt, onceMore, yes, no, feed;

    // Turns the parsed file into a CatSceneFile when Resources::Load asks for one. It stops at the
    // first fault, and the message names the key concerned.
    static CatSceneFile FromResource(const engine::json::Json& root, const engine::ResourceFile& file) {
        // Missing, of the wrong type and empty are treated alike. The code after the check reads
        // `*found`, so it depends on Fail not returning.
        auto text = [&](const engine::json::Json& owner, const char* key) {
            const auto found = owner.find(key);
            if (found == owner.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
                file.Fail(std::string("\"") + key + "\" must be a text that is not empty");
            }
            return found->get<std::string>();
        };
        // Returns a reference into `root`, not a copy, so it is valid only as long as the document
        // is.
        auto object = [&](const engine::json::Json& owner, const char* key) -> const engine::json::Json& {
            const auto found = owner.find(key);
            if (found == owner.end() || !found->is_object()) file.Fail(std::string("\"") + key + "\" must be an object");
            return *found;
        };
        // Demands at least one entry and tests each one: ["bowl1", ""] fails at its second entry.
        // Order is kept and duplicates are let through.
        auto names = [&](const engine::json::Json& owner, const char* key) {
            const auto found = owner.find(key);
            if (found == owner.end() || !found->is_array() || found->empty()) {
                file.Fail(std::string("objects: \"") + key + "\" must be a list of at least one name");
            }
            std::vector<std::string> list;
            for (const auto& name : *found) {
                if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                    file.Fail(std::string("objects: \"") + key + "\" holds something that is not a name");
                }
                list.push_back(name.get<std::string>());
            }
            return list;
        };
        if (!root.is_object()) file.Fail("the cat scene must be a JSON object");
        CatSceneFile scene;
        scene.graph = text(root, "graph");
        scene.dialogue = text(root, "dialogue");
        scene.catLayer = text(root, "catLayer");
        const auto& objects = object(root, "objects");
        scene.bowls = names(objects, "bowls");
        scene.nests = names(objects, "nests");
        scene.shelves = names(objects, "shelves");
        scene.chokers = names(objects, "chokers");
        scene.glasses = names(objects, "glasses");
        scene.hats = names(objects, "hats");
        const auto& timelines = object(root, "timelines");
        scene.adopt = text(timelines, "adopt");
        scene.onceMore = text(timelines, "onceMore");
        scene.yes = text(timelines, "yes");
        scene.no = text(timelines, "no");
        scene.feed = text(timelines, "feed");
        return scene;
    }
};

// A null `parent` makes a separate template root; otherwise the object becomes a child and `at` is
// relative to that parent. The Transform added here is what lets callers use
// GetComponent<Transform>() without a null check.
Object& Placed(const std::string& name, Object* parent, Vec3 at) {
    Object& object = parent == nullptr ? Object::CreateTemplate(name) : Object::Create(name, parent);
    object.AddComponent<engine::Transform>().SetLocalPosition(at);
    return object;
}

// `lookAt` must be given in the same space as `at`, the parent's, because the direction is their
// difference. The two points must not coincide, or there is no direction to look in.
engine::VirtualCamera& CameraAt(const std::string& name, Object& parent, Vec3 at, Vec3 lookAt) {
    Object& object = Placed(name, &parent, at);
    object.GetComponent<engine::Transform>()->SetRotation(engine::Quaternion::LookRotation(lookAt - at));
    return object.AddComponent<engine::VirtualCamera>();
}

// Makes one inactive child per name, all at the same spot. The handles keep the order of the file,
// so an index into the result is also an index into `names`.
std::vector<engine::Handle<Object>> Variants(Object& parent, const std::vector<std::string>& names, Vec3 at) {
    std::vector<engine::Handle<Object>> made;
    for (const std::string& name : names) {
        Object& variant = Placed(name, &parent, at);
        variant.SetActive(false);
        made.emplace_back(variant);
    }
    return made;
}

// The timeline is loaded while the scene is being built, not at first play, so a cut-scene that
// cannot be read shows up at once.
engine::PlayableDirector& Director(Object& parent, const std::string& name, const std::string& timeline) {
    Object& object = Object::Create(name, &parent);
    auto& director = object.AddComponent<engine::PlayableDirector>();
    director.SetAsset(std::make_shared<const engine::TimelineAsset>(engine::TimelineAsset::LoadFile(timeline)));
    return director;
}

// The five foods as the feeding sequences lay them out.
std::vector<engine::Handle<Object>> FoodTemplates() {
    // Each food is a template root of its own, outside the cat's tree. The order is that of
    // feedDatas in the cat room panel.
    std::vector<engine::Handle<Object>> foods;
    Object& fishbone = Placed("fishbone", nullptr, {});
    Object& bones = Placed("Bones", &fishbone, {});
    // Named bone0 to bone4 and laid in a line along x, from 0 to 0.08.
    for (int i = 0; i < 5; ++i) Placed("bone" + std::to_string(i), &bones, Vec3{0.02f * static_cast<float>(i), 0, 0});
    foods.emplace_back(fishbone);
    foods.emplace_back(Placed("catfood1", nullptr, {}));
    foods.emplace_back(Placed("catfood2", nullptr, {}));
    Object& salami = Placed("Salami", nullptr, {});
    Placed("Body", &salami, {});
    Object& slices = Placed("Slices", &salami, Vec3{0, 0.02f, 0});
    Placed("Slice", &slices, {});
    foods.emplace_back(salami);
    Object& salmon = Placed("salmon", nullptr, {});
    for (int i = 0; i < 4; ++i) Placed("piece" + std::to_string(i), &salmon, Vec3{0, 0, 0.03f * static_cast<float>(i)});
    foods.emplace_back(salmon);
    return foods;
}

}  // namespace

engine::Object& BuildKeepCatTemplate() {
    // Also called at registration; repeating it here lets the builder work when it is called
    // directly. It has to come before GraphAsset::Load below, which needs the cat's tasks to be
    // known.
    KeepCat::RegisterCatGraph();
    const CatSceneFile scene = engine::Resources::Load<CatSceneFile>("Datas/Cat Scene");
    // A layer that already bears this name keeps its index. The lookup is then repeated, so that
    // `catLayer` is right in both cases.
    if (engine::Layers::NameToLayer(scene.catLayer) < 0) engine::Layers::Name(kCatLayerIndex, scene.catLayer);
    const int catLayer = engine::Layers::NameToLayer(scene.catLayer);

    Object& root = Placed("KeepCat", nullptr, {});
    auto& cat = root.AddComponent<KeepCat::KeepCat_Cat>();
    cat.dialogueDatabase = std::make_shared<const engine::DialogueDatabase>(
        engine::Resources::Load<engine::DialogueDatabase>(scene.dialogue));
    cat.keepCatNodeCanvasData = root.AddComponent<KeepCatNodeCanvasData>();
    // One blackboard serves both sides: the cat component holds it here, and the graph's owner is
    // given the same one below.
    cat.fsmBlackboard = root.AddComponent<engine::Blackboard>();
    auto& owner = root.AddComponent<engine::GraphOwner>();
    owner.graph = engine::GraphAsset::Load(scene.graph);
    owner.blackboard = cat.fsmBlackboard;
    // The flags are there before the graph's first frame: the room may raise "isPlay" at once.
    owner.graph->Declare(*cat.fsmBlackboard);

    // The cat and what it wears.
    const Vec3 seat{0, 0, 4};
    // The cat starts at the door, 2.5 to the side of its seat. Both points are also kept as marker
    // objects, CatPosition and EnterPosition, for moving it between them.
    const Vec3 door{2.5f, 0, 4};
    Object& body = Placed(KeepCat::kCatBodyName, &root, door);
    auto& collider = body.AddComponent<engine::SphereCollider>();
    // Raised so that the sphere covers heights -0.1 to 0.5 of the body. Its layer lets a touch
    // query be limited to the cat.
    collider.center = Vec3{0, 0.2f, 0};
    collider.radius = 0.3f;
    collider.layer = catLayer;
    // The holder carries the offset on the body and the variants sit at its origin, so one edit
    // moves every choker. Glasses and hats work the same way, higher up.
    cat.chokerObject = Variants(Placed("Chokers", &body, Vec3{0, 0.3f, 0.15f}), scene.chokers, {});
    cat.glassesObject = Variants(Placed("Glasses", &body, Vec3{0, 0.4f, 0.2f}), scene.glasses, {});
    cat.hatObject = Variants(Placed("Hats", &body, Vec3{0, 0.55f, 0}), scene.hats, {});
    cat.catPosition = Placed("CatPosition", &root, seat).GetComponent<engine::Transform>();
    cat.enterPosition = Placed("EnterPosition", &root, door).GetComponent<engine::Transform>();

    // Furniture.
    Object& furniture = Placed("Furniture", &root, {});
    Object& bowls = Placed("Bowls", &furniture, Vec3{-0.6f, 0, 4.2f});
    cat.catBowlObject = Variants(bowls, scene.bowls, {});
    // Every bowl gets its own food and eating points, so the feeding works with whichever is
    // shown. Eat ends up at (-0.6 + 0.3, 0, 4.2 - 0.2) = (-0.3, 0, 4.0) in the scene.
    for (const auto& bowl : cat.catBowlObject) {
        Object& food = Placed("Food", bowl.Get(), {});
        Placed("FeedPoint", &food, Vec3{0, 0.05f, 0});
        Placed("Eat", bowl.Get(), Vec3{0.3f, 0, -0.2f});
    }
    // The holder is switched off as well as each bowl, so both must be activated before a bowl is
    // seen. The nests and shelves have no such second switch.
    bowls.SetActive(false);
    cat.catNestObject = Variants(Placed("Nests", &furniture, Vec3{0.8f, 0, 4.6f}), scene.nests, {});
    cat.catShelfObject = Variants(Placed("Shelves", &furniture, Vec3{0, 1.2f, 5.2f}), scene.shelves, {});
    // Being a child of its shelf, each camera is inactive until that shelf is shown. It stands at
    // (0, 1.5, 3.7) in the scene and looks at the shelf's origin.
    for (const auto& shelf : cat.catShelfObject) CameraAt("ShelfCamera", *shelf.Get(), Vec3{0, 0.3f, -1.5f}, Vec3{});

    // Cameras; the main camera rides on the stroke camera, the view a finger strokes the cat in.
    Object& cameras = Placed("Cameras", &root, {});
    cat.catClothesCamera = CameraAt("CatClothesCamera", cameras, Vec3{0, 1.0f, 1.5f}, seat);
    // Aims 0.2 above the seat, the height of the centre of the cat's collider.
    engine::VirtualCamera& stroke = CameraAt("CatStrokeCamera", cameras, Vec3{0, 0.9f, 2.8f}, seat + Vec3{0, 0.2f, 0});
    cat.catStrokeCamera = stroke;
    Object& mainCamera = Placed("Main Camera", &stroke.object(), {});
    mainCamera.AddComponent<engine::Camera>().isMain = true;
    auto& follow = stroke.object().AddComponent<CatCameraFollow>();
    follow.followObject = body.GetComponent<engine::Transform>();
    // Agrees with the camera's starting place: with the cat on its seat, (0, 0, 4) + (0, 0.9,
    // -1.2) = (0, 0.9, 2.8). Change one and the other has to follow, or the view jumps when
    // following begins.
    follow.followOffset = Vec3{0, 0.9f, -1.2f};
    cat.originCamera = CameraAt("OriginCamera", cameras, Vec3{0, 1.4f, 0.5f}, seat);
    // The target repeats the position of the Bowls holder, as the nest camera's repeats that of
    // Nests; furniture that is moved needs its camera moved too.
    cat.catBowlCamera = CameraAt("CatBowlCamera", cameras, Vec3{-0.6f, 0.8f, 3.2f}, Vec3{-0.6f, 0, 4.2f});
    cat.catNestCamera = CameraAt("CatNestCamera", cameras, Vec3{0.8f, 0.8f, 3.4f}, Vec3{0.8f, 0, 4.6f});

    // Cut-scenes and the feeding timeline.
    Object& timelines = Placed("Timelines", &root, {});
    cat.adoptTimeline = Director(timelines, "Cat Adopt", scene.adopt);
    cat.onceMoreTimeline = Director(timelines, "Cat Once More", scene.onceMore);
    cat.yesTimeline = Director(timelines, "Cat Yes", scene.yes);
    cat.noTimeline = Director(timelines, "Cat No", scene.no);
    // No field of the cat receives this director, unlike the four above, so it can be found only
    // through its place and name in the tree.
    Director(timelines, "Cat Feed", scene.feed);

    cat.catFeedingObject = FoodTemplates();
    return root;
}

// The graph's tasks are registered right away, but the scene is built only when the catalogue
// calls the builder. The key is a path in the home folder, so the cat is requested like the assets
// there.
void RegisterKeepCatTemplate(engine::AssetCatalogue& catalogue) {
    KeepCat::RegisterCatGraph();
    catalogue.RegisterTemplate(LoadAssetManager::TimelinePath(LoadAssetManager::kHomeFolder, "KeepCat"),
                               BuildKeepCatTemplate);
}

}  // namespace orvo
