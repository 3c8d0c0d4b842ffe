#pragma once
// The status lines under the screen of `orvo play` (and under the list of `--list`): what the player
// must know that the panels do not say plainly.
//   wallet   the three counts labelled by their terms ("Stars 3 · Cash 600 · Gems 8"; the stars only once
//            the game has unlocked them), while the wallet bar is open;
//   stage    what the 3-D stage shows: the live camera and the heroine's look, or, in the cat's view, the
//            cat's state, what it wears and the furniture it shows;
// every word of them a term in the player's language (English while no terms are loaded);
//   notices  a full-screen ad's countdown, the game's player notices (PlayerNotices), the tutorial's
//            pointer ("☞ [2]"), why the start-up cannot finish;
// then the answer to the player's last input and the prompt. Update() refills reused buffers: in steady
// state it allocates nothing.
#include <string>
#include <string_view>

namespace engine {
class Localizer;
}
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
    void BuildNotices(int hintNumber, std::string_view startUpNote);
    void AppendCat(const KeepCat::KeepCat_Cat& cat, const engine::Localizer& texts);

    std::string wallet_;
    std::string stage_;
    std::string look_;  // the heroine's look (or the cat's), put into the stage line's term
    std::string room_;     // the cat's furniture
    std::string catTerm_;  // the term of the cat's state
    std::string notices_;
};

}  // namespace orvo::app
