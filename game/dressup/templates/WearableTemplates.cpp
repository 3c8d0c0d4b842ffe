/*
 * Turns a wearable's JSON content into an object tree of renderers and bones. It works in two
 * passes: the first checks names, bones, meshes and materials and gathers a bone index and each
 * mesh's materials, and the second builds the objects from those results without checking again.
 * Text and Array read one member each and report faults through `file.Fail`, and ReadMaterial
 * builds on Text. The asset catalogue reaches the builder through the kind registered at the end.
 */
#include "game/dressup/templates/WearableTemplates.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Transform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvo {
namespace {

using engine::json::Json;

// The iterator is dereferenced right after the check, so this relies on `Fail` not returning.
// `where` is put in front of the message and names the mesh or variant at fault; it is empty for
// members of the file itself.
std::string Text(const Json& object, const char* member, const engine::ResourceFile& file, const std::string& where) {
    const auto it = object.find(member);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        file.Fail(where + "\"" + member + "\" must be a non-empty text");
    }
    return it->get<std::string>();
}

// Returns a reference into `object`, not a copy, so the list is valid only as long as the JSON
// document it came from. An empty list passes; callers that need entries check for that
// themselves.
const Json& Array(const Json& object, const char* member, const engine::ResourceFile& file, const std::string& where) {
    const auto it = object.find(member);
    if (it == object.end() || !it->is_array()) file.Fail(where + "\"" + member + "\" must be a list");
    return *it;
}

std::shared_ptr<engine::Material> ReadMaterial(const Json& entry, const engine::ResourceFile& file,
                                               const std::string& where) {
    if (!entry.is_object()) file.Fail(where + "a material must be an object");
    const std::string name = Text(entry, "name", file, where);
    const std::string shader = Text(entry, "shader", file, where);
    std::shared_ptr<engine::Material> material = engine::MaterialLibrary::Main().GetOrCreate(name, shader);
    // Materials are shared by name, so GetOrCreate may hand back one that was made earlier with
    // another shader. Failing here keeps two content files from disagreeing about what one
    // material name means.
    if (material->shader() != shader) {
        file.Fail(where + "material \"" + name + "\" is used elsewhere with the shader \"" + material->shader() + "\"");
    }
    return material;
}

}  // namespace

engine::Object& BuildWearableTemplate(const Json& content, const engine::ResourceFile& file) {
    if (!content.is_object()) file.Fail("the file must hold a JSON object");
    const std::string name = Text(content, "name", file, "");

    // Validate everything before making objects, so a fault leaves nothing behind.
    const Json& boneNames = Array(content, "bones", file, "");
    // Maps a bone's name to its place in the file's list, which is also its place in the `bones`
    // vector built below.
    std::map<std::string, int> boneIndex;
    for (const Json& bone : boneNames) {
        if (!bone.is_string() || bone.get<std::string>().empty()) file.Fail("\"bones\" must hold non-empty texts");
        // The index is the map's size before the insertion, so the names hips, spine, head get 0,
        // 1, 2. A repeated name is not inserted, which is what `second` reports.
        if (!boneIndex.emplace(bone.get<std::string>(), static_cast<int>(boneIndex.size())).second) {
            file.Fail("bone \"" + bone.get<std::string>() + "\" is named twice");
        }
    }
    const Json& meshes = Array(content, "meshes", file, "");
    if (meshes.empty()) file.Fail("\"meshes\" must hold at least one mesh");
    // Runs parallel to `meshes`: entry m holds the materials of mesh m, in the order the file
    // lists them. The build loop depends on that match.
    std::vector<std::vector<std::shared_ptr<engine::Material>>> meshMaterials;
    for (const Json& mesh : meshes) {
        if (!mesh.is_object()) file.Fail("a mesh must be an object");
        const std::string where = "mesh \"" + Text(mesh, "name", file, "") + "\": ";
        // Called for its check alone; the build pass reads the member again with `at`, which then
        // finds a text.
        Text(mesh, "mesh", file, where);
        for (const Json& bone : Array(mesh, "bones", file, where)) {
            if (!bone.is_string() || !boneIndex.contains(bone.get<std::string>())) {
                file.Fail(where + "its bones must be among the file's \"bones\"");
            }
        }
        // The root bone is optional, but once the member is there it has to be a non-empty text
        // naming a listed bone.
        if (mesh.contains("rootBone") && !boneIndex.contains(Text(mesh, "rootBone", file, where))) {
            file.Fail(where + "\"rootBone\" must be among the file's \"bones\"");
        }
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (const Json& material : Array(mesh, "materials", file, where)) materials.push_back(ReadMaterial(material, file, where));
        meshMaterials.push_back(std::move(materials));
    }
    // Variants are optional too. The materials they name go through the same checks and the
    // library, but are not put on a renderer here.
    if (const auto variants = content.find("variants"); variants != content.end()) {
        if (!variants->is_array()) file.Fail("\"variants\" must be a list");
        for (const Json& variant : *variants) ReadMaterial(variant, file, "variant: ");
    }

    engine::Object& root = engine::Object::CreateTemplate(name);
    root.AddComponent<engine::Transform>();
    // The bones as a chain under the wearable's armature, each under the one before it.
    engine::Object& armature = engine::Object::Create("Armature", &root);
    armature.AddComponent<engine::Transform>();
    // Filled in the order of `boneNames`, so the numbers in `boneIndex` can be used directly as
    // positions in it.
    std::vector<engine::Transform*> bones;
    engine::Object* parent = &armature;
    for (const Json& bone : boneNames) {
        engine::Object& object = engine::Object::Create(bone.get<std::string>(), parent);
        bones.push_back(&object.AddComponent<engine::Transform>());
        parent = &object;
    }
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const Json& mesh = meshes[m];
        engine::Object& object = engine::Object::Create(mesh.at("name").get<std::string>(), &root);
        object.AddComponent<engine::Transform>();
        auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.sharedMesh = engine::Mesh::Named(mesh.at("mesh").get<std::string>());
        // Keeps the order of the mesh's own list, not the file's. With file bones a, b, c and mesh
        // bones c, a, the renderer gets transforms 2 and then 0.
        for (const Json& bone : mesh.at("bones")) {
            renderer.bones.emplace_back(bones[static_cast<std::size_t>(boneIndex.at(bone.get<std::string>()))]);
        }
        if (mesh.contains("rootBone")) {
            renderer.rootBone = bones[static_cast<std::size_t>(boneIndex.at(mesh.at("rootBone").get<std::string>()))];
        }
        renderer.SetSharedMaterials(meshMaterials[m]);
    }
    return root;
}

void RegisterWearableBuilder(engine::AssetCatalogue& catalogue) { catalogue.RegisterBuilder("wearable", BuildWearableTemplate); }

}  // namespace orvo
