#pragma once
// Shared pieces of the dialogue runtime tests: a Runtime, a manager with the bundled Tessaron database
// and a small test database loaded, a dialogue system on it, and a UI that records what it is asked.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dialogue_test {

// Records each call as text: "open", "sub Leo: <line>", "menu <a>|<b>", "hide menu", "hide sub", "close".
class RecordingUI final : public engine::Cloneable<RecordingUI, engine::DialogueUI> {
public:
    void Open() override { calls.push_back("open"); }
    void Close() override { calls.push_back("close"); }
    void ShowSubtitle(const engine::Subtitle& subtitle) override {
        calls.push_back("sub " + std::string(subtitle.speakerName()) + ": " + std::string(subtitle.text));
    }
    void HideSubtitle() override { calls.push_back("hide sub"); }
    void ShowResponses(const engine::Subtitle* prompt, std::span<const engine::Response> responses,
                       engine::ResponseTarget& target) override {
        std::string text = "menu";
        for (std::size_t i = 0; i < responses.size(); ++i) text += (i == 0 ? " " : "|") + std::string(responses[i].text);
        if (prompt == nullptr) text += " (no prompt)";
        calls.push_back(text);
        lastTarget = &target;
    }
    void HideResponses() override { calls.push_back("hide menu"); }

    std::vector<std::string> calls;
    engine::ResponseTarget* lastTarget = nullptr;
};

// A small database for sequences, groups and menus. "Seq": line "One" (actor Ann, sequence `sequence`)
// then line "Two". "Groups": start -> group -> group -> line "Deep". "Loop": start -> a loop of groups.
// "Menu": line "Pick" -> responses "A" (buttonPosition 1), "B" (Gem 15), "C" (RV) -> line "End".
inline std::shared_ptr<const engine::DialogueDatabase> MakeTestDatabase(const std::string& sequence = "") {
    engine::json::Json root = engine::json::Json::parse(R"({"name": "Test",
      "actors": [{"id": 1, "name": "Hero", "isPlayer": true}, {"id": 2, "name": "Ann"}],
      "conversations": [
        {"id": 1, "title": "Seq", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "One", "links": [{"entry": 2}]},
          {"id": 2, "actor": 2, "conversant": 1, "text": "Two"}]},
        {"id": 2, "title": "Groups", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "isGroup": true, "links": [{"entry": 2}]},
          {"id": 2, "isGroup": true, "links": [{"entry": 3}]},
          {"id": 3, "actor": 2, "conversant": 1, "text": "Deep"}]},
        {"id": 3, "title": "Loop", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "isGroup": true, "links": [{"entry": 2}]},
          {"id": 2, "isGroup": true, "links": [{"entry": 1}]}]},
        {"id": 4, "title": "Menu", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "Pick", "links": [{"entry": 2}, {"entry": 3}, {"entry": 4}]},
          {"id": 2, "text": "A", "buttonPosition": 1, "links": [{"entry": 5}]},
          {"id": 3, "text": "B", "fields": [{"title": "Gem", "type": "Number", "value": "15"}], "links": [{"entry": 5}]},
          {"id": 4, "text": "C", "fields": [{"title": "RV", "type": "Boolean", "value": ""}], "links": [{"entry": 5}]},
          {"id": 5, "actor": 2, "conversant": 1, "text": "End"}]}]})");
    root["conversations"][0]["entries"][1]["sequence"] = sequence;
    return std::make_shared<const engine::DialogueDatabase>(engine::DialogueDatabase::FromJson(root, "test.json"));
}

inline std::shared_ptr<const engine::DialogueDatabase> LoadTessaron() {
    engine::ResourceFile file(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "dialogue/Tessaron.json");
    return std::make_shared<const engine::DialogueDatabase>(
        engine::DialogueDatabase::FromResource(file.ReadJson(file.Name()), file));
}

class DialogueRuntimeTest : public ::testing::Test {
protected:
    DialogueRuntimeTest() {
        manager.AddDatabase(LoadTessaron());
        manager.AddDatabase(MakeTestDatabase());
        ui = &engine::Object::Create("Dialogue UI").AddComponent<RecordingUI>();
        system.SetDialogueUI(ui);
        system.conversationStarted.AddListener([this](std::string_view title) { events.push_back("started " + std::string(title)); });
        system.conversationEnded.AddListener([this](std::string_view title) { events.push_back("ended " + std::string(title)); });
    }

    // Replaces the test database with one whose "Seq" line 1 runs `sequence`.
    void UseSequence(const std::string& sequence) {
        manager.RemoveDatabase(*manager.Databases().back());
        manager.AddDatabase(MakeTestDatabase(sequence));
    }
    void Tick(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(seconds);
    }
    std::string Line() const {
        const engine::Subtitle* subtitle = system.CurrentSubtitle();
        return subtitle == nullptr ? "" : std::string(subtitle->text);
    }

    engine::Runtime runtime;
    engine::DialogueManager manager;
    std::vector<std::string> events;  // before the system: its destruction ends a conversation
    engine::DialogueSystem system{manager};
    RecordingUI* ui = nullptr;
};

}  // namespace dialogue_test
