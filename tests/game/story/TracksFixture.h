/*
 * Prepares the process-wide state that a timeline test touches (UI manager, built-in templates,
 * haptics, localizer terms, track kinds) in the constructor and clears it again in the destructor.
 * A test passes a timeline text to Play, advances the runtime with Tick, and reads the outcome
 * through the banner helpers or the director. The order of preparation matters: templates and
 * terms come before the scene and the UI, and a zero-length tick closes the setup.
 */
#pragma once
// A scene with one director playing timelines given as JSON texts (ticked in quarter seconds of game
// time), the UI root with the plot-prompt banner preloaded, the story's track kinds registered and a
// small English term list.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Haptics.h"
#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "engine/storage/Json.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/core/ui/UIManager.h"
#include "game/story/PlotPromptPanel.h"
#include "game/story/templates/StoryTemplates.h"
#include "game/story/timeline/StoryTrackKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvo::testing {

class TracksTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    TracksTest() {
        UIManager::Reset();
        BuiltInTemplates::Reset();
        engine::Haptics::Instance().Reset();
        RegisterCoreTemplates(catalogue);
        RegisterStoryTemplates(catalogue);
        RegisterStoryTrackKinds();
        engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
            R"({"languages": [{"name": "English", "code": "en"}],
                "terms": {"Ep01_Time": {"English": "Monday, 8 a.m."}, "Ep01_Place": {"English": "The harbour"}}})",
            "terms.json"));
        // The callback fills director when the scene is built, so it is registered before
        // LoadScene asks for that name.
        runtime.scenes().Register("Episode", [this](engine::Scene&) {
            director = &engine::Object::Create("Director").AddComponent<engine::PlayableDirector>();
        });
        runtime.scenes().LoadScene("Episode");
        UIManager::Init();
        UIManager::PreloadPanel(PanelName::PlotPromptPanel);
        // Runs a frame in which no time passes, before a test starts its timeline.
        runtime.Tick(0.0f);
    }
    ~TracksTest() override {
        UnregisterStoryTrackKinds();
        engine::Localizer::Shared().SetTerms(engine::TermDatabase{});
        engine::Haptics::Instance().Reset();
        UIManager::Reset();
        BuiltInTemplates::Reset();
    }

    void Play(const std::string& text) {
        director->SetAsset(std::make_shared<const engine::TimelineAsset>(
            engine::TimelineAsset::FromJson(engine::json::Json::parse(text), "episode.json")));
        director->Play();
    }
    // Tick(4) is one second of game time: 4 frames of 0.25 s.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(kFrame);
    }

    // Null if the manager returns no panel or one of another type; BannerAlpha dereferences it, so
    // it needs the preloaded banner.
    PlotPromptPanel* Banner() { return dynamic_cast<PlotPromptPanel*>(UIManager::GetPanel(PanelName::PlotPromptPanel)); }
    bool BannerOpen() { return UIManager::PanelIsOpen(PanelName::PlotPromptPanel); }
    float BannerAlpha() { return Banner()->canvasGroup->alpha(); }

    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
    engine::Handle<engine::PlayableDirector> director;
};

}  // namespace orvo::testing
