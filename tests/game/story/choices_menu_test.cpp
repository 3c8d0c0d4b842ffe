// The choice menu: the kind of each choice from its destination entry's fields and the two hub
// switches, the buttons it builds, favourability on a taken choice, and a menu of hidden choices only.
#include "ChoicesFixture.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace orvo::testing {
namespace {

using Fields = std::vector<engine::Field>;
using Calls = std::vector<std::string>;

// The value may be left out because a field like "RV" decides by its title alone.
engine::Field F(const std::string& title, const std::string& value = "") { return {title, engine::FieldType::Text, value}; }

enum class Kind { None, Ordinary, Gem, Video };

struct KindCase {
    const char* name;
    Fields fields;
    std::optional<bool> payChoice;  // the hub's payChoiceValue answer; nullopt: field empty
    std::optional<bool> rvChoice;   // the hub's isRvChoice answer; nullopt: field empty
    Kind kind;
    // Expected price written by ButtonType; 0 for all kinds but Gem.
    int number;
};

// Comparing typeid is an exact match, so a class derived from one of these buttons would come out
// as None, just like a null type.
Kind KindOf(const std::type_info* type) {
    if (type == nullptr) return Kind::None;
    if (*type == typeid(StandardUIResponseButton_Gem)) return Kind::Gem;
    if (*type == typeid(StandardUIResponseButton_AD)) return Kind::Video;
    if (*type == typeid(StandardUIResponseButton_Ordinary)) return Kind::Ordinary;
    return Kind::None;
}

// Fields are read in order and the first one that decides wins. A "Gem" field decides only with a
// whole number above zero: "0", "-5", "x", "15x" and "" are passed over, so Gem "0" followed by RV
// gives Video, and Gem "" followed by Gem "7" gives a price of 7. Titles are case-sensitive ("gem"
// is ignored). A true payChoice turns both paid kinds into Ordinary and outranks a true rvChoice,
// which alone gives None for a video.
const std::vector<KindCase> kKindCases = {
    {"NoFields", {}, {}, {}, Kind::Ordinary, 0},
    {"OtherFieldsOnly", {F("Favorability", "2"), F("gem", "9")}, {}, {}, Kind::Ordinary, 0},
    {"GemPrice", {F("Favorability", "2"), F("Gem", "15")}, {}, {}, Kind::Gem, 15},
    {"GemZero", {F("Gem", "0")}, {}, {}, Kind::Ordinary, 0},
    {"GemZeroThenVideo", {F("Gem", "0"), F("RV")}, {}, false, Kind::Video, 0},
    {"VideoBeforeGem", {F("RV"), F("Gem", "15")}, {}, false, Kind::Video, 0},
    {"GemNotANumber", {F("Gem", "x")}, {}, {}, Kind::Ordinary, 0},
    {"GemWithTrailingText", {F("Gem", "15x")}, {}, {}, Kind::Ordinary, 0},
    {"GemEmptyThenGem", {F("Gem", ""), F("Gem", "7")}, {}, {}, Kind::Gem, 7},
    {"GemNegativeIsNoPrice", {F("Gem", "-5")}, {}, {}, Kind::Ordinary, 0},
    {"PaidChoicesOff", {F("Gem", "15")}, true, {}, Kind::Ordinary, 0},
    {"PaidChoicesOffVideoToo", {F("RV")}, true, true, Kind::Ordinary, 0},
    {"PaidChoicesOn", {F("Gem", "15")}, false, {}, Kind::Gem, 15},
    {"VideoHidden", {F("RV")}, {}, true, Kind::None, 0},
    {"VideoShown", {F("RV")}, {}, false, Kind::Video, 0},
    {"VideoWithoutSwitch", {F("RV")}, {}, {}, Kind::Video, 0},
};

class ChoiceKind : public ChoicesTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ChoiceKind, ComesFromTheFirstDecidingFieldAndTheSwitches) {
    const KindCase& c = GetParam();
    // An unset optional leaves the hub field without a listener, which is a case of its own: for
    // RV, no listener and false both give Video, while true gives None.
    if (c.payChoice) DialogueAction::payChoiceValue.Assign([answer = *c.payChoice] { return answer; });
    if (c.rvChoice) DialogueAction::isRvChoice.Assign([answer = *c.rvChoice] { return answer; });
    // No row expects -1, so a matching 0 proves that ButtonType wrote the number itself.
    int number = -1;
    EXPECT_EQ(KindOf(menu->ButtonType(c.fields, number)), c.kind);
    EXPECT_EQ(number, c.number);
}

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, ChoiceKind, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With true added first and false last, Gem can come out only if the last answer counts; if the
// first one did, paid choices would be off and the kind Ordinary.
TEST_F(ChoicesTest, TheLastListenerOfASwitchDecides) {
    DialogueAction::payChoiceValue.Add([] { return true; });
    DialogueAction::payChoiceValue.Add([] { return false; });
    int number = 0;
    EXPECT_EQ(KindOf(menu->ButtonType({F("Gem", "15")}, number)), Kind::Gem);
}

