#pragma once
// The cat room's category list: three slots (chokers, glasses, hats; or bowls, nests, shelves), each
// showing the icon of what is worn or placed, or a plus marker when nothing is. Tapping a slot hands its
// ClassifyData to the opener; the back button slides the list out and then runs the opener's back.
// Entries are pooled, never destroyed. Main thread only.
#include "game/home/cat/KeepCatType.h"
#include "game/home/cat/KeepCatUIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orvo::KeepCat {

// One slot of the category list: the item kind and the icon of its equipped item ("" for none).
struct ClassifyData {
    KeepCatType keepCatType = KeepCatType::Feeding;
    std::string sprite;

    ClassifyData() = default;
    ClassifyData(KeepCatType type, std::string icon) : keepCatType(type), sprite(std::move(icon)) {}
};

class KeepCatClassifyPanel;

class KeepCatClassifyItem : public engine::Cloneable<KeepCatClassifyItem, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Image> iconSprite;
    engine::Handle<engine::Object> plusImageObject;
    engine::Handle<engine::Button> selectButton;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Handle<KeepCatClassifyPanel> keepCatClassifyPanel;
    ClassifyData data;

    void Init(KeepCatClassifyPanel& panel);
    // With a sprite: the icon shows it and the marker hides; without: the marker shows and the icon
    // keeps what it showed.
    void Show(const ClassifyData& slot);
    void Hide() {}
    void SelectButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class KeepCatClassifyPanel : public engine::Cloneable<KeepCatClassifyPanel, KeepCatUIBase> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> itemParent;
    engine::Handle<engine::RectTransform> poolsParent;
    engine::Handle<engine::RectTransform> itemObject;  // the entry template (inactive)
    engine::Handle<engine::Button> backButton;

    // ---- run state ----------------------------------------------------------------------------------
    std::vector<engine::Handle<KeepCatClassifyItem>> items;
    std::function<void(const ClassifyData&)> classifyCallback;
    std::function<void()> backCallback;
    std::deque<engine::Handle<KeepCatClassifyItem>> itemPools;

    void Init(KeepCatPanel* panel) override;
    void SetItemsData(const std::vector<ClassifyData>& datas, std::function<void(const ClassifyData&)> onSelect,
                      std::function<void()> onBack);
    void BackButton();
    void SelectItem(const ClassifyData& slot, KeepCatClassifyItem& item);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    KeepCatClassifyItem* TakeItem();
    bool bound_ = false;
};

}  // namespace orvo::KeepCat
