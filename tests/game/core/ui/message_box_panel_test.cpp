// The toast overlay: what a toast shows, its timing on real time, and the pool of toast items.
#include "PanelFixture.h"

#include "engine/i18n/Localizer.h"
#include "engine/i18n/TermDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/templates/MessageBoxPanelTemplate.h"
#include "game/core/ui/MessageBoxPanel.h"

#include <string>
#include <vector>

namespace orvo::testing {
namespace {

constexpr float kFrame = 0.05f;

class MessageBoxTest : public PanelTest {
protected:
    MessageBoxTest() {
        engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
            R"({"languages": [{"name": "English", "code": "en"}],
                "terms": {"Not enough gems": {"English": "Not enough gems!"},
                          "Not enough cash": {"English": "Not enough cash!"},
                          "Max Look AD Count": {"English": "No more videos today."}}})",
            "terms.json"));
        UIManager::Init();
    }
    ~MessageBoxTest() override { engine::Localizer::Shared().SetTerms(engine::TermDatabase{}); }

    MessageBoxPanel& OpenOverlay() {
        UIManager::Open(PanelName::MessageBoxPanel);
        Frames(1, kFrame);
        auto* panel = dynamic_cast<MessageBoxPanel*>(UIManager::GetPanel(PanelName::MessageBoxPanel));
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    static std::vector<MessageBoxItem*> ItemsUnder(const engine::Handle<engine::Object>& pool) {
        std::vector<MessageBoxItem*> items;
        for (engine::Object* child : pool->children()) {
            if (auto* item = child->GetComponent<MessageBoxItem>()) items.push_back(item);
        }
        return items;
    }
    static std::string TextOf(const MessageBoxItem& item) {
        return item.localize->object().GetComponent<engine::Text>()->text();
    }
    static float AlphaOf(const MessageBoxItem& item) { return item.group->alpha(); }
    static float YOf(const MessageBoxItem& item) {
        return item.object().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
};

TEST_F(MessageBoxTest, OnlyAnInitialisedOverlayListensAndADestroyedOneStopsListening) {
    EXPECT_EQ(MessageBoxPanel::ShowMessageBox.listenerCount(), 0u);
    MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");  // nobody listens: nothing happens

    MessageBoxPanel& panel = OpenOverlay();
    EXPECT_EQ(MessageBoxPanel::ShowMessageBox.listenerCount(), 1u);
    EXPECT_EQ(panel.bosItemPool.size(), 1u);  // the template's own item

    UIManager::Close(PanelName::MessageBoxPanel);
    UIManager::UnloadUI(PanelName::MessageBoxPanel);
    Frames(1, kFrame);
    EXPECT_EQ(MessageBoxPanel::ShowMessageBox.listenerCount(), 0u);
    MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");
    Frames(40, kFrame);
}

// One toast, with the game frozen (the toasts run on real time): the term's text at the start point,
// a rise of 300 units in 0.3 s with a fade-in of 0.15 s, a hold, a fade-out, and back to the pool at 1.3 s.
TEST_F(MessageBoxTest, AToastRisesHoldsFadesAndReturnsToThePoolOnRealTime) {
    MessageBoxPanel& panel = OpenOverlay();
    runtime.time().SetTimeScale(0.0f);
    const float startY = panel.startPosition->anchoredPosition().y;

    MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");
    ASSERT_TRUE(panel.bosItemPool.empty());
    const std::vector<MessageBoxItem*> showing = ItemsUnder(panel.showPool);
    ASSERT_EQ(showing.size(), 1u);
    MessageBoxItem& item = *showing[0];
    EXPECT_EQ(TextOf(item), "Not enough gems!");
    EXPECT_FLOAT_EQ(AlphaOf(item), 0.0f);
    EXPECT_NEAR(YOf(item), startY, 1e-3f);

    struct Check {
        int frames;       // total frames of 0.05 s since the toast was asked for
        float minAlpha;
        float maxAlpha;
        float minRise;
        float maxRise;
        bool showing;
    };
    const std::vector<Check> checks = {
        {1, 0.0f, 0.5f, 0.0f, 300.0f, true},     // rising, fading in
        {5, 1.0f, 1.0f, 200.0f, 300.0f, true},   // faded in by 0.15 s, still rising
        {8, 1.0f, 1.0f, 300.0f, 300.0f, true},   // risen by 0.3 s
        {20, 1.0f, 1.0f, 300.0f, 300.0f, true},  // holding until 1.0 s
        {24, 0.0f, 0.99f, 300.0f, 300.0f, true},  // fading out
        {28, 0.0f, 0.0f, 300.0f, 300.0f, false},  // done by 1.3 s
    };
    int done = 0;
    for (const Check& check : checks) {
        Frames(check.frames - done, kFrame);
        done = check.frames;
        SCOPED_TRACE("after frame " + std::to_string(check.frames));
        EXPECT_GE(AlphaOf(item), check.minAlpha - 1e-4f);
        EXPECT_LE(AlphaOf(item), check.maxAlpha + 1e-4f);
        EXPECT_GE(YOf(item) - startY, check.minRise - 1e-2f);
        EXPECT_LE(YOf(item) - startY, check.maxRise + 1e-2f);
        EXPECT_EQ(item.object().parent() == panel.showPool.Get(), check.showing);
    }
    EXPECT_EQ(item.object().parent(), panel.hidePool.Get());
    ASSERT_EQ(panel.bosItemPool.size(), 1u);
    EXPECT_EQ(panel.bosItemPool.front().Get(), &item);
}

TEST_F(MessageBoxTest, ToastsCloseTogetherShowAtOnceThenQueueInOrderForReuse) {
    MessageBoxPanel& panel = OpenOverlay();
    const std::vector<std::string> terms = {"Not enough gems", "Not enough cash", "Max Look AD Count"};
    for (const std::string& term : terms) {
        MessageBoxPanel::ShowMessageBox.Invoke(term);
        Frames(1, 0.03f);  // three toasts within 0.1 s
    }
    const std::vector<MessageBoxItem*> showing = ItemsUnder(panel.showPool);
    ASSERT_EQ(showing.size(), 3u);
    EXPECT_EQ(TextOf(*showing[0]), "Not enough gems!");
    EXPECT_EQ(TextOf(*showing[1]), "Not enough cash!");
    EXPECT_EQ(TextOf(*showing[2]), "No more videos today.");
    for (const MessageBoxItem* item : showing) EXPECT_TRUE(item->IsShowing());

    Frames(30, kFrame);
    EXPECT_TRUE(ItemsUnder(panel.showPool).empty());
    ASSERT_EQ(panel.bosItemPool.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(panel.bosItemPool[i].Get(), showing[i]) << i;

    // The next toast takes the first of them; no new item is made.
    MessageBoxPanel::ShowMessageBox.Invoke("Not enough cash");
    const std::vector<MessageBoxItem*> again = ItemsUnder(panel.showPool);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], showing[0]);
    EXPECT_EQ(TextOf(*again[0]), "Not enough cash!");
    EXPECT_EQ(engine::Object::FindAllOfType<MessageBoxItem>(true).size(), 3u);
}

TEST_F(MessageBoxTest, TheItemPoolGrowsOnlyWithToastsShowingAtOnce) {
    MessageBoxPanel& panel = OpenOverlay();
    for (int i = 0; i < 4; ++i) {
        MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");
        Frames(30, kFrame);  // each toast ends before the next
    }
    EXPECT_EQ(engine::Object::FindAllOfType<MessageBoxItem>(true).size(), 1u);
    EXPECT_EQ(panel.bosItemPool.size(), 1u);

    // A toast asked for in the middle of another gets an item of its own, and the first one is not
    // restarted.
    MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");
    Frames(10, kFrame);
    MessageBoxPanel::ShowMessageBox.Invoke("Not enough cash");
    Frames(18, kFrame);  // 1.4 s after the first: it is back, the second still shows
    EXPECT_EQ(ItemsUnder(panel.showPool).size(), 1u);
    EXPECT_EQ(panel.bosItemPool.size(), 1u);
    Frames(10, kFrame);
    EXPECT_EQ(panel.bosItemPool.size(), 2u);
}

}  // namespace
}  // namespace orvo::testing
