/*
 * Holds ad counters and per-format switches as plain fields and hands each to a visitor under its
 * stored name, so one list serves both reading and writing.
 */
#pragma once
#include "game/core/data/IData.h"

namespace orvo {

// Saved ad record, stored under "AdData": per-format counters (stored, never changed) and switches.
struct AdData : IData {
    int InterstitialAdCount = 0;
    int RewardedAdCount = 0;
    int BannerAdCount = 0;
    int AppOpenAdCount = 0;
    int MrecAdCount = 0;
    bool isNoInterstitialAd = false;
    bool isNoRewardedAd = false;
    bool isNoBannerAd = false;
    bool isNoAppOpenAd = false;
    bool isNoMrecAd = false;

    // The names are the JSON members of saved records: after a rename, old saves no longer fill
    // that field and it keeps its default.
    template <class V>
    void Visit(V& v) {
        v("InterstitialAdCount", InterstitialAdCount);
        v("RewardedAdCount", RewardedAdCount);
        v("BannerAdCount", BannerAdCount);
        v("AppOpenAdCount", AppOpenAdCount);
        v("MrecAdCount", MrecAdCount);
        v("isNoInterstitialAd", isNoInterstitialAd);
        v("isNoRewardedAd", isNoRewardedAd);
        v("isNoBannerAd", isNoBannerAd);
        v("isNoAppOpenAd", isNoAppOpenAd);
        v("isNoMrecAd", isNoMrecAd);
    }
};

}  // namespace orvo
