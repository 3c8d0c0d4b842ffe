/*
 * Builds asset keys by joining path parts, adding a slash only where the left part lacks one.
 */
#include "game/core/boot/LoadPrefabUtil.h"

namespace orvo {

std::string LoadPrefabUtil::Combine(const std::string& a, const std::string& b) {
    if (!a.empty() && a.back() == '/') return a + b;
    return a + "/" + b;
}

std::string LoadPrefabUtil::GetLoadEpisodeScenePath() { return "Project Folder/Orvo_MAC/Prefabs/Episodes/"; }

// "Tessaron" and "KeepCat" give "Assets/Project
// Folder/Orvo_MAC/Prefabs/Episodes/Tessaron/TimelinePrefabs/KeepCat.prefab".
std::string LoadPrefabUtil::GetEpisodesTimelintPath(const std::string& folder, const std::string& name) {
    return Combine(Combine(Combine(Combine("Assets", GetLoadEpisodeScenePath()), folder), "TimelinePrefabs"),
                   name + ".prefab");
}

// The folder is ignored, so `relativePath` must itself start with it, as in
// "Tessaron/ScenePrefabs/Sky Box.prefab".
std::string LoadPrefabUtil::GetEpisodesScenePath(const std::string& /*folder*/, const std::string& relativePath) {
    return Combine(Combine("Assets", GetLoadEpisodeScenePath()), relativePath);
}

}  // namespace orvo
