#pragma once
// The services the pause menu calls that belong to modules built on top of the core: the ads facade's
// banner and medium rectangle, the dialogue engine's stop-all, and the loading screen's style. Each is
// invoked only when set, so the pause menu works (without those effects) on its own; the game's set-up
// (game/boot) fills them for a run.
//
//   showBanner / hideBanner / showMRec   the ads facade (AdsSdk): ShowBanner(placement), HideBanner(),
//                                        ShowMRec(placement). The pause menu uses "Banner" and "MRec".
//   stopAllConversations                 the dialogue engine's stop of every conversation.
//   useEpisodeLoadingStyle               the loading screen: LoadingPanel.loadingPanelStyle = EpisodePanel,
//                                        set right before the restart opens LoadingPanel.
#include <functional>
#include <string>

namespace orvo {

struct GameSettingsHooks {
    static inline std::function<void(const std::string& placement)> showBanner;
    static inline std::function<void()> hideBanner;
    static inline std::function<void(const std::string& placement)> showMRec;
    static inline std::function<void()> stopAllConversations;
    static inline std::function<void()> useEpisodeLoadingStyle;

    // None set (tests).
    static void Reset() {
        showBanner = nullptr;
        hideBanner = nullptr;
        showMRec = nullptr;
        stopAllConversations = nullptr;
        useEpisodeLoadingStyle = nullptr;
    }
};

}  // namespace orvo
