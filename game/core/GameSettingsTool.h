#pragma once
// Pause arbitration between the screens that freeze the game, and the player's sound and haptics
// switches.
//
// Each requester (the pause menu, the shop, the modal popups, the no-network cover, full-screen ads)
// raises a flag under its own PauseCaller key while its screen is up. The first flag freezes the game:
// time scale 0, SettingPaused on the UI message bus (the timeline controllers pause their timelines)
// and the dialogue engine paused. The game runs again only when no key holds a flag, or when Play
// forces it. An ad additionally silences sound and haptics, but only the ones the player has on.
//
// Requesters call Pause(key) when their screen shows and Resume(key) with the same key when it hides.
// Main thread only.
#include <functional>
#include <map>

namespace orvo {

// The requesters. Only the names matter.
enum class PauseCaller : int {
    AD = 0,              // a full-screen ad while it is up
    Net = 2,             // the no-network cover
    Setting = 3,         // the pause menu
    ShopPanel = 4,       // the shop
    Rewards = 5,         // the reward popup
    NeedGems = 6,        // the need-gems popup
    EpUnlock = 7,        // the episode unlock gate
    GiftGemPanel = 8,    // the gem gift popup
    AppStoreReview = 9,  // the rating prompt
};

class GameSettingsTool {
public:
    // ---- state ------------------------------------------------------------------------------------
    // Set by Pause, cleared when the game resumes; only Play reads it. True at start.
    static inline bool isPause = true;
    // The flag of each requester seen since the last full resume.
    static inline std::map<PauseCaller, bool> pauseStatus;

    // ---- arbitration ------------------------------------------------------------------------------
    // Raises `key`'s flag and freezes the game (an AD also silences sound and haptics first).
    static void Pause(PauseCaller key);
    // Lowers `key`'s flag (an AD first gives sound and haptics back); the game resumes only when no
    // key holds a flag any more, and the map is then emptied.
    static void Resume(PauseCaller key);
    // Resumes whatever holds a flag: the map is emptied and sound and haptics come back.
    static void Play();

    // ---- freezing ---------------------------------------------------------------------------------
    // Whether the game is held by our freeze (from the first flag until the final resume).
    static bool IsFrozen() { return frozen_; }
    // Time scale 0, SettingPaused, dialogue engine paused; nothing when the game is already frozen.
    static void GamePause();
    // Time scale 1, SettingPlaying, dialogue engine running; nothing when the game already runs.
    static void GameResume();
    // The ad's side of a pause: `value` false silences, true restores. Sound is touched only when
    // GameData::isAudible, haptics only when GameData::isVibrate.
    static void ADPause(bool value);

    // ---- the player's switches (write-only) -------------------------------------------------------
    // The engine's global audio pause = !value.
    static void AudioEnabled(bool value);
    // The haptics library's global switch = value.
    static void VibrateEnabled(bool value);

    // ---- seams --------------------------------------------------------------------------------------
    // Pauses (true) or unpauses (false) the dialogue engine; invoked only when set. Filled where the
    // game is put together (game/boot/DialogueHooks.h).
    static inline std::function<void(bool paused)> pauseDialogue;

    // A fresh process: isPause true, no flags, no freeze of ours outstanding, no seam (tests).
    static void Reset();

private:
    // Whether our freeze (SettingPaused, dialogue paused) is still to be undone. Another part of the
    // system (the social SDK's overlay) may set the time scale back to 1 while a requester holds the
    // game; the final resume must still send SettingPlaying and unpause the dialogue engine, or the
    // timelines and the conversation would stay paused while game time runs.
    static inline bool frozen_ = false;
};

}  // namespace orvo
