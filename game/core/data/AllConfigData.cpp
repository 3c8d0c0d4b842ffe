/*
 * Builds a fresh config from two resource loads; a throw from either returns nothing, so the
 * caller's existing config stays untouched.
 */
#include "game/core/data/AllConfigData.h"

#include "engine/assets/Resources.h"

namespace orvo {

AllConfigData AllConfigData::Load() {
    AllConfigData config;
    config.dramaObjectArray = engine::Resources::Load<DramaObjectArrayData>("Datas/Drama Object Data");
    config.clothChangingData = engine::Resources::Load<ClothChangingData>("Datas/Cloth Changing Data");
    return config;
}

}  // namespace orvo