TEST_F(ChoicesTest, TheMenuBuildsEachKindFromItsTemplateAndShowsBeforeThePrice) {
    MakeController();
    // Set before the menu opens, because the hub's answer is needed while the buttons are being
    // built.
    DataManager::_dontSaveData.rvChoice = false;
    OpenMenu("Choices");
    ASSERT_TRUE(MenuUp());
    auto* plain = dynamic_cast<StandardUIResponseButton_Ordinary*>(Built("Plain"));
    auto* pay = dynamic_cast<StandardUIResponseButton_Gem*>(Built("Pay"));
    auto* watch = dynamic_cast<StandardUIResponseButton_AD*>(Built("Watch"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(pay, nullptr);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(pay->gemCount, 5);
    EXPECT_EQ(pay->gemCountText->text(), "5");
    EXPECT_TRUE(watch->rvImageObject->activeSelf());
    EXPECT_EQ(plain->_ID, 2);
    EXPECT_TRUE(plain->isPlusFavorability);
    ASSERT_NE(plain->favorabilityActor, nullptr);
    EXPECT_EQ(plain->favorabilityActor->name, "Leo");
    EXPECT_FALSE(pay->isPlusFavorability);
    // Comparing the whole list also fixes the order and rules out a second show event: one for
    // each button, with entry ids 2, 3 and 4.
    EXPECT_EQ(DesignIds(), (Calls{"DialogueShow:Tessaron:Ep01:OrdinaryButton:2", "DialogueShow:Tessaron:Ep01:GemButton:3",
                                  "DialogueShow:Tessaron:Ep01:RVButton:4"}));

    // The next menu destroys these buttons and builds new ones.
    const engine::Object* old = &pay->object();
    // After this, plain, pay and watch must not be used any more; old is compared as an address
    // and not dereferenced.
    engine::DialogueSystem::Shared().StopConversation();
    OpenMenu("Choices");
    EXPECT_NE(&Built("Pay")->object(), old);
    EXPECT_EQ(menu->instantiatedButtons().size(), 3u);
}

TEST_F(ChoicesTest, AHiddenVideoChoiceGetsNoButtonAndOneErrorLine) {
    MakeController();  // rvChoice is set by default: video choices are hidden
    OpenMenu("Choices");
    EXPECT_EQ(menu->instantiatedButtons().size(), 2u);
    EXPECT_EQ(Built("Watch"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no response button template was instantiated for the response \"Watch\""), 1u);
}

TEST_F(ChoicesTest, AKindWithoutATemplateIsAnOrdinaryFreeChoice) {
    MakeController();
    // Without templates "Pay" loses its price along with its own button class. The empty purse
    // proves it: a tap that still asked for 5 gems would be refused and open the gems popup.
    menu->buttons.clear();
    DataManager::_playerData.gemCount = 0;
    OpenMenu("Choices");
    EXPECT_NE(dynamic_cast<StandardUIResponseButton_Ordinary*>(Built("Pay")), nullptr);
    Tap("Pay");
    EXPECT_EQ(Line(), "Pay");
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::NeedGemsPanel));
}

