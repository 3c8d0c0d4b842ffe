#pragma once
// The SDK start-up wrappers in a fresh process: a Runtime, an in-memory preference store, fresh SDK
// simulations, and the default wrappers built by their factories with a report collector.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/DeepLink.h"
#include "engine/sdk/EventAnalytics.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/RevenueTracker.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "game/economy/sdk/SdkWrappers.h"
#include "game/story/SceneLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace orvo::testing {

inline void FreshSdks() {
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
    engine::EventAnalytics::Instance().Reset();
    engine::Attribution::Instance().Reset();
    engine::DeepLink::Instance().Reset();
    engine::SocialSdk::Instance().Reset();
    engine::RevenueTracker::Instance().Reset();
    engine::ProductAnalytics::Instance().Reset();
    DataManager::Reset();
    SceneLoading::Reset();
}

inline SdkWrapperSettings SampleSettings() {
    SdkWrapperSettings s;
    s.mtgAppId = "123456";
    s.mtgAppKey = "0123456789abcdef0123456789abcdef";
    s.attributionApiKey = "api";
    s.attributionSecret = "secret";
    s.socialAppId = "social";
    s.socialClientToken = "token";
    return s;
}

// The positions of the default list.
enum Wrapper { Facebook, Firebase, GameAnalytics, Mintegral, Singular };

class SdkWrapperTest : public ::testing::Test {
protected:
    struct Report {
        std::string name;
        std::thread::id thread;
    };

    SdkWrapperTest() { FreshSdks(); }
    ~SdkWrapperTest() override {
        // The wrappers go first, so a check still running is cancelled before the frame loop ends.
        if (sdks) engine::Object::Destroy(*sdks);
        runtime.Tick(0.02f);
        FreshSdks();
    }

    // Builds the chosen default wrappers, in the given order, under one object.
    std::vector<SdkBase*> Build(const std::vector<Wrapper>& which) {
        const auto factories = DefaultSdkWrappers(SampleSettings());
        sdks = &engine::Object::Create("Sdks");
        std::vector<SdkBase*> built;
        for (Wrapper w : which) built.push_back(&factories[w](*sdks));
        return built;
    }
    // Starts every wrapper in order with the collecting report handler, as the game manager does.
    void Start(const std::vector<SdkBase*>& wrappers) {
        for (SdkBase* w : wrappers) w->Init([this](const std::string& name) {
            reports.push_back({name, std::this_thread::get_id()});
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Report& r : reports) names.push_back(r.name);
        return names;
    }

    engine::Runtime runtime;
    engine::Object* sdks = nullptr;
    std::vector<Report> reports;
    const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace orvo::testing
