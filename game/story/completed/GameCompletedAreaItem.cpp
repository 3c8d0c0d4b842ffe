/*
 * Switches one progress pip between filled, empty and hidden; the check mark's active flag is the
 * sole record of the filled state, so IsFilled reads it back.
 */
#include "game/story/completed/GameCompletedAreaItem.h"

namespace orvo {

void GameCompletedAreaItem::Show(bool filled) {
    if (engine::Object* check = yesImage.Get()) check->SetActive(filled);
    if (engine::Image* image = image1.Get()) image->SetColor(filled ? colorYes1 : colorNo1);
    if (engine::Image* image = image2.Get()) image->SetColor(filled ? colorYes2 : colorNo2);
    object().SetActive(true);
}

void GameCompletedAreaItem::Hide() { object().SetActive(false); }

bool GameCompletedAreaItem::IsFilled() const {
    const engine::Object* check = yesImage.Get();
    return check != nullptr && check->activeSelf();
}

// Without this a copied pip would go on tinting the template's images.
void GameCompletedAreaItem::RemapReferences(const engine::CloneMap& map) {
    image1 = map.Remap(image1);
    image2 = map.Remap(image2);
    yesImage = map.Remap(yesImage);
}

}  // namespace orvo
