// The choice guide on the story's dialogue UI: when the pointer shows, where, and what ends a wait.
#include "ChoicesFixture.h"

#include "engine/core/Time.h"
#include "game/story/dialogue/DialogueButtonGuide.h"
#include "game/story/templates/DialogueButtonGuideTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvo::testing {
namespace {

// "One": a line with a single plain response; "Two": a line with two plain responses.
std::shared_ptr<const engine::DialogueDatabase> GuideDatabase() {
    return std::make_shared<const engine::DialogueDatabase>(engine::DialogueDatabase::FromText(R"({"name": "GuideTest",
      "actors": [{"id": 1, "name": "Hero", "isPlayer": true}, {"id": 2, "name": "Leo"}],
      "conversations": [
        {"id": 1, "title": "One", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "Ready?", "links": [{"entry": 2}]},
          {"id": 2, "actor": 1, "text": "Yes", "links": [{"entry": 3}]},
          {"id": 3, "actor": 2, "conversant": 1, "text": "Go"}]},
        {"id": 2, "title": "Two", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "Which?", "links": [{"entry": 2}, {"entry": 3}]},
          {"id": 2, "actor": 1, "text": "Left", "links": [{"entry": 4}]},
          {"id": 3, "actor": 1, "text": "Right", "links": [{"entry": 4}]},
          {"id": 4, "actor": 2, "conversant": 1, "text": "Fine"}]}]})",
                                                                                        "guide-test.json"));
}

class DialogueButtonGuideTest : public ChoicesTest {
protected:
    static constexpr float kFrame = 0.05f;

    DialogueButtonGuideTest() {
        guideDatabase_ = GuideDatabase();
        engine::DialogueManager::Shared().AddDatabase(guideDatabase_);
        MakeController();  // first, as in the story scene: it assigns the hub's fields
        holder = menu->buttonTemplateHolder.Get();
        guide = &AddDialogueButtonGuide(*root, *holder);
    }
    ~DialogueButtonGuideTest() override {
        engine::DialogueSystem::Shared().StopConversation();
        engine::DialogueManager::Shared().RemoveDatabase(*guideDatabase_);
    }

