#pragma once
// One counter of the wallet bar (stars, cash or gems): its label, the look of the bursts that fly to it,
// and the rolling animation that moves the shown number to the count.
//
// A gain's roll starts 0.9 s after the gain, on real time (so it runs while the game is paused), while
// its particles are in flight; a spend rolls at once. Targets wait in arrival order, so a spend never
// overtakes gains still waiting. A roll moves a fixed share of its distance per frame (twice the fixed
// step), so it lasts 1 / (2 x fixed step) frames, 25 with the 0.02 s step, whatever the distance, and
// its last frame shows the target exactly (also counts too large for a float's whole numbers).
// Rolls run only while the counter is live; a hidden bar keeps its state and goes on when shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <deque>
#include <string>

namespace orvo {

class CurrencyPlusAnimator : public engine::Cloneable<CurrencyPlusAnimator, engine::Behaviour> {
public:
    // Real seconds between a gain and the start of its roll.
    static constexpr float kPlusDelaySeconds = 0.9f;

    // ---- set by the template: the bursts that fly to this counter -------------------------------------
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};  // start colour
    std::string texture;
    engine::Handle<engine::RectTransform> target;  // attraction target
    engine::Handle<engine::Text> currencyText;     // the label that shows the number

    // ---- state of the roll --------------------------------------------------------------------------
    float _count = 0.0f;          // the value shown now
    float plusInterval = 0.0f;    // the whole distance of the roll under way
    int plusToValue = 0;          // its target
    bool isTween = false;         // a roll is under way
    std::deque<int> countQueue;   // targets waiting for their roll, oldest first

    // ---- the shown value ----------------------------------------------------------------------------
    // Shows `value` truncated toward zero (kept within the int range).
    void SetCount(float value);
    // Shows a whole count exactly, also beyond the float's whole numbers (above 2^24).
    void SetCount(int value);
    float GetFloatCount() const { return _count; }

    // ---- rolling ------------------------------------------------------------------------------------
    // A gain: `target` waits at the back of the queue; 0.9 s later the front target rolls.
    void Plus(int target);
    // A spend: rolls at once, to the oldest waiting target when gains still wait (and `target` waits
    // behind them), else to `target`.
    void Minus(int target);
    // Rolls to `target` at once.
    void PlusMinusCallback(int target);

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // How far below 1 the shares of a roll may add up and still count as the whole distance.
    static constexpr float kShareSlack = 1e-4f;

    void RollTo(int target);
    // The end of a gain's wait: the front target rolls.
    void RollNextWaiting();

    int rollFrames_ = 0;  // frames the roll under way has stepped
};

}  // namespace orvo
