#pragma once
// The economy's panels as the game builds them, over a fresh in-memory saved game: the records, the
// pause arbitration, the wallet's delegates and the message bus are reset before and after each test.
#include "../core/ui/PanelFixture.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"

namespace orvo::testing {

class EconomyPanelTest : public PanelTest {
protected:
    EconomyPanelTest() {
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        GameSettingsTool::Reset();
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        RegisterEconomyTemplates(catalogue);
    }
    ~EconomyPanelTest() override {
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        GameSettingsTool::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
    }
};

}  // namespace orvo::testing
