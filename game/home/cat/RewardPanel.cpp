/*
 * Keeps the cat's feed, mood and EXP in the player record and moves the sliders, bubbles and
 * reward sheet to match. LoadBubbleItem sends feed and mood gains straight to AddToMeter, while
 * EXP becomes a bubble that flies to the bar when tapped and is booked on arrival by ItemSelect.
 * Booked EXP passes through RefreshDisplayData and DoSliderMove to RefreshRewardBox, which shows
 * whether a level can be claimed through RewardButton and ClaimReward. The record holds the true
 * amounts and the sliders only follow it. Init has to run first, because it adds the button
 * listeners and sets the static entry point.
 */
#include "game/home/cat/RewardPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvo::KeepCat {
namespace {

// Accepts an unset handle, so the effects are optional in the template.
void Activate(const engine::Handle<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- RewardBubbleItem ----------------------------------------------------------------------------------

void RewardBubbleItem::Init(RewardPanel& panel) {
    rewardPanel = &panel;
    selfTransform = object().GetComponent<engine::RectTransform>();
    // The panel and transform above are refreshed on every call, but the click listener may be
    // added only once per item.
    if (bound_) return;
    bound_ = true;
    if (button) button->onClick.AddListener([this] { SelectButton(); });
}

// Init must have run before this: the icon name comes from the panel, and without selfTransform no
// flight starts and its callback never runs.
void RewardBubbleItem::Show(RewardItemType type, int amount) {
    rewardItemType = type;
    count = amount;
    if (countText) countText->SetText("+" + std::to_string(amount));
    if (iconImage && rewardPanel) iconImage->sprite = rewardPanel->GetRewardSprite(type);
    BubbleDOAnchorPos3D(GetEndPosition(), [this] {
        // Lifts the tap guard once the bubble has arrived. A bubble reused from the pool still has
        // isClick set from its last tap, so it ignores taps until this point.
        isClick = false;
        BubbleFloating();
    });
}

// The offset is added to the current anchored position. From the centre, a draw of dx 200 to the
// left and dy -50 gives (-200, -50, 0); z is left as it was.
engine::Vec3 RewardBubbleItem::GetEndPosition() const {
    engine::Random& random = engine::Random::Main();
    const float dy = random.Range(-125.0f, 125.0f);
    const bool right = random.Range(0, 2) == 0;
    const float dx = random.Range(150.0f, 350.0f);
    engine::Vec3 position = selfTransform ? selfTransform->anchoredPosition3D() : engine::Vec3{};
    position.x += right ? dx : -dx;
    position.y += dy;
    return position;
}

float RewardBubbleItem::FlightSeconds(float distance, float timeD) {
    return std::clamp(distance * timeD * 0.01f, 0.5f, 1.2f);
}

// The callback runs only when the flight completes; without a transform it is dropped.
void RewardBubbleItem::BubbleDOAnchorPos3D(engine::Vec3 to, std::function<void()> callback) {
    engine::RectTransform* self = selfTransform.Get();
    if (self == nullptr) return;
    // The endless float or an earlier flight has to stop first, or two tweens would write the same
    // position.
    KillTweens(*self);
    const engine::Vec3 from = self->anchoredPosition3D();
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    MoveAnchored3D(*self, to, FlightSeconds(distance, timeDValue)).OnComplete(std::move(callback));
}

// Swings between the height where the flight ended and that height plus bubbleFloatingVectorY:
// from y = 40 with the default 50 it moves to 90 and back, 1.5 s each way. The loop has no end of
// its own and runs until BubbleDOAnchorPos3D kills it.
void RewardBubbleItem::BubbleFloating() {
    engine::RectTransform* self = selfTransform.Get();
    if (self == nullptr) return;
    KillTweens(*self);
    MoveAnchoredY(*self, self->anchoredPosition3D().y + bubbleFloatingVectorY, bubbleFloatingTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardBubbleItem::SelectButton() {
    if (isClick) return;
    // Set before the flight starts and kept until the bubble is shown again, so further taps
    // cannot book the same amount twice.
    isClick = true;
    RewardPanel* panel = rewardPanel.Get();
    if (panel == nullptr) return;
    // The amount is booked on arrival, not on the tap. The panel is looked up again there, because
    // it may have gone during the flight.
    BubbleDOAnchorPos3D(panel->GetRewardItemEndPosition(rewardItemType), [this] {
        if (RewardPanel* owner = rewardPanel.Get()) owner->ItemSelect(*this);
    });
}

// Points the copied handles at the clone's own parts. A new handle member needs its line here too,
// or the clone would go on using the template's object.
void RewardBubbleItem::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    iconImage = map.Remap(iconImage);
    countText = map.Remap(countText);
    button = map.Remap(button);
    rewardPanel = map.Remap(rewardPanel);
    selfTransform = map.Remap(selfTransform);
}

// ---- RewardPanel: meters -------------------------------------------------------------------------------

float RewardPanel::MeterValue(float stored, engine::TimeSpan elapsed) {
    // A damaged record (NaN, out of range) must not show a meter outside its bar.
    if (!std::isfinite(stored)) stored = 0.0f;
    // Has to follow the finite check: NaN compares false with both bounds, so std::clamp would
    // pass it through unchanged.
    stored = std::clamp(stored, 0.0f, kMeterMax);
    if (elapsed.count() <= 0) return stored;
    const std::int64_t period = std::int64_t{kSecondsPerPoint} * engine::DateTime::kTicksPerSecond;
    // Integer division counts whole periods only: a meter stored at 60 and read 300 s later has
    // lost 300 / 144 = 2 points and reads 58.
    const std::int64_t periods = elapsed.count() / period;
    // From 100 periods on even a full meter is empty, so the subtraction below only sees small
    // counts.
    if (periods >= static_cast<std::int64_t>(kMeterMax)) return 0.0f;
    return std::max(0.0f, stored - static_cast<float>(periods));
}

engine::TimeSpan RewardPanel::SinceStamp(TimeDataType key) {
    engine::WallClock& clock = engine::WallClock::Current();
    // Stamps are written as UTC instants, so that a zone change cannot shift them; a local stamp (an
    // older save) is converted in the current zone.
    const engine::DateTime stamp = TimeManagerTool::GetDateTime(key, clock.UtcNow());
    // A missing stamp falls back to the present instant, so elapsed comes out at about zero and
    // the meter shows its stored value.
    const engine::TimeSpan elapsed = clock.UtcNow() - stamp.ToUtc(clock);
    return elapsed.count() < 0 ? engine::TimeSpan{0} : elapsed;
}

// The loss is worked out on each call and not written back, so reading the meter often costs no
// points.
float RewardPanel::GetFeedValue() {
    return MeterValue(DataManager::_playerData.keepCatData.feedEXP, SinceStamp(TimeDataType::Feed));
}

float RewardPanel::GetMoodValue() {
    return MeterValue(DataManager::_playerData.keepCatData.moodEXP, SinceStamp(TimeDataType::Mood));
}

void RewardPanel::AddToMeter(float& stored, TimeDataType key, float value, engine::Slider* slider) {
    // Must be read before the stored value and the stamp change, since it is computed from both. A
    // meter stored at 80 and stamped 720 s ago has lost 5 points and reads 75; a gain of 10 stores
    // 85 with a new stamp. A period that had only partly run starts again from that stamp.
    const float current = key == TimeDataType::Feed ? GetFeedValue() : GetMoodValue();
    stored = std::min(current + value, kMeterMax);
    if (slider != nullptr) slider->SetValue(stored);
    TimeManagerTool::AddTime(key, engine::WallClock::Current().UtcNow());
    // The stamp is already stored: the value goes with it, or a game that ends before the next checkpoint
    // would pair the new stamp with the old value.
    DataManager::SaveData();
}

// The field, the key and the slider have to belong to the same meter: AddToMeter reads the current
// value by key but writes through the reference.
void RewardPanel::FeedDisplayData(float value) {
    AddToMeter(DataManager::_playerData.keepCatData.feedEXP, TimeDataType::Feed, value, feedSlider.Get());
}

void RewardPanel::MoodDisplayData(float value) {
    AddToMeter(DataManager::_playerData.keepCatData.moodEXP, TimeDataType::Mood, value, moodSlider.Get());
}

// ---- RewardPanel: the panel ----------------------------------------------------------------------------

void RewardPanel::Init(KeepCatPanel* panel) {
    keepCatPanel = panel;
    // Listeners are added only the first time; the rest of Init may run again and refreshes the
    // entry point and the meters.
    if (!bound_) {
        bound_ = true;
        if (rewardButton) rewardButton->onClick.AddListener([this] { RewardButton(); });
        if (rewardADButton) rewardADButton->onClick.AddListener([this] { RewardPanelADButton(); });
        if (rewardCloseButton) rewardCloseButton->onClick.AddListener([this] { RewardCloseButton(); });
        if (rewardSlider) rewardSlider->onValueChanged.AddListener([this](float value) { RewardSlider(value); });
        if (moodSlider) moodSlider->onValueChanged.AddListener([this](float value) { MoodSliderValue(value); });
    }
    if (rewardSlider) rewardSlider->SetMaxValue(kLevelEXP);
    if (panelGroup) panelGroup->SetAlpha(0.0f);
    // The entry point is static and can outlive this panel, so it captures a handle instead of
    // this. Once the panel is gone, a gain sent through it does nothing.
    engine::Handle<RewardPanel> self(this);
    SetBubbleItem = [self](RewardItemType type, int amount) {
        if (RewardPanel* panel = self.Get()) panel->LoadBubbleItem(type, amount);
    };
    if (feedSlider) feedSlider->SetValue(GetFeedValue());
    if (moodSlider) {
        moodSlider->SetValue(GetMoodValue());
        // Picks the face directly, without relying on SetValue to report a change.
        MoodSliderValue(moodSlider->value());
    }
}

void RewardPanel::ShowPanel() {
    // With the flag cleared, the RefreshRewardBox call below treats a full bar as newly claimable
    // and starts the pulse, and the guide if it is still due.
    isRewardBoxTween = false;
    if (levelText) levelText->SetText(std::to_string(DataManager::_playerData.keepCatData.rewardLevel1));
    if (rewardSlider) {
        rewardSlider->SetMaxValue(kLevelEXP);
        rewardSlider->SetValue(DataManager::_playerData.keepCatData.rewardEXP1);
        // Writes the caption even if the slider already had this value.
        RewardSlider(rewardSlider->value());
    }
    if (engine::CanvasGroup* group = panelGroup.Get()) {
        group->object().SetActive(true);
        KillTweens(*group);
        group->SetAlpha(0.0f);
        Fade(*group, 1.0f, 0.3f).SetDelay(0.3f);
    }
    RefreshRewardBox();
}

// The meters are recomputed from their stamps instead of being counted down here, so a late or
// missed refresh loses nothing.
void RewardPanel::OnUpdate() {
    countDown += engine::Time::Main().fixedDeltaTime();
    if (countDown < kRefreshSeconds) return;
    countDown = 0.0f;
    if (feedSlider) feedSlider->SetValue(GetFeedValue());
    if (moodSlider) moodSlider->SetValue(GetMoodValue());
}

void RewardPanel::MoodSliderValue(float value) {
    // MoodFace returns 0, 1 or 2, so three sprites are needed before its result can serve as an
    // index.
    if (!moodImage || moodSprites.size() < 3) return;
    moodImage->sprite = moodSprites[static_cast<std::size_t>(MoodFace(value))];
}

// ---- RewardPanel: bubbles ------------------------------------------------------------------------------

RewardBubbleItem* RewardPanel::TakeBubble() {
    // A pooled bubble's object may have been destroyed meanwhile; such handles are dropped until a
    // live one turns up or the pool is empty.
    while (!bubbleItemPool.empty()) {
        engine::Handle<RewardBubbleItem> pooled = bubbleItemPool.front();
        bubbleItemPool.pop_front();
        if (pooled) return pooled.Get();
    }
    if (!itemObject || !itemPoolParent) return nullptr;
    engine::Object& copy = engine::Object::Instantiate(itemObject->object(), &itemPoolParent->object());
    // The template is inactive, so its copy has to be switched on.
    copy.SetActive(true);
    RewardBubbleItem* bubble = copy.GetComponent<RewardBubbleItem>();
    if (bubble != nullptr) bubble->Init(*this);
    return bubble;
}

void RewardPanel::LoadBubbleItem(RewardItemType type, int amount) {
    // Zero and negative amounts are refused here, so a gain cannot lower a meter or the EXP.
    if (amount <= 0) return;
    switch (type) {
        case RewardItemType::Mood: MoodDisplayData(static_cast<float>(amount)); return;
        case RewardItemType::Feed: FeedDisplayData(static_cast<float>(amount)); return;
        case RewardItemType::EXP: break;
        default: return;
    }
    RewardBubbleItem* bubble = TakeBubble();
    if (bubble == nullptr || !itemParent) return;
    // Parent and centre are set before Show, which picks its target relative to the current
    // position. A pooled bubble would otherwise start from where its last flight ended.
    bubble->object().SetParent(&itemParent->object(), false);
    if (engine::RectTransform* rect = bubble->SelfTransform()) rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    bubble->Show(RewardItemType::EXP, amount);
    bubbleItems[bubble->object().instanceId()] = bubble;
}

std::string RewardPanel::GetRewardSprite(RewardItemType type) const {
    switch (type) {
        case RewardItemType::EXP: return heartSprite;
        case RewardItemType::Feed: return feedSprite;
        case RewardItemType::Mood: return moodSprite;
    }
    // Reached only by a value outside the enum.
    return {};
}

// Translates a target elsewhere in the layout into anchored coordinates by moving the helper
// itemToPosition onto it and reading the helper back. The result fits a bubble only while the
// helper shares the bubbles' parent space and anchors. With no target or helper the bubble is sent
// to the origin.
engine::Vec3 RewardPanel::GetRewardItemEndPosition(RewardItemType type) {
    engine::RectTransform* target = nullptr;
    switch (type) {
        case RewardItemType::EXP: target = heartEndPosition.Get(); break;
        case RewardItemType::Feed: target = feedEndPosition.Get(); break;
        case RewardItemType::Mood: target = moodEndPosition.Get(); break;
    }
    if (target == nullptr || !itemToPosition) return {};
    itemToPosition->SetPosition(target->position());
    return itemToPosition->anchoredPosition3D();
}

void RewardPanel::ItemSelect(RewardBubbleItem& bubble) {
    switch (bubble.rewardItemType) {
        case RewardItemType::Mood: MoodDisplayData(static_cast<float>(bubble.count)); break;
        case RewardItemType::Feed: FeedDisplayData(static_cast<float>(bubble.count)); break;
        case RewardItemType::EXP: RefreshDisplayData(static_cast<float>(bubble.count)); break;
    }
    // Comes last, because the booking above still needs the bubble's type and count.
    DeBubbleItem(bubble);
}

// The bubble stays active and is only moved under itemPoolParent, which is why TakeBubble hands it
// out again without switching it on.
void RewardPanel::DeBubbleItem(RewardBubbleItem& bubble) {
    if (itemPoolParent) bubble.object().SetParent(&itemPoolParent->object(), false);
    bubbleItems.erase(bubble.object().instanceId());
    bubbleItemPool.emplace_back(&bubble);
}

// ---- RewardPanel: EXP and the level reward ---------------------------------------------------------------

void RewardPanel::RefreshDisplayData(float plusValue) {
    if (rewardSlider) KillTweens(*rewardSlider);
    // The record takes the whole amount at once, including any surplus over a full bar; only the
    // slider takes time to catch up.
    DataManager::_playerData.keepCatData.rewardEXP1 += plusValue;
    DoSliderMove(DataManager::_playerData.keepCatData.rewardEXP1);
    DataManager::SaveData();
}

void RewardPanel::DoSliderMove(float to) {
    engine::Slider* bar = rewardSlider.Get();
    if (bar == nullptr) {
        // Without a bar there is no animation to wait for, but the box still has to follow the
        // record.
        RefreshRewardBox();
        return;
    }
    const float current = bar->value();
    const float max = bar->maxValue();
    // Below the maximum nothing is claimable, so the box can settle at once. Moving from 10 to 13
    // takes 3 * 0.1 = 0.3 s, and 5 points or more take 0.5 s.
    if (to < max) {
        SliderValue(*bar, to, GetDOValueTime(std::abs(to - current)));
        RefreshRewardBox();
        return;
    }
    // The bar stops at its maximum and the box waits for it, so the pulse starts on a bar that
    // looks full. With 27 shown and 34 booked, it runs 3 points to 30 and the other 4 stay in the
    // record.
    SliderValue(*bar, max, GetDOValueTime(max - current)).OnComplete([this] { RefreshRewardBox(); });
}

void RewardPanel::RewardSlider(float value) {
    if (!silderValueText || !rewardSlider) return;
    // The casts cut fractions, so a value of 12.7 during the animation reads "12/30".
    silderValueText->SetText(std::to_string(static_cast<int>(value)) + "/" +
                             std::to_string(static_cast<int>(rewardSlider->maxValue())));
}

// isRewardBoxTween records which state the box already shows. Repeated calls in the same state
// therefore neither restart the pulse nor raise the guide again.
void RewardPanel::RefreshRewardBox() {
    const bool claimable = DataManager::_playerData.keepCatData.rewardEXP1 >= kLevelEXP;
    Activate(lightFX, claimable);
    Activate(starFX, claimable);
    engine::RectTransform* box = rewardBox.Get();
    if (claimable && !isRewardBoxTween) {
        if (box != nullptr) {
            KillTweens(*box);
            // The pulse swings between its starting scale and 1.2, so it has to start from exactly
            // 1.
            box->SetLocalScale({1.0f, 1.0f, 1.0f});
            Scale(*box, 1.2f, 1.0f).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
        }
        isRewardBoxTween = true;
        if (!DataManager::_playerData.isKeepCatRewardGuide && rewardButton) {
            if (GuideMask* mask = GuideMask::Instance()) {
                mask->CreateCircleMaskoffset(rewardButton->object().GetComponent<engine::RectTransform>(), 0.0f,
                                             nullptr);
            }
        }
    } else if (!claimable && isRewardBoxTween) {
        if (box != nullptr) {
            KillTweens(*box);
            Scale(*box, 1.0f, 0.3f);
        }
        isRewardBoxTween = false;
    }
}

bool RewardPanel::IsSheetOpen() const {
    // The sheet's object stays active during the fade-out, so isClaiming_ is needed to count it as
    // closed from the moment of the claim.
    return rewardGroup && rewardGroup->object().activeSelf() && !isClaiming_;
}

void RewardPanel::RewardButton() {
    if (isClaiming_) return;
    if (!rewardSlider || DataManager::_playerData.keepCatData.rewardEXP1 < rewardSlider->maxValue()) return;
    if (engine::CanvasGroup* group = rewardGroup.Get()) {
        group->object().SetActive(true);
        KillTweens(*group);
        group->SetAlpha(0.0f);
        Fade(*group, 1.0f, 0.3f);
    }
    // From here on RefreshRewardBox no longer raises the guide.
    DataManager::_playerData.isKeepCatRewardGuide = true;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
}

// Closing the sheet is itself the claim for the plain reward.
void RewardPanel::RewardCloseButton() { ClaimReward(kRewardGems); }

void RewardPanel::RewardPanelADButton() {
    if (!IsSheetOpen()) return;
    engine::Handle<RewardPanel> self(this);
    // The flag is shared so that every copy of the callback sees the same payout.
    auto paid = std::make_shared<bool>(false);  // one payout per video
    AdsSdk::AD().ShowRewardedAd("Cat_Gem", [self, paid] {
        if (*paid) return;
        *paid = true;
        if (RewardPanel* panel = self.Get()) panel->ClaimReward(kVideoRewardGems);
    });
}

void RewardPanel::ClaimReward(int gemCount) {
    // Paid only from an open sheet with a full bar: a tap during the fade-out, or a second report of the
    // same video, would otherwise pay again and take the EXP below zero.
    if (!IsSheetOpen() || DataManager::_playerData.keepCatData.rewardEXP1 < kLevelEXP) return;
    isClaiming_ = true;
    if (engine::CanvasGroup* group = rewardGroup.Get()) {
        KillTweens(*group);
        // RewardButton refuses to open the sheet while isClaiming_ is set, so it cannot kill this
        // fade before the callback hides the sheet and lowers the flag.
        Fade(*group, 0.0f, 0.3f).OnComplete([this] {
            if (rewardGroup) rewardGroup->object().SetActive(false);
            isClaiming_ = false;
        });
    } else {
        isClaiming_ = false;
    }
    if (CurrencyPanel::PlusGemCount()) CurrencyPanel::PlusGemCount()(gemCount, {}, "Cat", "CatReward");
    // The level and the EXP change before the save, so the stored record no longer holds the
    // claimed 30 EXP.
    NextLevel();
    DataManager::SaveData();
}

// Expects at least kLevelEXP in the record, which ClaimReward has checked. With 34 EXP at level 2
// it leaves level 3 with 4 EXP, and the bar runs from 0 to 4 in 0.4 s. With 65 EXP, 35 remain, so
// the bar fills again and the box keeps pulsing for another claim.
void RewardPanel::NextLevel() {
    if (rewardSlider) {
        // A running tween would otherwise overwrite the zero set next.
        KillTweens(*rewardSlider);
        rewardSlider->SetValue(0.0f);
    }
    KeepCatData& cat = DataManager::_playerData.keepCatData;
    cat.rewardLevel1 += 1;
    cat.rewardEXP1 -= kLevelEXP;
    if (levelText) levelText->SetText(std::to_string(cat.rewardLevel1));
    DoSliderMove(cat.rewardEXP1);
}

// Covers the handles set by the template; a new one has to be added here as well.
void RewardPanel::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    panelGroup = map.Remap(panelGroup);
    rewardGroup = map.Remap(rewardGroup);
    levelText = map.Remap(levelText);
    silderValueText = map.Remap(silderValueText);
    rewardSlider = map.Remap(rewardSlider);
    rewardButton = map.Remap(rewardButton);
    rewardCloseButton = map.Remap(rewardCloseButton);
    rewardADButton = map.Remap(rewardADButton);
    lightFX = map.Remap(lightFX);
    starFX = map.Remap(starFX);
    rewardBox = map.Remap(rewardBox);
    itemParent = map.Remap(itemParent);
    itemPoolParent = map.Remap(itemPoolParent);
    itemObject = map.Remap(itemObject);
    heartEndPosition = map.Remap(heartEndPosition);
    feedEndPosition = map.Remap(feedEndPosition);
    moodEndPosition = map.Remap(moodEndPosition);
    itemToPosition = map.Remap(itemToPosition);
    feedSlider = map.Remap(feedSlider);
    moodSlider = map.Remap(moodSlider);
    moodImage = map.Remap(moodImage);
}

}  // namespace orvo::KeepCat
