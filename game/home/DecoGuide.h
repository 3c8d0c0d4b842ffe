#pragma once
// The furnishing tutorial (PlayerData.DecoGuide): showing a step puts the circular tutorial mask on its
// target and sends the step's Start event; completing it closes the mask (not at steps 4 and 6), sends
// Complete and stores the next step. Completion happens only at the step it names.
#include "engine/ui/RectTransform.h"

namespace orvo::DecoGuide {

bool At(int step);
// The mask on `target` when given (a step shown by its event only has none), and the Start event.
void Show(int step, engine::RectTransform* target);
// Nothing unless the tutorial stands at `step`.
void Complete(int step);

}  // namespace orvo::DecoGuide
