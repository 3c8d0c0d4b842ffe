/*
 * Turns reward lists from the UI message bus into pooled rows and pays them out on one tap.
 * CreateRewardItems takes a row for a reward and stores the two at the same index; OkButton walks
 * both lists together, hands the amounts to the wallet's callables, then empties them. Rows move
 * between an idle queue and the list on show, changing parent as they go. Init has to run before a
 * list is sent, as it makes the subscription that OnDestroyed drops.
 */
#include "game/economy/RewardsPanel.h"

#include "engine/ui/RectTransform.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"

#include <string>
#include <utility>

namespace orvo {

using UIManagerData::RewardItemData;
using UIManagerData::RewardItemsData;
using UIManagerData::RewardItemType;

// ---- RewardItem ----------------------------------------------------------------------------------------

void RewardItem::Init(const std::string& sprite, int count) {
    if (rewardImage) rewardImage->sprite = sprite;
    if (rewardText) rewardText->SetText(std::to_string(count));
}

void RewardItem::RemapReferences(const engine::CloneMap& map) {
    rewardImage = map.Remap(rewardImage);
    rewardText = map.Remap(rewardText);
}

// ---- RewardsPanel --------------------------------------------------------------------------------------

void RewardsPanel::Init() {
    UIBase::Init();
    if (itemObject) {
        if (auto* row = itemObject->GetComponent<RewardItem>()) rewardItems.emplace_back(row);
    }
    // A repeated Init stops here. Registered twice, OkButton would run twice on a tap and one list
    // would add its rows twice.
    if (listening_) return;
    if (okButton) {
        okButton->onClick.AddListener([this] { ClickButton(); });
        okButton->onClick.AddListener([this] { OkButton(); });
    }
    UIMessage::Add(UIMessageName::RewardItems, UIMessage::Handler::Of<&RewardsPanel::CreateRewardItems>(this));
    listening_ = true;
}

void RewardsPanel::Show() {
    UIBase::Show();
    // Hide resumes under this same caller key; the two have to stay paired.
    GameSettingsTool::Pause(PauseCaller::Rewards);
}

void RewardsPanel::Hide() {
    UIBase::Hide();
    GameSettingsTool::Resume(PauseCaller::Rewards);
}

void RewardsPanel::CreateRewardItems(const IUiMessageData* data) {
    // The cast gives null for a null payload as well as for one of another type, so both end here.
    const auto* list = dynamic_cast<const RewardItemsData*>(data);
    if (list == nullptr) return;
    // A second list before OK is added to the one on show, so that row i always shows (and OK always
    // credits) reward i: replacing the list would leave the earlier rows crediting the new list's
    // rewards, or running past its end.
    if (!itemsData) itemsData.emplace();
    // Kept apart from the merged rewards: with two lists on show, both callbacks run at OK, in
    // order of arrival.
    if (list->onCredited) creditedCallbacks.push_back(list->onCredited);
    for (const RewardItemData& reward : list->rewardItems) {
        RewardItem* row = TakeRow();
        // Stops before the reward is stored, so itemsData and showRewardItems grow in step and
        // index i means the same reward in both.
        if (row == nullptr) break;
        row->Init(SpriteOf(reward.rewardItemType), reward.count);
        itemsData->rewardItems.push_back(reward);
        showRewardItems.emplace_back(row);
    }
    // The new rows shift the centre, so the earlier rows are placed again too.
    LayoutRows();
}

void RewardsPanel::LayoutRows() {
    const std::size_t count = showRewardItems.size();
    for (std::size_t i = 0; i < count; ++i) {
        RewardItem* row = showRewardItems[i].Get();
        auto* rect = row != nullptr ? row->object().GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // Offsets run from the middle of the line. With rows 100 wide the step is 120: three rows
        // stand at -120, 0 and 120, two at -60 and 60. The step uses the row's own width, so the
        // gaps are even while the rows are equally wide.
        const float step = rect->sizeDelta().x + kRowSpacing;
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        rect->SetAnchoredPosition({x, 0.0f});
    }
}

void RewardsPanel::OkButton() {
    const std::size_t rows = showRewardItems.size();
    for (std::size_t i = 0; i < rows; ++i) {
        // A row destroyed in the meantime is still paid; its credit just has no rectangle to start
        // from.
        RewardItem* row = showRewardItems[i].Get();
        if (itemsData && i < itemsData->rewardItems.size()) {
            const RewardItemData& reward = itemsData->rewardItems[i];
            // Stays null for a type outside the three, and the callable it points to may be empty,
            // so both are tested before the call.
            const CurrencyPanel::PlusCount* plus = nullptr;
            switch (reward.rewardItemType) {
                case RewardItemType::Star: plus = &CurrencyPanel::PlusStarCount(); break;
                case RewardItemType::Gem: plus = &CurrencyPanel::PlusGemCount(); break;
                case RewardItemType::Cash: plus = &CurrencyPanel::PlusCashCount(); break;
            }
            if (plus != nullptr && *plus) {
                engine::Handle<engine::RectTransform> follow =
                    row != nullptr ? row->object().GetComponent<engine::RectTransform>() : nullptr;
                (*plus)(reward.count, follow, reward.itemType, reward.itemID);
            }
        }
        if (row != nullptr) {
            if (hidePools) row->object().SetParent(hidePools.Get(), false);
            rewardItems.emplace_back(row);
        }
    }
    // Emptied before anything below runs, so a second tap finds no rows and credits nothing again.
    itemsData.reset();
    showRewardItems.clear();
    // Taken first: a callback may send another list.
    std::vector<std::function<void()>> credited = std::move(creditedCallbacks);
    creditedCallbacks.clear();
    for (const std::function<void()>& callback : credited) callback();
    // Comes after the callbacks, so that what they change in the records is part of this save.
    DataManager::SaveData();
    UIManager::Close(PanelName::RewardsPanel);
}

RewardItem* RewardsPanel::TakeRow() {
    while (!rewardItems.empty()) {
        RewardItem* row = rewardItems.front().Get();
        rewardItems.pop_front();
        // The handle of a destroyed row yields null; it is dropped and the next one tried.
        if (row == nullptr) continue;
        if (showPools) row->object().SetParent(showPools.Get(), false);
        // Pooled rows go to the end of the layout, in list order.
        row->object().SetAsLastSibling();
        return row;
    }
    if (!itemObject) return nullptr;
    engine::Object& copy = engine::Object::Instantiate(*itemObject, showPools.Get(), true);
    return copy.GetComponent<RewardItem>();
}

const std::string& RewardsPanel::SpriteOf(RewardItemType type) const {
    static const std::string none;
    // A negative value turns into a huge index here, so the one upper bound check covers it as
    // well.
    const auto index = static_cast<std::size_t>(type);
    // A type outside the three (a damaged spin slot) shows no icon rather than reading past the list.
    return index < rewardSprites.size() ? rewardSprites[index] : none;
}

// A new handle field set by the template needs its line here, or a clone would keep pointing at
// the original's objects.
void RewardsPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    itemObject = map.Remap(itemObject);
    showPools = map.Remap(showPools);
    hidePools = map.Remap(hidePools);
    okButton = map.Remap(okButton);
}

void RewardsPanel::OnDestroyed() {
    // The subscription holds this panel's address, so it must not outlive the panel. The flag
    // skips the removal when Init never subscribed.
    if (listening_) {
        UIMessage::Remove(UIMessageName::RewardItems, UIMessage::Handler::Of<&RewardsPanel::CreateRewardItems>(this));
        listening_ = false;
    }
    UIBase::OnDestroyed();
}

}  // namespace orvo
