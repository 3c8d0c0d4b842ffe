/*
 * Runs the hub menu's slide animations and decides which taps count. Init wires the buttons and
 * records where each group rests and hides; Show refreshes the locks and slides the groups in.
 * Most tap handlers pass their action to HideTween, which runs it once the play group is out, and
 * leaving_ blocks further taps until then. Tutorial progress lives in the shared player data:
 * ShowStep reads a counter to put up a mask, and CompleteStep moves it on when the button is
 * tapped.
 */
#include "game/dressup/MainMenuPanel.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"

#include <utility>

namespace orvo {
namespace {

// Gives null for an empty button handle, which ShowStep takes as nothing to point at, so callers
// need no check of their own.
engine::RectTransform* RectOf(const engine::Handle<engine::Button>& button) {
    engine::Button* target = button.Get();
    return target != nullptr ? target->object().GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* RectOf(const engine::Handle<MainMenuButtonBase>& button) {
    MainMenuButtonBase* target = button.Get();
    return target != nullptr ? target->object().GetComponent<engine::RectTransform>() : nullptr;
}

// One remaining flag is enough: with only isTeeth set the pretty group is shown, and with all
// three cleared SlideIn hides it.
bool AnyMakeoverLeft() {
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    return look.isAcne || look.isTeeth || look.isGlasses;
}

}  // namespace

void MainMenuPanel::RemapReferences(const engine::CloneMap& map) {
    mainButton = map.Remap(mainButton);
    clothButton = map.Remap(clothButton);
    decoButton = map.Remap(decoButton);
    petButton = map.Remap(petButton);
    epButton = map.Remap(epButton);
    playButton = map.Remap(playButton);
    prettyButton = map.Remap(prettyButton);
    menuPanel = map.Remap(menuPanel);
    epPanel = map.Remap(epPanel);
    playPanel = map.Remap(playPanel);
    prettyPanel = map.Remap(prettyPanel);
    prettyNotice = map.Remap(prettyNotice);
    mainMenu = map.Remap(mainMenu);
}

void MainMenuPanel::Init() {
    UIBase::Init();
    const engine::Handle<MainMenuPanel> self(this);
    // Two helpers are needed because a MainMenuButtonBase takes its callback through Init, while a
    // plain Button takes a click listener. Both capture a handle to the panel, so a tap after the
    // panel is gone does nothing.
    const auto bind = [&](const engine::Handle<MainMenuButtonBase>& button, void (MainMenuPanel::*handler)()) {
        if (MainMenuButtonBase* base = button.Get()) {
            base->Init(*this, [self, handler] {
                if (MainMenuPanel* panel = self.Get()) (panel->*handler)();
            });
        }
    };
    bind(mainButton, &MainMenuPanel::MainButton);
    bind(clothButton, &MainMenuPanel::ClothButton);
    bind(decoButton, &MainMenuPanel::DecoButton);
    bind(petButton, &MainMenuPanel::PetButton);
    const auto listen = [&](const engine::Handle<engine::Button>& button, void (MainMenuPanel::*handler)()) {
        if (engine::Button* target = button.Get()) {
            target->onClick.AddListener([self, handler] {
                if (MainMenuPanel* panel = self.Get()) (panel->*handler)();
            });
        }
    };
    listen(epButton, &MainMenuPanel::EpButton);
    listen(playButton, &MainMenuPanel::PlayButton);
    listen(prettyButton, &MainMenuPanel::PrettyButton);

    // The resting places are read from the current layout, so this has to run before any slide
    // moves a group; a read in mid-slide would store a halfway point as the origin.
    if (engine::RectTransform* rect = menuPanel.Get()) menuOrigin = rect->anchoredPosition3D();
    if (engine::RectTransform* rect = epPanel.Get()) epOrigin = rect->anchoredPosition3D();
    if (engine::RectTransform* rect = playPanel.Get()) playOrigin = rect->anchoredPosition3D();
    if (engine::RectTransform* rect = prettyPanel.Get()) prettyOrigin = rect->anchoredPosition3D();
    // The menu group hides at a fixed point, while the side groups keep their own height and
    // change only x and z: a play group resting at (-80, 40, 0) hides at (150, 40, 0).
    menuPosition = {0.0f, -100.0f, 0.0f};
    epPosition = {-150.0f, epOrigin.y, 0.0f};
    playPosition = {150.0f, playOrigin.y, 0.0f};
    prettyPosition = {-150.0f, prettyOrigin.y, 0.0f};
    StartWiggle();
}

// Started from Init and not from Show, so reopening the hub does not stack a second endless
// sequence on the badge.
void MainMenuPanel::StartWiggle() {
    engine::RectTransform* notice = prettyNotice.Get();
    if (notice == nullptr) return;
    notice->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    engine::TweenRunner& tweens = engine::TweenRunner::Main();
    const engine::Handle<engine::RectTransform> target(notice);
    engine::Tween turn = tweens.Rotate(
        target, [target] { return target ? target->localEulerAngles() : engine::Vec3{}; },
        [target](const engine::Vec3& angles) {
            if (target) target->SetLocalEulerAngles(angles);
        },
        {0.0f, 0.0f, 15.0f}, 0.25f);
    // Six legs of 0.25 s make three swings to 15 degrees and back, 1.5 s in all. An even number
    // ends upright, so the 1 s rest shows a straight badge and the whole cycle takes 2.5 s.
    turn.SetEase(engine::Ease::Linear).SetLoops(6, engine::LoopType::Yoyo);
    tweens.CreateSequence(target).Append(turn).AppendInterval(1.0f).SetLoops(-1);
}

void MainMenuPanel::Show() {
    UIBase::Show();
    mainMenu = engine::Object::FindFirstOfType<MainMenuController>();
    const PlayerData& player = DataManager::_playerData;
    // The flags are read on each show, so a feature unlocked while the hub was closed looks
    // unlocked at the next opening. The main button has no flag and is never locked.
    if (MainMenuButtonBase* button = mainButton.Get()) button->RefreshLockStatus(true);
    if (MainMenuButtonBase* button = clothButton.Get()) button->RefreshLockStatus(player.isUnlockCloset);
    if (MainMenuButtonBase* button = decoButton.Get()) button->RefreshLockStatus(player.isUnlockDeco);
    if (MainMenuButtonBase* button = petButton.Get()) button->RefreshLockStatus(player.isUnlockCat);
    SlideIn();
}

// Starts from wherever the group stands, so a slide-out begun during the slide-in does not jump.
// The handle is tested on each read and write because the group can vanish during the slide. The
// tween is returned so that callers can add a delay or a completion.
engine::Tween MainMenuPanel::Move(engine::RectTransform& rect, engine::Vec3 to) {
    const engine::Handle<engine::RectTransform> target(rect);
    return engine::TweenRunner::Main().To(
        target, [target] { return target ? target->anchoredPosition3D() : engine::Vec3{}; },
        [target](const engine::Vec3& position) {
            if (target) target->SetAnchoredPosition3D(position);
        },
        to, kSlideSeconds);
}

// Kills by target, so the badge's wiggle, which runs on prettyNotice, goes on. It comes before
// each new set of moves; otherwise an old and a new slide would both drive the same group.
void MainMenuPanel::KillSlides() {
    engine::TweenRunner& tweens = engine::TweenRunner::Main();
    for (const engine::Handle<engine::RectTransform>* group : {&menuPanel, &epPanel, &playPanel, &prettyPanel}) {
        if (engine::RectTransform* rect = group->Get()) tweens.Kill(engine::Handle<engine::HandleTarget>(rect));
    }
}

void MainMenuPanel::SlideIn() {
    KillSlides();
    // Needed besides the reset in HideTween: if the hub is shown again during a slide-out, the
    // tween that would have cleared the flag has just been killed, and the buttons would stay
    // dead.
    leaving_ = false;
    const engine::Handle<MainMenuPanel> self(this);
    engine::RectTransform* menu = menuPanel.Get();
    engine::RectTransform* ep = epPanel.Get();
    engine::RectTransform* play = playPanel.Get();
    engine::RectTransform* pretty = prettyPanel.Get();
    // Groups jump to their hidden places first, so the slide-in looks the same even when it
    // interrupts another slide.
    if (menu != nullptr) menu->SetAnchoredPosition3D(menuPosition);
    if (ep != nullptr) ep->SetAnchoredPosition3D(epPosition);
    if (play != nullptr) play->SetAnchoredPosition3D(playPosition);
    if (pretty != nullptr) pretty->SetAnchoredPosition3D(prettyPosition);
    if (menu != nullptr) Move(*menu, menuOrigin);
    if (ep != nullptr) Move(*ep, epOrigin);
    if (play != nullptr) {
        Move(*play, playOrigin).OnComplete([self] {
            if (self) self->PlayGroupArrived();
        });
    }
    if (pretty != nullptr) {
        // A hidden group gets no tween, so PrettyGroupArrived is not called and its tutorial step
        // is not shown. A visible one arrives after 0.5 + 0.35 = 0.85 s, well behind the play
        // group's 0.35 s.
        const bool shown = AnyMakeoverLeft();
        pretty->object().SetActive(shown);
        if (shown) {
            Move(*pretty, prettyOrigin).SetDelay(kPrettyDelaySeconds).OnComplete([self] {
                if (self) self->PrettyGroupArrived();
            });
        }
    }
}

// Each counter holds a single step, so at most one of two calls for the same tutorial passes: with
// KeepCatGuide at 4 the call for step 1 returns and the call for step 4 masks the play button.
void MainMenuPanel::PlayGroupArrived() {
    PlayerData& player = DataManager::_playerData;
    ShowStep(GA_TutorialType::Pretty, player.bePrettyGuide, 6, RectOf(playButton));
    // The house's and the cat's first steps point at their buttons, so only once those take a tap.
    if (player.isUnlockCat) ShowStep(GA_TutorialType::KeepCat, player.KeepCatGuide, 1, RectOf(petButton));
    ShowStep(GA_TutorialType::KeepCat, player.KeepCatGuide, 4, RectOf(playButton));
    if (player.isUnlockDeco) ShowStep(GA_TutorialType::Deco, player.DecoGuide, 1, RectOf(decoButton));
    ShowStep(GA_TutorialType::Deco, player.DecoGuide, 9, RectOf(playButton));
}

void MainMenuPanel::PrettyGroupArrived() {
    ShowStep(GA_TutorialType::Pretty, DataManager::_playerData.bePrettyGuide, 1, RectOf(prettyButton));
}

// Only reads the counter, so a step whose button was not tapped is shown again the next time its
// group arrives.
void MainMenuPanel::ShowStep(GA_TutorialType type, int& guide, int step, engine::RectTransform* target) {
    if (guide != step || target == nullptr || !target->object().activeInHierarchy()) return;
    GuideMask* mask = GuideMask::Instance();
    // Returning here keeps the Start event from being sent for a step the player was never shown.
    if (mask == nullptr) return;
    mask->CreateCircleMaskoffset(*target, 0.0f, nullptr);
    GameAnalyticsTool::TutorialEvents(type, step, engine::ProgressionStatus::Start);
}

// guide refers straight into the player data. With KeepCatGuide at 1, completing step 1 stores 2,
// so a repeated call does nothing and step 1 no longer matches in ShowStep. Handlers can therefore
// call this without checking which step is current.
void MainMenuPanel::CompleteStep(GA_TutorialType type, int& guide, int step) {
    if (guide != step) return;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    GameAnalyticsTool::TutorialEvents(type, step, engine::ProgressionStatus::Complete);
    guide = step + 1;
}

// Callers test leaving_ first: a second call during a slide-out would kill the play group's tween
// and lose the action waiting on it.
void MainMenuPanel::HideTween(std::function<void()> action) {
    KillSlides();
    leaving_ = true;
    const engine::Handle<MainMenuPanel> self(this);
    if (engine::RectTransform* menu = menuPanel.Get()) Move(*menu, menuPosition);
    if (engine::RectTransform* ep = epPanel.Get()) Move(*ep, epPosition);
    if (engine::RectTransform* pretty = prettyPanel.Get()) Move(*pretty, prettyPosition);
    engine::RectTransform* play = playPanel.Get();
    // The action hangs on the play group's tween, so without that group it has to run at once or
    // it would never run.
    if (play == nullptr) {
        leaving_ = false;
        action();
        return;
    }
    Move(*play, playPosition).OnComplete([self, action = std::move(action)] {
        // If the panel is gone by the end of the slide, the action is dropped.
        if (!self) return;
        self->leaving_ = false;
        action();
    });
}

void MainMenuPanel::PlayButton() {
    if (leaving_) return;
    HideTween([] {
        UIManager::Open(PanelName::LoadingPanel);
        UIManager::Close(PanelName::MainMenuPanel);
        UIManager::Close(PanelName::EpisodesPanel);
        UIManager::Close(PanelName::GameSettingsPanel);
        UIManager::Close(PanelName::CurrencyPanel);
    });
    DataManager::_dontSaveData.isGameRestart = true;
    PlayerData& player = DataManager::_playerData;
    // The play button ends one step in each of three tutorials, so all three counters are tried;
    // with DecoGuide at 9 only that one moves, to 10. This happens at the tap, so the mask closes
    // as the slide begins and not after it.
    CompleteStep(GA_TutorialType::Pretty, player.bePrettyGuide, 6);
    CompleteStep(GA_TutorialType::KeepCat, player.KeepCatGuide, 4);
    CompleteStep(GA_TutorialType::Deco, player.DecoGuide, 9);
}

void MainMenuPanel::ClothButton() {
    if (leaving_ || !DataManager::_playerData.isUnlockCloset) return;
    const engine::Handle<MainMenuPanel> self(this);
    HideTween([self] {
        if (MainMenuController* hub = self ? self->mainMenu.Get() : nullptr) hub->SelectCloth();
        UIManager::Close(PanelName::MainMenuPanel);
    });
}

void MainMenuPanel::DecoButton() {
    if (leaving_ || !DataManager::_playerData.isUnlockDeco) return;
    const engine::Handle<MainMenuPanel> self(this);
    HideTween([self] {
        MainMenuController* hub = self ? self->mainMenu.Get() : nullptr;
        if (hub != nullptr) hub->SelectDeco();
        // Closed before StartHouse, because with an empty seam StartHouse reopens this panel
        // through EndDeco, and a later close would shut it again.
        UIManager::Close(PanelName::MainMenuPanel);
        if (hub != nullptr) hub->StartHouse();
    });
    CompleteStep(GA_TutorialType::Deco, DataManager::_playerData.DecoGuide, 1);
}

void MainMenuPanel::PetButton() {
    if (leaving_ || !DataManager::_playerData.isUnlockCat) return;
    const engine::Handle<MainMenuPanel> self(this);
    HideTween([self] {
        MainMenuController* hub = self ? self->mainMenu.Get() : nullptr;
        if (hub != nullptr) hub->SelectPet();
        // The same order as for the house: StartCat may bring this panel back, so the close comes
        // first.
        UIManager::Close(PanelName::MainMenuPanel);
        if (hub != nullptr) hub->StartCat();
    });
    CompleteStep(GA_TutorialType::KeepCat, DataManager::_playerData.KeepCatGuide, 1);
}

void MainMenuPanel::PrettyButton() {
    // There is no unlock flag to test here, since SlideIn hides the whole group once no makeover
    // is left.
    if (leaving_) return;
    const engine::Handle<MainMenuPanel> self(this);
    HideTween([self] {
        MainMenuController* hub = self ? self->mainMenu.Get() : nullptr;
        // Closed first, because StartBePretty reopens the hub panel when the scene has no makeover
        // stage.
        UIManager::Close(PanelName::MainMenuPanel);
        if (hub != nullptr) hub->StartBePretty();
    });
    CompleteStep(GA_TutorialType::Pretty, DataManager::_playerData.bePrettyGuide, 1);
}

void MainMenuPanel::EpButton() {
    // Tests leaving_ without setting it: no slide starts here, so the hub can take taps again
    // right away.
    if (leaving_) return;
    UIManager::Open(PanelName::EpisodesPanel);
}

}  // namespace orvo
