#pragma once
// A real Runtime and asset catalogue with the core templates, test panels that count their cycle, and
// the panel manager reset around each test.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/CoreTemplates.h"
#include "game/core/ui/UIBase.h"
#include "game/core/ui/UIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvo::testing {

struct PanelCounts {
    int init = 0;
    int show = 0;
    int hide = 0;
};

// A panel that counts Init, Show and Hide under its catalogue key.
class CountingPanel : public engine::Cloneable<CountingPanel, UIBase> {
public:
    std::map<std::string, PanelCounts>* counts = nullptr;
    std::string key;

    void Init() override { ++(*counts)[key].init; }
    void Show() override {
        UIBase::Show();
        ++(*counts)[key].show;
    }
    void Hide() override {
        UIBase::Hide();
        ++(*counts)[key].hide;
    }
};

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        UIManager::Reset();
        BuiltInTemplates::Reset();
        RegisterCoreTemplates(catalogue);
    }
    ~PanelTest() override {
        UIManager::Reset();
        BuiltInTemplates::Reset();
    }

    // Registers a counting panel template under `name`'s key.
    void RegisterPanel(PanelName name, int layer, int order) {
        const std::string key(PanelNameText(name));
        catalogue.RegisterTemplate(key, [this, key, layer, order]() -> engine::Object& {
            engine::Object& root = engine::Object::CreateTemplate(key);
            root.AddComponent<engine::RectTransform>();
            auto& panel = root.AddComponent<CountingPanel>();
            panel._sortingLayer = layer;
            panel._orderInLayer = order;
            panel.counts = &counts;
            panel.key = key;
            return root;
        });
    }

    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }

    PanelCounts Counts(PanelName name) { return counts[std::string(PanelNameText(name))]; }

    // Live instances of a counting panel (active or not), templates excluded.
    int Instances(PanelName name) const {
        int found = 0;
        for (const CountingPanel* panel : engine::Object::FindAllOfType<CountingPanel>(true)) {
            if (panel->key == PanelNameText(name) && !panel->object().isDestroying()) ++found;
        }
        return found;
    }

    engine::LogCapture log;
    std::map<std::string, PanelCounts> counts;
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
};

}  // namespace orvo::testing
