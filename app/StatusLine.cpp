/*
 * Rebuilds three lines of text from the game's state on each Update: wallet, stage and notices.
 * Each builder clears its own line first, so a line whose panel or camera is absent stays empty.
 * The stage line has one closing part, chosen in the order house, cat, live heroine, saved record;
 * the first that applies ends the build. Longer parts are composed in member strings and then put
 * into a translated format, so the strings keep their capacity between refreshes.
 */
#include "app/StatusLine.h"

#include "game/core/data/DataManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/MainMenuController.h"
#include "game/economy/CurrencyPanel.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/core/ui/UIManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"
#include "engine/sdk/AdMediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace orvo::app {
namespace {

constexpr std::string_view kSeparator = " · ";

// Tests the line itself for emptiness, so the first count gets no separator whichever one it is:
// with the stars still locked, the line starts at the cash.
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
    house_.reserve(256);
    notices_.reserve(512);
}

void StatusLine::Update(int hintNumber, std::string_view startUpNote) {
    BuildWallet();
    BuildStage();
    BuildNotices(hintNumber, startUpNote);
}

// The panel only decides whether the line is shown; the counts come from the player data, not from
// the panel's own texts.
void StatusLine::BuildWallet() {
    wallet_.clear();
    const CurrencyPanel* panel = walletBar_.Get();
    if (panel == nullptr) return;
    const PlayerData& player = DataManager::_playerData;
    if (player.isUnlockStar) AppendCount(wallet_, "Currency/Stars", player.starCount);
    AppendCount(wallet_, "Currency/Cash", player.cashCount);
    AppendCount(wallet_, "Currency/Gems", player.gemCount);
}

namespace {
// Appends the names of the active objects of `objects`, space-separated.
void AppendShown(std::string& out, const std::vector<engine::Handle<engine::Object>>& objects) {
    // The space depends on `out` and not on the list, so consecutive calls on one string run their
    // names together as a single list. The caller clears `out` before the first call. Handles
    // whose object is gone are skipped like inactive objects.
    for (const auto& handle : objects) {
        const engine::Object* object = handle.Get();
        if (object == nullptr || !object->activeSelf()) continue;
        if (!out.empty()) out += ' ';
        out += object->name();
    }
}
// The catalogue's names of what the heroine wears, found by the colours she shows; "-" for colours that
// are no catalogue item (a new player's own, a story's lock).
std::string_view HairColorName(const engine::Color& top, const engine::Color& bottom) {
    // Both colours must match exactly, and the first matching item wins.
    for (const HairColorData& item : DataManager::_allConfig.clothChangingData.haircutData.hairColors) {
        // The hair's top takes a catalogue pair's highlight colour, its bottom the default colour.
        if (item.highlightColor == top && item.defaultColor == bottom) return item.displayName;
    }
    return "-";
}

std::string_view MakeupName(const UnlockMakeupColor& shown) {
    // All three colours must match one entry; a mix of two catalogue sets gives "-".
    for (const MakeupColorData& item : DataManager::_allConfig.clothChangingData.makeupData.makeupColorDatas) {
        if (item.eyebrowColor == shown.eyebrowColor && item.eyeShadowColor == shown.eyeShadowColor &&
            item.blushColor == shown.blushColor) {
            return item.displayName;
        }
    }
    return "-";
}

std::string_view LipstickName(const engine::Color& shown) {
    for (const LipstickColorData& item : DataManager::_allConfig.clothChangingData.makeupData.lipstickColorDatas) {
        if (item.lipstickColor == shown) return item.displayName;
    }
    return "-";
}

// The face: its makeup set and lipstick by their catalogue names, or that it is bare (the makeup layer is
// off, so neither shows). Colours of her own that are no catalogue item are left out to keep the line
// short, unless neither is one.
void AppendFace(std::string& out, float makeupLayer, const UnlockMakeupColor& makeup, const engine::Color& lipstick,
                const engine::Localizer& texts) {
    if (makeupLayer == 0.0f) {
        out += texts.TranslateOr("Play/StageBareFace", "bare face");
        return;
    }
    const std::string_view set = MakeupName(makeup);
    const std::string_view lips = LipstickName(lipstick);
    // With both names found the result is "makeup A, lips B"; with only one, just that part. With
    // neither, `named` is false, both parts are written and the comma comes from the last branch:
    // "makeup -, lips -". The two places that add a comma exclude each other, since one needs both
    // names and the other needs none.
    const bool named = set != "-" || lips != "-";
    if (set != "-" || !named) texts.AppendFormat(out, "Play/StageMakeup", "makeup {0}", {set});
    if (set != "-" && lips != "-") out += ", ";
    if (lips != "-" || !named) {
        if (!named) out += ", ";
        texts.AppendFormat(out, "Play/StageLipstick", "lips {0}", {lips});
    }
}

}  // namespace

