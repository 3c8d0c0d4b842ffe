#pragma once
// The platform's consent plug-in, simulated locally.
//
// The real plug-in shows the consent dialog over the game and reports its outcome when the player has
// answered, or at once when no dialog is needed. Here the outcome is scripted (SetOutcome) and reported
// on the main thread in a later frame, through the Runtime's main-thread queue; NoReport stands for a
// dialog that is never answered. The call is recorded. Main thread only.
#include <functional>

namespace engine {

enum class ConsentOutcome {
    Given,     // the player gave consent: the first action runs
    Other,     // declined, not required, or failed: the second action runs
    NoReport,  // the plug-in never reports
};

class ConsentPlugin {
public:
    static ConsentPlugin& Instance();
    // Outcome Other, no calls.
    void Reset();

    // Shows the dialog; one of the two actions runs later, depending on the outcome.
    void ShoeUMP(std::function<void()> onConsent, std::function<void()> onOther);

    void SetOutcome(ConsentOutcome outcome) { outcome_ = outcome; }
    int Calls() const { return calls_; }

private:
    ConsentPlugin() = default;
    ConsentOutcome outcome_ = ConsentOutcome::Other;
    int calls_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
