/*
 * Looks up and creates the per-drama and per-room records inside the player record. Both lists are
 * searched linearly by key, drama name or room type, and the creating methods append only when no
 * entry matches, so they add no second record for a key. The overloads without a name use the
 * current dramaName.
 */
#include "game/core/data/PlayerData.h"

#include <algorithm>
#include <utility>

namespace orvo {

const DramaSchedule* PlayerData::GetDramaSchedul() const { return GetDramaSchedul(dramaName); }

const DramaSchedule* PlayerData::GetDramaSchedul(const std::string& name) const {
    auto it = std::find_if(dramaSchedule.begin(), dramaSchedule.end(),
                           [&](const DramaSchedule& s) { return s.dramaName == name; });
    return it == dramaSchedule.end() ? nullptr : &*it;
}

DramaSchedule* PlayerData::GetDramaSchedul() { return GetDramaSchedul(dramaName); }

// Reuses the const search; casting const away is sound because this overload runs on a non-const
// object.
DramaSchedule* PlayerData::GetDramaSchedul(const std::string& name) {
    return const_cast<DramaSchedule*>(std::as_const(*this).GetDramaSchedul(name));
}

// A drama without a record has not been played yet, so it is not being repeated either.
bool PlayerData::IsRepeat() const {
    const DramaSchedule* schedule = GetDramaSchedul();
    return schedule != nullptr && schedule->isRepeat;
}

void PlayerData::SetIsRepeat(bool value) {
    if (DramaSchedule* schedule = GetDramaSchedul()) schedule->isRepeat = value;
}

DramaSchedule& PlayerData::CreateSceneData(const std::optional<SceneData>& sceneData, const std::string& drama,
                                           const std::string& timelineName) {
    for (std::size_t i = 0; i < dramaSchedule.size(); ++i) {
        if (dramaSchedule[i].dramaName == drama) {
            dramaSchedule[i].Modify(timelineName, sceneData);
            return dramaSchedule[i];
        }
    }
    // Reached only when no record has this drama name. The append may reallocate the vector, which
    // invalidates references handed out earlier.
    return dramaSchedule.emplace_back(drama, timelineName, sceneData);
}

// The returned reference lasts until decoratHouseDatas next grows, so asking for a room without a
// record can invalidate it.
DecoratHouseData& PlayerData::GetDecoratHouse(RoomType roomType) {
    auto it = std::find_if(decoratHouseDatas.begin(), decoratHouseDatas.end(),
                           [&](const DecoratHouseData& d) { return d.roomType == roomType; });
    if (it != decoratHouseDatas.end()) return *it;
    return decoratHouseDatas.emplace_back(roomType);
}

void PlayerData::SetDecoratHouse(RoomType roomType, const std::string& decoKey, const std::string& decoValue) {
    GetDecoratHouse(roomType).SetDecoValue(decoKey, decoValue);
}

}  // namespace orvo
