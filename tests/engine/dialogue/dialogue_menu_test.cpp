// The standard dialogue UI: subtitle panel, response menu and buttons, their extension points, and the
// frame loop's allocations while a conversation waits.
#include "DialogueRuntimeFixture.h"

#include "engine/dialogue/StandardDialogueUI.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dialogue_test {
namespace {

using engine::Button;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::Response;
using engine::StandardDialogueUI;
using engine::StandardUIMenuPanel;
using engine::StandardUIResponseButton;
using engine::StandardUISubtitlePanel;
using Calls = std::vector<std::string>;

// One list for the button, menu and panel hooks, so the order between them can be compared. It
// outlives a single test, which is why the fixture's constructor empties it.
std::vector<std::string> Trace;  // what the hooks below did, in order

// A priced kind: a tap is held until the game calls `pay`.
class PricedButton final : public engine::Cloneable<PricedButton, StandardUIResponseButton> {
public:
    // Gives the same type that KindMenu::ButtonType returns for a "Gem" field, which is how a
    // template of this class is matched to a priced response.
    const std::type_info* ButtonKind() const override { return &typeid(PricedButton); }
    void Show() override { Trace.push_back("show priced " + std::to_string(response().entry->id)); }
    // Does not pass the tap on, so the response stays unchosen. What the base class would have
    // done at once is stored in `pay` for the game to run later.
    void OnClick() override {
        Trace.push_back("click priced");
        // The payment may come back after the menu has destroyed this button. The closure
        // therefore holds a handle and looks the button up when it runs, instead of capturing
        // `this`.
        const engine::Handle<PricedButton> self(*this);
        pay = [self] {
            // The qualified name skips the override above. A plain OnClick() would come back here
            // and only store another `pay`, and the response would not be chosen.
            if (PricedButton* live = self.Get()) live->StandardUIResponseButton::OnClick();
        };
    }
    int price = 0;
    std::function<void()> pay;
};

class OrdinaryButton final : public engine::Cloneable<OrdinaryButton, StandardUIResponseButton> {
public:
    void Show() override { Trace.push_back("show ordinary " + std::to_string(response().entry->id)); }
};

// Kinds from the destination's fields: "Gem" is priced, "RV" gets no button.
class KindMenu final : public engine::Cloneable<KindMenu, StandardUIMenuPanel> {
public:
    // The first "Gem" or "RV" field decides and later fields are not looked at. "Gem" with the
    // value 15 gives the priced type and number 15; no such field gives the ordinary type and
    // number 0. A null result means that the response is to have no button.
    const std::type_info* ButtonType(const std::vector<engine::Field>& fields, int& number) override {
        number = 0;
        for (const engine::Field& field : fields) {
            if (field.title == "Gem") {
                // std::stoi throws if the value does not start with a number, so a "Gem" field
                // needs a numeric value.
                number = std::stoi(field.value);
                return &typeid(PricedButton);
            }
            if (field.title == "RV") return nullptr;
        }
        return &typeid(OrdinaryButton);
    }
    // Runs after the button has received its response, since the entry id is read from the button
    // itself, and before the button's Show.
    void OnBeforeShowButton(StandardUIResponseButton& button, const Response&) override {
        Trace.push_back("before " + std::to_string(button.response().entry->id));
    }
    void OnButtonShown(StandardUIResponseButton& button, const Response&, const std::type_info* kind, int number) override {
        Trace.push_back("shown " + button.object().name() + " #" + std::to_string(number));
        // The price arrives after Show has run, so a priced button cannot rely on it inside Show.
        // The reference cast throws if the kind and the class of the button ever disagree.
        if (kind == &typeid(PricedButton)) dynamic_cast<PricedButton&>(button).price = number;
    }
};

class CountingSubtitles final : public engine::Cloneable<CountingSubtitles, StandardUISubtitlePanel> {
public:
    void ShowSubtitle(const engine::Subtitle& subtitle) override {
        // The base call comes first, so the panel's texts are already written when the line is
        // traced.
        StandardUISubtitlePanel::ShowSubtitle(subtitle);
        Trace.push_back("line " + std::string(subtitle.text));
    }
};

// A button object: Image-less, a Button, a response button of type T and a label.
template <class T>
T& MakeButton(Object& parent, const std::string& name, bool active) {
    Object& object = Object::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 100});
    object.AddComponent<Button>();
    T& button = object.AddComponent<T>();
    Object& label = Object::Create("Text", &object);
    button.label = label.AddComponent<engine::Text>();
    // Done last, once the components and the label are in place. Slots and templates are made
    // inactive so that they stay out of sight until a menu uses them.
    object.SetActive(active);
    return button;
}

