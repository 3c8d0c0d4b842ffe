#pragma once
// The asset-catalogue keys of the screens' scene assets:
//   timeline asset   "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/<drama>/TimelinePrefabs/<name>.prefab"
//   dependent asset  "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/<relative path>"
//                    (the relative path names its drama folder itself: "Tessaron/ScenePrefabs/Sky Box.prefab")
// Parts are joined with one "/" between them; a part that already ends with "/" gets none added.
#include <string>

namespace orvo {

class LoadPrefabUtil {
public:
    // "Project Folder/Orvo_MAC/Prefabs/Episodes/"
    static std::string GetLoadEpisodeScenePath();
    // The key of the timeline asset `name` of the drama folder `folder`.
    static std::string GetEpisodesTimelintPath(const std::string& folder, const std::string& name);
    // The key of a dependent asset; `folder` is not used (the relative path carries it).
    static std::string GetEpisodesScenePath(const std::string& folder, const std::string& relativePath);

    // `a` and `b` with one "/" between them.
    static std::string Combine(const std::string& a, const std::string& b);
};

}  // namespace orvo
