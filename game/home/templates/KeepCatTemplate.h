#pragma once
// The cat scene template "KeepCat" (catalogue key of the timeline asset "KeepCat" in the drama folder
// "Tessaron"), built from the cat scene file (resource "Datas/Cat Scene", format in content/README.md):
//
//   KeepCat            KeepCat_Cat, KeepCatNodeCanvasData, Blackboard, GraphOwner (the cat's graph)
//     CatBody          the cat the graph moves, with its sphere collider on the cat layer and its dress
//       Chokers, Glasses, Hats
//     CatPosition, EnterPosition
//     Furniture/Bowls (each bowl: Food/FeedPoint, Eat), Furniture/Nests, Furniture/Shelves (each: camera)
//     Cameras          CatClothesCamera, CatStrokeCamera (carries the main camera), OriginCamera,
//                      CatBowlCamera, CatNestCamera
//     Timelines        Cat Adopt, Cat Once More, Cat Yes, Cat No, Cat Feed (signals to the cat)
// and the five food templates of the feeding sequences. A fault in the files is a ContentError naming
// the file.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

engine::Object& BuildKeepCatTemplate();
// Registers the cat's graph tasks and the template. std::logic_error when the key is taken.
void RegisterKeepCatTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
