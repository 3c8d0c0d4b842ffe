#include "app/StatusLine.h"

#include "game/core/data/DataManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/economy/CurrencyPanel.h"
#include "game/home/cat/KeepCat_Cat.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"
#include "engine/sdk/AdMediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvo::app {
namespace {

constexpr std::string_view kSeparator = " · ";

void AppendCount(std::string& out, std::string_view term, int count) {
    if (!out.empty()) out += kSeparator;
    out += engine::Localizer::Shared().TranslateView(term);
    fmt::format_to(std::back_inserter(out), " {}", count);
}

void Separate(std::string& out) {
    if (!out.empty()) out += kSeparator;
}

}  // namespace

StatusLine::StatusLine() {
    wallet_.reserve(128);
    stage_.reserve(128);
    look_.reserve(128);
    notices_.reserve(512);
}

void StatusLine::Update(int hintNumber, std::string_view startUpNote) {
    BuildWallet();
    BuildStage();
    BuildNotices(hintNumber, startUpNote);
}

void StatusLine::BuildWallet() {
    wallet_.clear();
    const CurrencyPanel* panel = engine::Object::FindFirstOfType<CurrencyPanel>();
    if (panel == nullptr) return;
    const PlayerData& player = DataManager::_playerData;
    if (player.isUnlockStar) AppendCount(wallet_, "Currency/Stars", player.starCount);
    AppendCount(wallet_, "Currency/Cash", player.cashCount);
    AppendCount(wallet_, "Currency/Gems", player.gemCount);
}

namespace {
// Appends the names of the active objects of `objects`, space-separated.
void AppendShown(std::string& out, const std::vector<engine::Handle<engine::Object>>& objects) {
    for (const auto& handle : objects) {
        const engine::Object* object = handle.Get();
        if (object == nullptr || !object->activeSelf()) continue;
        if (!out.empty()) out += ' ';
        out += object->name();
    }
}
}  // namespace

void StatusLine::AppendCat(const KeepCat::KeepCat_Cat& cat, const engine::Localizer& texts) {
    // The cat's state, what it wears and the furniture the scene shows.
    const std::string_view stateName = KeepCat::CatStateName(cat.catState());
    catTerm_.assign("Play/CatState/");
    catTerm_ += stateName;
    const std::string_view stateText = texts.TranslateOr(catTerm_, stateName);
    const std::string_view nothing = texts.TranslateOr("Play/CatNothing", "nothing");
    look_.clear();
    AppendShown(look_, cat.chokerObject);
    AppendShown(look_, cat.glassesObject);
    AppendShown(look_, cat.hatObject);
    if (look_.empty()) look_ = nothing;
    room_.clear();
    AppendShown(room_, cat.catBowlObject);
    AppendShown(room_, cat.catNestObject);
    AppendShown(room_, cat.catShelfObject);
    if (room_.empty()) room_ = nothing;
    texts.AppendFormat(stage_, "Play/StageCat", "cat: {0}, wears {1}, room: {2}", {stateText, look_, room_});
}

void StatusLine::BuildStage() {
    stage_.clear();
    const engine::CameraBrain* brain = engine::Object::FindFirstOfType<engine::CameraBrain>();
    if (brain == nullptr) return;
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    const engine::Localizer& texts = engine::Localizer::Shared();
    if (const engine::VirtualCamera* camera = brain->ActiveVirtualCamera()) {
        texts.AppendFormat(stage_, "Play/StageCamera", "Stage: {0} camera", {camera->object().name()});
    } else {
        stage_ += texts.TranslateOr("Play/StageNoCamera", "Stage: no camera");
    }
    stage_ += kSeparator;
    look_.clear();
    if (const KeepCat::KeepCat_Cat* cat = engine::Object::FindFirstOfType<KeepCat::KeepCat_Cat>()) {
        AppendCat(*cat, texts);
        return;
    }
    // What the heroine shows when there is one; the saved record otherwise.
    if (const ClothChangingController* heroine = engine::Object::FindFirstOfType<ClothChangingController>()) {
        const engine::SkinnedMeshRenderer* outfit = heroine->OutfitInView();
        look_ += outfit != nullptr ? std::string_view(outfit->object().name()) : std::string_view("-");
        if (outfit != nullptr && !heroine->OutfitVariant().empty()) {
            look_ += ' ';
            look_ += heroine->OutfitVariant();
        }
        look_ += ", ";
        const engine::SkinnedMeshRenderer* hair = heroine->HaircutInView();
        look_ += hair != nullptr ? std::string_view(hair->object().name()) : std::string_view("-");
        look_ += ", ";
        look_ += heroine->EyeTexture().name();
        texts.AppendFormat(stage_, "Play/StageLook", "look: {0}", {look_});
        return;
    }
    look_ += look.suit.suitName;
    if (!look.suit.modifyName.empty()) {
        look_ += ' ';
        look_ += look.suit.modifyName;
    }
    look_ += ", ";
    look_ += look.haircutName;
    look_ += ", ";
    look_ += look.eyeName;
    texts.AppendFormat(stage_, "Play/StageLook", "look: {0}", {look_});
}

void StatusLine::BuildNotices(int hintNumber, std::string_view startUpNote) {
    notices_.clear();
    if (const std::optional<engine::AdShowing> ad = engine::AdMediation::Instance().CurrentShow()) {
        char seconds[32];
        const auto written = fmt::format_to_n(seconds, sizeof seconds, "{:.0f}", std::ceil(ad->secondsLeft));
        const std::string_view left(seconds, std::min<std::size_t>(written.size, sizeof seconds));
        if (ad->format == engine::AdFormat::RewardedVideo) {
            engine::Localizer::Shared().AppendFormat(notices_, "Play/RewardedVideoPlaying",
                                                     "Rewarded video playing, {0} s left", {left});
        } else {
            engine::Localizer::Shared().AppendFormat(notices_, "Play/AdPlaying", "Ad playing, {0} s left", {left});
        }
    }
    for (const engine::PlayerNotice& notice : engine::PlayerNotices::Current()) {
        Separate(notices_);
        if (notice.level == engine::NoticeLevel::Error) notices_ += "! ";
        notices_ += notice.text;
    }
    if (hintNumber > 0) {
        Separate(notices_);
        fmt::format_to(std::back_inserter(notices_), "☞ [{}]", hintNumber);
    }
    if (!startUpNote.empty()) {
        Separate(notices_);
        notices_ += startUpNote;
    }
}

}  // namespace orvo::app
