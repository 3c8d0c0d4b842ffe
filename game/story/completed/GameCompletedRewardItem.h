#pragma once
// One reward counter of the end-of-episode screen (stars, cash or the chest's gems): a number that is
// shown only when there is something to pay, and that the multiplier slider scales on screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace orvo {

class GameCompletedRewardItem : public engine::Cloneable<GameCompletedRewardItem, engine::Behaviour> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Text> countText;

    // ---- state ------------------------------------------------------------------------------------
    int currencyCount = 0;

    // Stores `count`, writes it, and shows the item only when it is not 0.
    void Show(int count);
    // The count while the item is shown, else 0.
    int getCurrencyCount() const;
    // Writes `multiple` x the count; the stored count stays.
    void SetMultiple(int multiple);

    void RemapReferences(const engine::CloneMap& map) override { countText = map.Remap(countText); }
};

}  // namespace orvo
