#pragma once
// The status lines under the screen of `orvo play` (and under the list of `--list`): what the player
// must know that the panels do not say plainly.
//   wallet   the three counts labelled by their terms ("Stars 3 · Cash 600 · Gems 8"; the stars only once
//            the game has unlocked them), while the wallet bar is open;
//   stage    what the 3-D stage shows: the live camera (in the main scene also its view: closet, hub or
//            away, and the makeover flaws left) and the heroine's look, or, in the cat's view, the cat's
//            state, what it wears and the furniture it shows, or, in the house, the room in view and the
//            variant each of its slots shows;
// every word of them a term in the player's language (English while no terms are loaded);
//   notices  a full-screen ad's countdown, the game's player notices (PlayerNotices), the tutorial's
//            pointer ("☞ [2]"), why the start-up cannot finish;
// then the answer to the player's last input and the prompt. Update() refills reused buffers: in steady
// state it allocates nothing. The components it reads are kept as weak handles (FoundByType), so a
// refresh does not walk every object of the scenes for each of them.
#include "app/FoundByType.h"

#include <string>
#include <string_view>

namespace engine {
class CameraBrain;
class Localizer;
}  // namespace engine
namespace orvo {
class ClothChangingController;
class CurrencyPanel;
class MainMenuController;
}  // namespace orvo
namespace orvo::KeepCat {
class KeepCat_Cat;
}

namespace orvo::app {

class TextScreen;

class StatusLine {
public:
    StatusLine();

    // Reads the game's state. `hintNumber` is the control the tutorial points at (0: none); `startUpNote`
    // why the boot cannot finish (may be empty).
    void Update(int hintNumber, std::string_view startUpNote);

    const std::string& wallet() const { return wallet_; }
    const std::string& stage() const { return stage_; }
    const std::string& notices() const { return notices_; }

private:
    void BuildWallet();
    void BuildStage();
    // In the main scene: the live view and the makeover flaws left.
    void AppendMainSceneView();
    void BuildHouse();
    void BuildNotices(int hintNumber, std::string_view startUpNote);
    void AppendCat(const KeepCat::KeepCat_Cat& cat, const engine::Localizer& texts);

    FoundByType<CurrencyPanel> walletBar_;
    FoundByType<engine::CameraBrain> brain_;
    FoundByType<MainMenuController> hub_;
    FoundByType<KeepCat::KeepCat_Cat> cat_;
    FoundByType<ClothChangingController> heroine_;

    std::string wallet_;
    std::string stage_;
    std::string look_;   // the heroine's look (or the cat's), put into the stage line's term
    std::string flaws_;  // the makeover flaws left, put into the stage line's term
    std::string room_;     // the cat's furniture
    std::string catTerm_;  // the term of the cat's state
    std::string house_;  // the room in view and its slots, while the house is the view
    std::string notices_;
};

}  // namespace orvo::app
