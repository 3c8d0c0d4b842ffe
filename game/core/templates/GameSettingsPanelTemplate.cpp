/*
 * Builds the pause button and the menu sheet as one template and gives the panel component
 * pointers to the parts it drives. The pause button sits directly under the root and the menu
 * under the sheet, which ends inactive, so a new instance shows the pause button alone. The menu's
 * parts are children of the board, so their positions are offsets from its centre.
 */
#include "game/core/templates/GameSettingsPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/URLPanel.h"

namespace orvo {
using namespace templates;

engine::Object& BuildGameSettingsPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("GameSettingsPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<GameSettingsPanel>();
    panel._sortingLayer = kGameSettingsPanelLayer;
    panel._orderInLayer = kGameSettingsPanelOrder;

    const engine::Vec2 topRight{1.0f, 1.0f};
    const engine::Vec2 centre{0.5f, 0.5f};
    // The corner anchor puts the button's centre 90 units in from the top and right edges; at 120
    // units wide that leaves a margin of 30. MakeButton uses the object name as the sprite name
    // too, so renaming a button here also changes its picture.
    panel.pauseButton = &MakeTermButton(root, "PauseButton", topRight, {-90.0f, -90.0f}, {120.0f, 120.0f},
                                        "Settings/Pause");

    // The sheet covers the screen (its dimmed background takes the taps), so nothing below it reacts.
    engine::Object& sheet = engine::Object::Create("SettingsPanel", &root);
    AddStretchedRect(sheet);
    auto& dim = sheet.AddComponent<engine::Image>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    panel.settingsPanel = &sheet;
    panel.settingsGroup = &sheet.AddComponent<engine::CanvasGroup>();

    engine::Image& board = MakeImage(sheet, "Board", centre, {0.0f, 0.0f}, {800.0f, 1000.0f}, "SettingsBoard");
    engine::Object& boardObject = board.object();
    MakeTermText(boardObject, "EpisodeLabel", centre, {0.0f, 460.0f}, {600.0f, 60.0f}, "Settings/Episode");
    panel.episodeNumberText = &MakeText(boardObject, "EpisodeNumberText", centre, {0.0f, 380.0f},
                                        {600.0f, 100.0f}, "");

    // Made without a label, so MakeButton adds no child of its own and the two faces below share
    // the whole button. Both are left active here.
    engine::Button& sound = MakeButton(boardObject, "SettingsButton", centre, {0.0f, 200.0f}, {500.0f, 120.0f});
    panel.settingsButton = &sound;
    panel.soundOn = &MakeTermText(sound.object(), "SoundOn", centre, {0.0f, 0.0f}, {500.0f, 120.0f},
                                  "Settings/SoundOn")
                         .object();
    panel.soundOff = &MakeTermText(sound.object(), "SoundOff", centre, {0.0f, 0.0f}, {500.0f, 120.0f},
                                   "Settings/SoundOff")
                          .object();

    // Rows 120 units high and 180 apart leave gaps of 60: this one spans 80 to -40 and the next
    // starts at -100.
    panel.coutinueButton = &MakeTermButton(boardObject, "CoutinueButton", centre, {0.0f, 20.0f}, {500.0f, 120.0f},
                                           "Settings/Continue");
    panel.restartButton = &MakeTermButton(boardObject, "RestartButton", centre, {0.0f, -160.0f}, {500.0f, 120.0f},
                                          "Settings/Restart");
    panel.exitButton = &MakeTermButton(boardObject, "ExitButton", centre, {0.0f, -340.0f}, {500.0f, 120.0f},
                                       "Settings/Exit");

    // The maker's legal pages, small under the menu.
    auto& links = boardObject.AddComponent<URLPanel>();
    // Two 360-unit buttons at -190 and 190 leave 20 units between them and 30 to each side of the
    // 800-unit board.
    links.termOfUseButton = &MakeTermButton(boardObject, "TermOfUseButton", centre, {-190.0f, -450.0f},
                                            {360.0f, 70.0f}, "Terms/TermsOfUse");
    links.privatePolicyButton = &MakeTermButton(boardObject, "PrivatePolicyButton", centre, {190.0f, -450.0f},
                                                {360.0f, 70.0f}, "Terms/PrivacyPolicy");

    sheet.SetActive(false);
    return root;
}

}  // namespace orvo