void StatusLine::AppendCat(const KeepCat::KeepCat_Cat& cat, const engine::Localizer& texts) {
    // The cat's state, what it wears and the furniture the scene shows.
    const std::string_view stateName = KeepCat::CatStateName(cat.catState());
    // The term is the prefix plus the state's name, built in a member string to reuse its
    // capacity. The bare state name is the fallback text.
    catTerm_.assign("Play/CatState/");
    catTerm_ += stateName;
    const std::string_view stateText = texts.TranslateOr(catTerm_, stateName);
    const std::string_view nothing = texts.TranslateOr("Play/CatNothing", "nothing");
    look_.clear();
    AppendShown(look_, cat.chokerObject);
    AppendShown(look_, cat.glassesObject);
    AppendShown(look_, cat.hatObject);
    // Must follow all three lists: AppendShown would otherwise put the word for nothing in front
    // of real names.
    if (look_.empty()) look_ = nothing;
    room_.clear();
    AppendShown(room_, cat.catBowlObject);
    AppendShown(room_, cat.catNestObject);
    AppendShown(room_, cat.catShelfObject);
    if (room_.empty()) room_ = nothing;
    texts.AppendFormat(stage_, "Play/StageCat", "cat: {0}, wears {1}, room: {2}", {stateText, look_, room_});
}
// While the house is in view: the room the framed slot belongs to, and what each of its slots shows
// ("bedroom: bed1 bed_single, lamp3 -").
void StatusLine::BuildHouse() {
    house_.clear();
    if (!UIManager::PanelIsOpen(PanelName::DecoRoomPanel)) return;
    const auto* panel = dynamic_cast<const DecoRoomPanel*>(UIManager::GetPanel(PanelName::DecoRoomPanel));
    const DecoratHousePrefab* house = panel != nullptr ? panel->decoratHousePrefab.Get() : nullptr;
    if (house == nullptr) return;
    // The starting choice is the room of the panel's reward type. A slot whose look camera holds
    // kLookPriority overrides it below, and if several do, the last one visited wins. When neither
    // gives a room, house_ stays empty.
    const DecoratHouseRoom* inView = house->GetDecoratHouseRoom(panel->rewardRoomType);
    for (const auto& roomHandle : house->rooms) {
        const DecoratHouseRoom* room = roomHandle.Get();
        if (room == nullptr) continue;
        for (const auto& slot : room->roomItems) {
            if (slot && slot->lookCamera && slot->lookCamera->priority() == DecoratHousePrefab::kLookPriority) inView = room;
        }
    }
    if (inView == nullptr) return;
    house_ += RoomTypeName(inView->roomType);
    house_ += ':';
    bool first = true;
    for (const auto& slot : inView->roomItems) {
        if (!slot) continue;
        // A space follows the colon and commas part the later slots. Null slots are skipped before
        // `first` changes, so they leave no stray comma.
        house_ += first ? " " : ", ";
        first = false;
        house_ += slot->GetDecoKey();
        house_ += ' ';
        const std::string_view shown = slot->ShownVariant();
        house_ += shown.empty() ? std::string_view("-") : shown;
    }
}

