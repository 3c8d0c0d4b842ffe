#pragma once
// A fresh process for the ads tests: a Runtime, every SDK simulation reset, the records at their
// defaults, the per-build keys read from the bundled settings through a manifest of the test's own.
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/ConsentPlugin.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/RevenueTracker.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/ads/AdsSdkSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ads_test {

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        Fresh();
        // One folder per test: CTest runs these tests in parallel processes.
        root_ = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "ads_test_content" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(root_);
        std::filesystem::copy_file(std::filesystem::path(ORVO_SOURCE_DIR) / "content" / "sdk-settings.json",
                                   root_ / "sdk-settings.json", std::filesystem::copy_options::overwrite_existing);
        std::ofstream(root_ / "resources.json") << R"({"Sdk Settings": "sdk-settings.json"})";
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
        mediation().SetShowSeconds(5);
        runtime.time().SetTimeScale(1);
    }
    ~AdsFixture() override {
        Fresh();
        engine::Resources::SetRoot(previousRoot_);
    }

    static void Fresh() {
        engine::AdMediation::Instance().Reset();
        engine::AdMediation::SetFillAll(true);
        engine::SecondAdNetwork::Instance().Reset();
        engine::ConsentPlugin::Instance().Reset();
        engine::ProductAnalytics::Instance().Reset();
        engine::EventAnalytics::Instance().Reset();
        engine::Attribution::Instance().Reset();
        engine::RevenueTracker::Instance().Reset();
        engine::Audio::Instance().Reset();
        engine::Haptics::Instance().Reset();
        engine::Prefs::Reset();
        orvo::GameSettingsTool::Reset();
        orvo::DataManager::Reset();
        orvo::UIMessage::Reset();
        orvo::GameSettingsHooks::Reset();
        orvo::StartUpServices::Reset();
        orvo::AdsSdkSettings::Reset();
    }

    static engine::AdMediation& mediation() { return engine::AdMediation::Instance(); }

    // `count` frames of `seconds` real time each.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) runtime.Tick(seconds);
    }

    // The facade, started, its SDK ready and the first interstitial loaded.
    orvo::AdsSdk& ReadyFacade() {
        orvo::AdsSdk& ads = orvo::AdsSdk::AD();
        ads.Init([] {});
        Frames(3);
        return ads;
    }

    // The product-analytics ad events so far, as "Action Type sdk placement".
    static std::vector<std::string> AdEvents() {
        std::vector<std::string> events;
        for (const engine::AnalyticsRecord& record : engine::ProductAnalytics::Instance().Records()) {
            if (record.kind != engine::AnalyticsKind::Ad) continue;
            events.push_back(record.Text("action") + " " + record.Text("adType") + " " + record.Text("sdkName") + " " +
                             record.Text("placement"));
        }
        return events;
    }

    engine::Runtime runtime;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

}  // namespace ads_test
