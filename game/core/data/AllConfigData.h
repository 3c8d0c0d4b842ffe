#pragma once
// The two catalogue assets, loaded from the built-in resources before the first scene.
#include "game/dressup/ClothChangingData.h"
#include "game/story/DramaObjectArrayData.h"

namespace orvo {

struct AllConfigData {
    DramaObjectArrayData dramaObjectArray;   // "Datas/Drama Object Data"
    ClothChangingData clothChangingData;     // "Datas/Cloth Changing Data"

    // Loads both catalogues; throws engine::ContentError naming the file and the fault.
    static AllConfigData Load();
};

}  // namespace orvo