class DialogueMenuTest : public DialogueRuntimeTest {
protected:
    DialogueMenuTest() {
        Trace.clear();
        root = &Object::Create("Standard UI");
        standard = &StandardDialogueUI::Build(*root);
        // From here the system drives the stock UI, so these tests read the widgets themselves.
        system.SetDialogueUI(standard);
    }

    // The standard UI's menu replaced by a KindMenu with fixed slots [0, 1] and a priced template.
    KindMenu& UseKindMenu() {
        // Relies on the order in which Build creates its children: the second one carries the menu
        // panel. A change of that order has to be followed here.
        Object& menuObject = *root->children()[1];
        KindMenu& menu = menuObject.AddComponent<KindMenu>();
        // The holder is taken over from the stock panel, so this must come before that panel is
        // destroyed below.
        menu.buttonTemplateHolder = standard->menuPanel->buttonTemplateHolder;
        menu.buttonTemplate = MakeButton<OrdinaryButton>(menuObject, "Ordinary template", false);
        menu.buttons = {MakeButton<StandardUIResponseButton>(menuObject, "Slot 0", false),
                        MakeButton<StandardUIResponseButton>(menuObject, "Slot 1", false),
                        MakeButton<PricedButton>(menuObject, "Priced template", false)};
        Object::Destroy(*standard->menuPanel);
        // Points the UI at the new panel. The system needs no second SetDialogueUI, because it
        // reaches the menu through the same StandardDialogueUI.
        standard->menuPanel = menu;
        return menu;
    }

    std::vector<std::string> BuiltNames(const StandardUIMenuPanel& menu) const {
        std::vector<std::string> names;
        for (const auto& handle : menu.instantiatedButtons()) names.push_back(handle->name());
        return names;
    }

    Object* root = nullptr;
    StandardDialogueUI* standard = nullptr;
};

TEST_F(DialogueMenuTest, TheStockUIShowsLinesAndTakesTapsOnBuiltButtons) {
    system.StartConversation("Tessaron Ep01");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(standard->subtitlePanel->portraitName->text(), "Leo");
    EXPECT_EQ(standard->subtitlePanel->subtitleText->text(), "You're the new consultant? You're late.");
    // The first continue leads to the second line, the next one to the menu.
    system.Continue();
    system.Continue();
    StandardUIMenuPanel& menu = *standard->menuPanel;
    EXPECT_EQ(BuiltNames(menu), (Calls{"Response: Ready as I'll ever be.", "Response: Hand me your notes first."}));
    EXPECT_EQ(menu.firstSelected(), menu.instantiatedButtons()[0].Get());
    const auto first = menu.instantiatedButtons()[0]->GetComponent<engine::RectTransform>()->anchoredPosition();
    const auto second = menu.instantiatedButtons()[1]->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_EQ(second.y - first.y, -90.0f);  // placed in order down the holder
    // Clicks the Button component, the way a tap arrives. The button reads "Hand me your notes
    // first.", while the line then spoken is the entry's own text, so menu text and line text are
    // seen to differ.
    menu.instantiatedButtons()[1]->GetComponent<Button>()->Click();
    EXPECT_EQ(standard->subtitlePanel->subtitleText->text(), "Not without your notes. Hand them over.");
    EXPECT_FALSE(menu.isOpen());
    system.Continue();
    system.Continue();
    EXPECT_FALSE(root->activeSelf());  // closed at the end
}