TEST_F(ChoicesTest, LinesAndTakenChoicesNamingAnActorEachStoreAFavourabilityPoint) {
    MakeController();
    Calls order;
    // What the favourability popup does with the point: store it in the drama's progress.
    DialogueAction::plusFavorability.Assign([&](const engine::Actor& actor) {
        // The suffix would show up in the lists below if a point were raised while the menu is
        // still open, so the plain "point Leo" entries also prove that the menu is already down.
        order.push_back("point " + actor.name + (MenuUp() ? " (menu up)" : ""));
        DataManager::_playerData.GetDramaSchedul()->PlusFavorability(actor.name);
    });
    // Added rather than assigned, so that listeners already on the hub keep working; the click
    // event checked at the end comes from one of them.
    DialogueAction::clickButton.Add([&](DialogueButtonType type, int id) {
        order.push_back("click " + std::string(DialogueButtonTypeName(type)) + " " + std::to_string(id));
    });
    OpenMenu("Choices");
    EXPECT_EQ(order, (Calls{"point Leo"}));  // the line "Pick"
    // Clears the list but not the drama's record, which keeps the point for "Pick".
    order.clear();
    Tap("Plain");
    EXPECT_EQ(Line(), "Plain");
    // The selection shows the chosen line (a point), then the click scores its own point and reports.
    EXPECT_EQ(order, (Calls{"point Leo", "point Leo", "click OrdinaryButton 2"}));
    const DramaSchedule& record = *DataManager::_playerData.GetDramaSchedul();
    ASSERT_EQ(record.favorabilities.size(), 1u);
    EXPECT_EQ(record.favorabilities[0].name, "Leo");
    // One point for the line "Pick" and two for the tap: the chosen line's and the click's own.
    EXPECT_EQ(record.favorabilities[0].value, 3);
    EXPECT_EQ(DesignIds().back(), "DialogueClick:Tessaron:Ep01:OrdinaryButton:2");
}

TEST_F(ChoicesTest, AnActorTheDatabaseDoesNotHoldRaisesNoPoint) {
    StandardUIResponseButton_Ordinary& button = MakeButton<StandardUIResponseButton_Ordinary>(*root, "Loose");
    // The id is stored even though actor 99 is unknown; what is left out is the favourability
    // part.
    button.SetFavorability(99, 7);
    EXPECT_EQ(button._ID, 7);
    EXPECT_FALSE(button.isPlusFavorability);
    button.SetFavorability(-1, 8);
    EXPECT_FALSE(button.isPlusFavorability);
    // A value that is not a number gives -1, the same id that SetFavorability has just been shown
    // to ignore. In the next line the first Favorability field wins, so the answer is 2 and not 1.
    EXPECT_EQ(ChoiceMenuPanel::GetActorName({F("Favorability", "x")}), -1);
    EXPECT_EQ(ChoiceMenuPanel::GetActorName({F("Gem", "3"), F("Favorability", "2"), F("Favorability", "1")}), 2);
}

TEST_F(ChoicesTest, AMenuOfHiddenVideoChoicesOnlyOffersThemAsOrdinaryOnesInsteadOfHanging) {
    MakeController();  // video choices hidden by default
    OpenMenu("OnlyVideo");
    ASSERT_TRUE(MenuUp());
    // Both choices would be hidden, which would leave the player with nothing to tap, so the menu
    // builds them all as ordinary ones and logs a single warning that names both.
    ASSERT_EQ(menu->instantiatedButtons().size(), 2u);
    EXPECT_NE(dynamic_cast<StandardUIResponseButton_Ordinary*>(Built("Video one")), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no choice could be shown (\"Video one\", \"Video two\")"), 1u);
    Tap("Video two");
    EXPECT_EQ(Line(), "Video two");
    // Taking the fallback button must not go through the ad network.
    EXPECT_EQ(engine::AdMediation::Instance().Calls().Count("showRewardedVideo"), 0u);
}

}  // namespace
}  // namespace orvo::testing
