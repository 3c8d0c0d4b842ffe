#pragma once
// Layer 1 of the furnishing panel: the rooms of the house, a locked room showing its lock and a room
// whose reward waits showing a red flag; the enter button goes to the last unlocked room, the quit
// button back to the hub.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/home/DecoLayerPanelBase.h"

namespace orvo {

class DecoLayer_1;

class DecoLayer_1_Item : public engine::Cloneable<DecoLayer_1_Item, engine::Component> {
public:
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Object> lockObject;
    engine::Handle<engine::LocalizedText> localizeText;
    engine::Handle<engine::Object> redFlagImage;  // a reward waits
    engine::Handle<DecoLayer_1> decoLayer_1;
    RoomType roomType = RoomType::infrastructure;
    bool isLock = true;

    void Init(DecoLayer_1& layer, const DecoratHouseRoom& room, bool isReward);
    void Refresh(bool isReward);
    void ClickButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class DecoLayer_1 : public engine::Cloneable<DecoLayer_1, DecoLayerPanelBase> {
public:
    engine::Handle<engine::Object> contentParent;
    engine::Handle<engine::Object> itemObject;  // the entry template (an inactive child)
    engine::Handle<engine::Button> quitButto;
    engine::Handle<engine::Button> enterButton;
    std::vector<engine::Handle<DecoLayer_1_Item>> items;

    void Init(DecoRoomPanel& panel) override;
    void Show() override;
    void Refresh() override;
    void OpenEnd() override;
    void ContentMoveTo() override;

    // The last unlocked entry (the first when none).
    DecoLayer_1_Item* GetRoomComera() const;
    RoomType GetNowRoomType() const;
    void EnterButton();
    void SelectRoom(RoomType roomType);
    void QuitButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    int LastUnlocked() const;  // -1 when none
    bool built_ = false;
};

}  // namespace orvo