TEST_F(DialogueMenuTest, ResponsesWithAPositionTakeTheirFixedButtonAndTheOthersAreBuiltByKind) {
    KindMenu& menu = UseKindMenu();
    // Takes over the stock panel's widgets, so the lines still appear in the same texts and are
    // traced as well.
    auto& counting = standard->subtitlePanel->object().AddComponent<CountingSubtitles>();
    counting.portraitName = standard->subtitlePanel->portraitName;
    counting.subtitleText = standard->subtitlePanel->subtitleText;
    standard->subtitlePanel = counting;
    LogCapture log;
    system.StartConversation("Menu");
    system.Continue();
    // "A" (position 1) sits in slot 1; "B" (Gem 15) is a copy of the priced template; "C" (RV) gets no
    // button and one error line.
    StandardUIResponseButton& slot1 = *menu.buttons[1];
    EXPECT_TRUE(slot1.object().activeSelf());
    EXPECT_EQ(slot1.label->text(), "A");
    EXPECT_FALSE(menu.buttons[0]->object().activeSelf());
    ASSERT_EQ(BuiltNames(menu), (Calls{"Response: B"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "no response button template was instantiated for the response \"C\""), 1u);
    auto* priced = menu.instantiatedButtons()[0]->GetComponent<PricedButton>();
    ASSERT_NE(priced, nullptr);
    EXPECT_EQ(priced->price, 15);
    // Only "B" passes through the hooks, in the order before, Show, shown. "A" in its fixed slot
    // leaves no "before" entry, and "C" has no button to announce.
    EXPECT_EQ(Trace, (Calls{"line Pick", "before 3", "show priced 3", "shown Response: B #15"}));

    // The priced tap is held: nothing is chosen until the game pays.
    priced->object().GetComponent<Button>()->Click();
    EXPECT_TRUE(system.IsShowingResponses());
    // Runs the base click that was held back, which chooses "B" and shows its line.
    priced->pay();
    EXPECT_EQ(Line(), "B");
    EXPECT_EQ(Trace.back(), "line B");
}

TEST_F(DialogueMenuTest, EachMenuBuildsNewButtonsAndAnOrdinaryKindUsesTheTemplate) {
    KindMenu& menu = UseKindMenu();
    int changes = 0;
    menu.onContentChanged.AddListener([&] { ++changes; });
    // Fields no kind claims give ordinary buttons.
    std::vector<Response> responses;
    // The temporary result gives up its hold on the database at the end of this statement. The
    // pointer stays valid because the manager still has that database loaded.
    const engine::Conversation* tess = manager.FindConversation("Tessaron Ep01").conversation;
    responses.push_back({tess->FindEntry(3), "first"});
    responses.push_back({tess->FindEntry(5), "second"});
    // Calls the panel directly, with no conversation playing, so the system takes part only as the
    // target for taps.
    menu.ShowResponses(nullptr, responses, system);
    ASSERT_EQ(BuiltNames(menu), (Calls{"Response: first", "Response: second"}));
    EXPECT_NE(menu.instantiatedButtons()[0]->GetComponent<OrdinaryButton>(), nullptr);
    // Kept as a raw pointer across the rebuild. The old object is marked for destruction but not
    // yet freed, so it can still be asked below, and a new button cannot have the same address.
    const Object* old = menu.instantiatedButtons()[0].Get();
    menu.ShowResponses(nullptr, responses, system);
    EXPECT_NE(menu.instantiatedButtons()[0].Get(), old);
    EXPECT_TRUE(old->isDestroying());
    EXPECT_EQ(changes, 2);
    // A menu not of the system: a tap is refused as stale.
    EXPECT_FALSE(system.ChooseResponse(responses[0]));
}

TEST_F(DialogueMenuTest, AWaitingConversationDoesNotAllocatePerFrame) {
    auto& director = Object::Create("Cut").AddComponent<engine::PlayableDirector>();
    // Director and delay must both outlast the 55 frames of 0.02 s, about 1.1 s in all, or the
    // measured frames would include the end of the line.
    director.duration = 1000;
    UseSequence("PlayDirector(Cut); Delay(500)");
    system.StartConversation("Seq");
    // The first frames may still allocate, for instance while buffers grow to their working size.
    // The count is taken after them, so only the steady state is measured.
    Tick(0.02f, 5);  // warm
    long long before = counting::AllocationCount();
    Tick(0.02f, 50);
    EXPECT_EQ(counting::AllocationCount() - before, 0) << "on a line with a running delay";

    // Ends "Seq" and begins anew, so the frames on a menu get their own warm-up before the count
    // is read again.
    system.StartConversation("Menu");
    system.Continue();
    Tick(0.02f, 5);
    before = counting::AllocationCount();
    Tick(0.02f, 50);
    EXPECT_EQ(counting::AllocationCount() - before, 0) << "on a menu";
}

}  // namespace
}  // namespace dialogue_test
