/*
 * Steers the main scene by asking, at each step, which panel is open and tapping one button there:
 * the end screen first, then the makeover cards, the hub and the closet view. StepHub has to be
 * called steadily, since it counts makeovers from the drop in flaws between two calls. What is
 * left to play is read from the player data and from startHouse and startCat, and HubRobot adds
 * what was visited already. In the panels the robot works down a list of wishes, so a button that
 * cannot be reached gives way to the next one.
 */
#include "app/robot/HubRobot.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/BePrettyCardPanel.h"
#include "game/dressup/BePrettyController.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/MainMenuPanel.h"
#include "game/story/completed/GameCompletedPanel.h"

#include <initializer_list>

namespace orvo::app {
namespace {

int FlawsLeft() {
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    return static_cast<int>(look.isTeeth) + static_cast<int>(look.isAcne) + static_cast<int>(look.isGlasses);
}

bool HouseToPlay(const HubRobot& robot) {
    return DataManager::_playerData.isUnlockDeco && MainMenuController::startHouse && !robot.houseVisited;
}
bool CatToPlay(const HubRobot& robot) {
    return DataManager::_playerData.isUnlockCat && MainMenuController::startCat && !robot.catVisited;
}

// Taps the first of `wishes` that a tap reaches; false when none does.
bool TapFirst(const ScreenButtons& screen, engine::EventSystem& events, std::initializer_list<const engine::Button*> wishes) {
    for (const engine::Button* wish : wishes) {
        if (wish == nullptr) continue;
        if (const engine::ClickableButton* clickable = screen.Find(wish)) {
            events.Tap(clickable->screenPoint);
            return true;
        }
    }
    return false;
}

// The button a tutorial mask leaves open, if one shows.
const engine::Button* MaskedButton() {
    const GuideMask* mask = GuideMask::Instance();
    if (mask == nullptr || !mask->guide || !mask->ev) return nullptr;
    const engine::Object* target = mask->ev->target.Get();
    return target != nullptr ? target->GetComponent<engine::Button>() : nullptr;
}

const engine::Button* ButtonOf(const engine::Handle<MainMenuButtonBase>& base) {
    const MainMenuButtonBase* button = base.Get();
    return button != nullptr ? button->object().GetComponent<engine::Button>() : nullptr;
}

// While playPanel or prettyPanel is still tweening, the screen point of a button on it may be
// moving too, so StepHubPanel waits instead of tapping.
bool Settled(const MainMenuPanel& panel) {
    const engine::TweenRunner& tweens = engine::TweenRunner::Main();
    return !panel.IsLeaving() && !tweens.IsTweening(panel.playPanel.Get()) && !tweens.IsTweening(panel.prettyPanel.Get());
}

// The flaw cards come before the close button, so the sheet is closed only when none of the cards
// can be tapped. False here means that nothing was reachable, and StepHub passes that on.
bool StepCards(BePrettyCardPanel& cards, const ScreenButtons& screen, engine::EventSystem& events) {
    if (cards.IsLeaving()) return true;
    const engine::TweenRunner& tweens = engine::TweenRunner::Main();
    if (tweens.IsTweening(cards.closeButtonRt.Get())) return true;  // still coming in
    return TapFirst(screen, events,
                    {cards.teethCard.Get(), cards.acneCard.Get(), cards.glassesCard.Get(), cards.closeButton.Get(),
                     MaskedButton()});
}

bool StepHubPanel(HubRobot& robot, MainMenuPanel& hub, const ScreenButtons& screen, engine::EventSystem& events) {
    if (!Settled(hub)) return true;
    const bool prettyShown = hub.prettyPanel && hub.prettyPanel->object().activeSelf();
    // A null entry drops out of the wishes below, so a place already visited or still locked is
    // passed over.
    const engine::Button* house = HouseToPlay(robot) ? ButtonOf(hub.decoButton) : nullptr;
    const engine::Button* cat = CatToPlay(robot) ? ButtonOf(hub.petButton) : nullptr;
    // The wishes in order; a tutorial step may leave only one of them (or the main button) to tap.
    for (const engine::Button* wish : std::initializer_list<const engine::Button*>{
             prettyShown ? hub.prettyButton.Get() : nullptr, house, cat, hub.playButton.Get(),
             ButtonOf(hub.mainButton), MaskedButton()}) {
        const engine::ClickableButton* target = wish != nullptr ? screen.Find(wish) : nullptr;
        if (target == nullptr) continue;
        // The visit is marked only when the button can be tapped, so a house out of reach is tried
        // again at a later step. A null house cannot match, as wish is not null here.
        if (wish == house) robot.houseVisited = true;
        if (wish == cat) robot.catVisited = true;
        events.Tap(target->screenPoint);
        return true;
    }
    return false;
}

}  // namespace

bool HubHasWork() {
    // A fresh robot has visited nothing, so the answer depends on the game alone and stays true
    // after the house or cat was visited, as long as one of them is unlocked and can start.
    HubRobot fresh;
    return FlawsLeft() > 0 || HouseToPlay(fresh) || CatToPlay(fresh);
}

bool StepHub(HubRobot& robot, const ScreenButtons& screen, engine::EventSystem& events) {
    const int flaws = FlawsLeft();
    // Runs before the home test, so makeovers are counted without home too. The first call goes
    // from -1 to, say, 3 and adds nothing; a later fall from 3 to 2 adds 1.
    if (robot.flawsLeft > flaws) robot.makeovers += robot.flawsLeft - flaws;
    robot.flawsLeft = flaws;
    if (!robot.home) return false;

    // The end screen's way to the main scene, when the hub has something to play.
    if (auto* end = dynamic_cast<GameCompletedPanel*>(UIManager::GetPanel(PanelName::GameCompletedPanel));
        end != nullptr && UIManager::PanelIsOpen(PanelName::GameCompletedPanel)) {
        if (end->isClackButton || !DataManager::_playerData.isUnlockStory || !HubHasWork()) return false;
        return TapFirst(screen, events, {end->storyButton.Get()});
    }

    MainMenuController* main = engine::Object::FindFirstOfType<MainMenuController>();
    if (main == nullptr) return false;
    // A new controller instance means a new visit to the main scene, so the house and the cat may
    // be played once more.
    if (main->instanceId() != robot.hubInstance) {
        robot.hubInstance = main->instanceId();
        robot.houseVisited = robot.catVisited = false;
    }
    if (auto* cards = dynamic_cast<BePrettyCardPanel*>(UIManager::GetPanel(PanelName::BePrettyCardPanel));
        cards != nullptr && UIManager::PanelIsOpen(PanelName::BePrettyCardPanel)) {
        return StepCards(*cards, screen, events);
    }
    if (const BePrettyController* stage = main->bePretty.Get(); stage != nullptr && stage->IsPlayingMakeover()) {
        return true;  // the makeover plays; the cards come back at its end
    }
    if (auto* hub = dynamic_cast<MainMenuPanel*>(UIManager::GetPanel(PanelName::MainMenuPanel));
        hub != nullptr && UIManager::PanelIsOpen(PanelName::MainMenuPanel)) {
        return StepHubPanel(robot, *hub, screen, events);
    }
    // The closet view: to the hub while it has something to play.
    if (std::string_view(main->ViewName()) == "closet" && HubHasWork()) {
        return TapFirst(screen, events, {main->homeButton.Get()});
    }
    return false;
}

}  // namespace orvo::app