void StatusLine::BuildStage() {
    stage_.clear();
    // Without a camera brain there is no stage to describe and the line stays empty. The return
    // comes before BuildHouse, so house_ may then hold an older text, which only this method
    // reads.
    const engine::CameraBrain* brain = brain_.Get();
    if (brain == nullptr) return;
    // Runs before the line is composed because an empty or filled house_ decides below whether the
    // heroine or cat is described at all.
    BuildHouse();
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    const engine::Localizer& texts = engine::Localizer::Shared();
    if (const engine::VirtualCamera* camera = brain->ActiveVirtualCamera()) {
        texts.AppendFormat(stage_, "Play/StageCamera", "Stage: {0} camera", {camera->object().name()});
    } else {
        stage_ += texts.TranslateOr("Play/StageNoCamera", "Stage: no camera");
    }
    AppendMainSceneView();
    // Can be added without a test, since every path below appends a closing part.
    stage_ += kSeparator;
    if (!house_.empty()) {
        // The house is the view: the heroine is not on the stage.
        texts.AppendFormat(stage_, "Play/StageHouse", "house: {0}", {house_});
        return;
    }
    look_.clear();
    if (const KeepCat::KeepCat_Cat* cat = cat_.Get()) {
        AppendCat(*cat, texts);
        return;
    }
    // What the heroine shows when there is one; the saved record otherwise.
    if (const ClothChangingController* heroine = heroine_.Get()) {
        // An outfit or haircut that is not in view is written as "-", so the order outfit, hair,
        // face, eyes stays readable. The outfit's variant and the hair colour's name are added
        // only when there is one to tell.
        const engine::SkinnedMeshRenderer* outfit = heroine->OutfitInView();
        look_ += outfit != nullptr ? std::string_view(outfit->object().name()) : std::string_view("-");
        if (outfit != nullptr && !heroine->OutfitVariant().empty()) {
            look_ += ' ';
            look_ += heroine->OutfitVariant();
        }
        look_ += ", ";
        const engine::SkinnedMeshRenderer* hair = heroine->HaircutInView();
        look_ += hair != nullptr ? std::string_view(hair->object().name()) : std::string_view("-");
        if (const auto colors = heroine->HairColorsInView()) {
            look_ += ' ';
            look_ += HairColorName(colors->first, colors->second);
        }
        look_ += ", ";
        const RefreshMakeup face = heroine->FaceInView();
        // faceOpen plays the part that makeupValue plays for the saved record: exactly zero reads
        // as a bare face.
        AppendFace(look_, face.faceOpen, {face.eyebrowColor, face.eyeShadowColor, face.blushColor}, face.lipstickColor,
                   texts);
        look_ += ", ";
        look_ += face.texture.name();
        texts.AppendFormat(stage_, "Play/StageLook", "look: {0}", {look_});
        return;
    }
    // Same order of parts as for the live heroine, taken from the saved names instead of scene
    // objects.
    look_ += look.suit.suitName;
    if (!look.suit.modifyName.empty()) {
        look_ += ' ';
        look_ += look.suit.modifyName;
    }
    look_ += ", ";
    look_ += look.haircutName;
    look_ += ' ';
    // The highlight goes in as the top colour and the default as the bottom one, the pairing
    // HairColorName compares; swapping them would miss the catalogue items.
    look_ += HairColorName(look.haircutColor.highlightColor, look.haircutColor.defaultColor);
    look_ += ", ";
    AppendFace(look_, look.makeupValue, look.makeupColor, look.lipstickColor, texts);
    look_ += ", ";
    look_ += look.eyeName;
    texts.AppendFormat(stage_, "Play/StageLook", "look: {0}", {look_});
}

void StatusLine::AppendMainSceneView() {
    const MainMenuController* hub = hub_.Get();
    if (hub == nullptr) return;
    const engine::Localizer& texts = engine::Localizer::Shared();
    const std::string_view view = hub->ViewName();
    // Any view name other than the four tested takes the "away" term, with the view's own name as
    // the fallback text.
    const std::string_view viewTerm = view == "hub"       ? "Play/ViewHub"
                                      : view == "closet"  ? "Play/ViewCloset"
                                      : view == "loading" ? "Play/ViewLoading"
                                      : view == "makeover" ? "Play/ViewMakeover"
                                                          : "Play/ViewAway";
    stage_ += kSeparator;
    stage_ += texts.TranslateOr(viewTerm, view);
    // The makeover flaws the heroine still has: the cards left to play.
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // A true flag means the flaw is still there. With isTeeth and isGlasses set and isAcne clear,
    // the English text is "Teeth, Glasses"; with none set it is "-".
    flaws_.clear();
    for (const auto& [left, term, fallback] : {std::tuple{look.isTeeth, "Makeover/Teeth", "Teeth"},
                                               std::tuple{look.isAcne, "Makeover/Acne", "Acne"},
                                               std::tuple{look.isGlasses, "Makeover/Glasses", "Glasses"}}) {
        if (!left) continue;
        if (!flaws_.empty()) flaws_ += ", ";
        flaws_ += texts.TranslateOr(term, fallback);
    }
    if (flaws_.empty()) flaws_ = "-";
    stage_ += kSeparator;
    texts.AppendFormat(stage_, "Play/StageFlaws", "flaws: {0}", {flaws_});
}

void StatusLine::BuildNotices(int hintNumber, std::string_view startUpNote) {
    notices_.clear();
    // The parts are appended in order of urgency on one line: ad, game notices, tutorial pointer,
    // start-up note. Separate adds a separator only when something already stands before it, so
    // any part may be missing.
    if (const std::optional<engine::AdShowing> ad = engine::AdMediation::Instance().CurrentShow()) {
        char seconds[32];
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time remains.
        const auto written = fmt::format_to_n(seconds, sizeof seconds, "{:.0f}", std::ceil(ad->secondsLeft));
        // format_to_n reports the full length even when it had to cut the text, so the length is
        // capped at the buffer's size.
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