    // Starts the conversation, lets the UI live for a frame (the guide starts listening then), then
    // continues to its menu.
    void OpenGuidedMenu(const std::string& conversation) {
        ASSERT_TRUE(engine::DialogueSystem::Shared().StartConversation(conversation));
        Frames(1, 0.0f);
        ASSERT_TRUE(engine::DialogueSystem::Shared().Continue());
        ASSERT_TRUE(MenuUp());
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::Object* Pointer() const { return guide->guideItem.Get(); }
    bool PointerShows() const { return Pointer() != nullptr && Pointer()->activeInHierarchy(); }
    // The built button at a holder position.
    engine::Object& Child(std::size_t index) const { return holder->child(index); }
    static engine::Vec3 WorldOf(const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->position();
    }
    static std::size_t DesignEventsStartingWith(const std::string& prefix) {
        std::size_t found = 0;
        for (const std::string& id : DesignIds()) found += id.rfind(prefix, 0) == 0 ? 1 : 0;
        return found;
    }

    engine::Object* holder = nullptr;
    DialogueButtonGuide* guide = nullptr;

private:
    std::shared_ptr<const engine::DialogueDatabase> guideDatabase_;
};

TEST_F(DialogueButtonGuideTest, TheVeryFirstMenuIsGuidedAfterAFifthOfASecondAndLaterOnesAfterTwoSeconds) {
    ASSERT_FALSE(DataManager::_playerData.isDialogueGuide);
    OpenGuidedMenu("Two");
    ASSERT_NE(Pointer(), nullptr) << "made from the template at the guide's first frame";
    EXPECT_EQ(Pointer()->parent(), holder->parent()) << "next to the holder, so it hides with the menu";
    EXPECT_TRUE(DataManager::_playerData.isDialogueGuide);
    EXPECT_EQ(DesignEventsStartingWith("DialogueShow:"), 2u) << "the controller still hears every shown button";

    Seconds(0.1f);
    EXPECT_FALSE(PointerShows());
    Seconds(0.15f);
    ASSERT_TRUE(PointerShows());
    ASSERT_EQ(holder->childCount(), 2u);
    EXPECT_EQ(WorldOf(*Pointer()), WorldOf(Child(0))) << "over the first choice: the holder holds only the choices";
    EXPECT_NE(WorldOf(Child(0)), WorldOf(Child(1)));
    EXPECT_EQ(guide->ttt.Get(), &Child(0));

    Tap("Right");
    EXPECT_FALSE(PointerShows()) << "a tap hides it";
    EXPECT_FALSE(guide->isShowButton);
    EXPECT_EQ(DesignEventsStartingWith("DialogueClick:"), 1u);

    engine::DialogueSystem::Shared().StopConversation();
    OpenGuidedMenu("Two");
    Seconds(1.9f);
    EXPECT_FALSE(PointerShows()) << "not the first time any more";
    Seconds(0.2f);
    EXPECT_TRUE(PointerShows());
    Seconds(3.0f);
    EXPECT_TRUE(PointerShows()) << "it stays until a tap";
}

TEST_F(DialogueButtonGuideTest, ATapBeforeTheTimeShowsNoPointer) {
    DataManager::_playerData.isDialogueGuide = true;
    OpenGuidedMenu("Two");
    Seconds(1.5f);
    Tap("Left");
    Seconds(3.0f);
    EXPECT_FALSE(PointerShows());
    EXPECT_FALSE(guide->isShowButton);
}

TEST_F(DialogueButtonGuideTest, AMenuOfOneChoiceIsGuidedToItAndCheckedOnce) {
    DataManager::_playerData.isDialogueGuide = true;
    OpenGuidedMenu("One");
    ASSERT_EQ(holder->childCount(), 1u);
    Seconds(2.1f);
    ASSERT_TRUE(PointerShows());
    EXPECT_EQ(WorldOf(*Pointer()), WorldOf(Child(0)));
    EXPECT_GE(guide->cd, DialogueButtonGuide::kChecked) << "checked once, and that was it";
}

// The story scene has three dialogue UIs, each with its guide on the same hub. A guide whose UI is
// hidden (and which started listening earlier, when its UI was last used) must neither wait nor take
// the brand-new player's quick first pointer from the UI that shows the menu.
TEST_F(DialogueButtonGuideTest, OnlyTheGuideOfTheUiShowingTheMenuReacts) {
    // A second UI's menu holder with its guide, used once and hidden again before this guide listens.
    engine::Object& otherUi = engine::Object::Create("Other Dialogue UI");
    engine::Object& otherHolder = engine::Object::Create("Buttons", &otherUi);
    engine::Object::Create("Old Choice", &otherHolder).SetActive(false);
    DialogueButtonGuide& other = AddDialogueButtonGuide(otherUi, otherHolder);
    engine::Object::Destroy(*guide);
    Frames(1, 0.0f);  // the other guide listens first now
    guide = &AddDialogueButtonGuide(*root, *holder);
    otherUi.SetActive(false);

    ASSERT_FALSE(DataManager::_playerData.isDialogueGuide);
    OpenGuidedMenu("Two");
    EXPECT_FALSE(other.isShowButton) << "the hidden UI's guide keeps out";
    EXPECT_TRUE(guide->isShowButton);
    Seconds(0.25f);
    EXPECT_TRUE(PointerShows()) << "the first-time pointer came after 0.2 s, in the UI that shows the menu";
    EXPECT_FALSE(other.guideItem->activeSelf());
}

TEST_F(DialogueButtonGuideTest, AFrameThatCarriesTheWaitPastFourSecondsMeansNoPointerForThatMenu) {
    DataManager::_playerData.isDialogueGuide = true;
    OpenGuidedMenu("Two");
    Frames(1, 4.5f);
    Seconds(2.0f);
    EXPECT_FALSE(PointerShows());

    // The next menu is guided as usual.
    Tap("Left");
    engine::DialogueSystem::Shared().StopConversation();
    OpenGuidedMenu("Two");
    Seconds(2.1f);
    EXPECT_TRUE(PointerShows());
}

TEST_F(DialogueButtonGuideTest, AMenuEndedWithoutATapHidesThePointerAndTheNextMenuIsGuidedAgain) {
    DataManager::_playerData.isDialogueGuide = true;
    OpenGuidedMenu("Two");
    Seconds(2.1f);
    ASSERT_TRUE(PointerShows());

    // A restart or the end screen stops the conversation under the menu: the UI closes.
    engine::DialogueSystem::Shared().StopConversation();
    Frames(1, kFrame);
    OpenGuidedMenu("Two");
    EXPECT_FALSE(PointerShows()) << "the old menu's pointer is gone";
    EXPECT_TRUE(guide->isShowButton) << "the new menu waits";
    Seconds(1.9f);
    EXPECT_FALSE(PointerShows());
    Seconds(0.2f);
    EXPECT_TRUE(PointerShows()) << "and is guided after its own two seconds";
    EXPECT_EQ(guide->ttt->name(), "Response: Left") << "over the new menu's first choice";
}

TEST_F(DialogueButtonGuideTest, AMenuTakenDownWhileTheUiStaysOpenEndsTheWait) {
    DataManager::_playerData.isDialogueGuide = true;
    OpenGuidedMenu("Two");
    Seconds(1.0f);
    standard->HideResponses();
    Seconds(0.1f);
    EXPECT_FALSE(guide->isShowButton);

    // A wait that was cut short does not carry over into the next menu.
    engine::DialogueSystem::Shared().StopConversation();
    OpenGuidedMenu("Two");
    Seconds(1.5f);
    EXPECT_FALSE(PointerShows());
    Seconds(0.6f);
    EXPECT_TRUE(PointerShows());
}

TEST_F(DialogueButtonGuideTest, ADestroyedGuideNoLongerHearsTheHub) {
    OpenGuidedMenu("Two");
    engine::Object::Destroy(*guide);
    Frames(1, kFrame);
    const std::size_t shows = DesignEventsStartingWith("DialogueShow:");
    DialogueAction::showButton.Invoke(DialogueButtonType::OrdinaryButton, 2);
    DialogueAction::clickButton.Invoke(DialogueButtonType::OrdinaryButton, 2);
    EXPECT_EQ(DesignEventsStartingWith("DialogueShow:"), shows + 1) << "the controller still does";
}

}  // namespace
}  // namespace orvo::testing
