/*
 * Builds the rating dialog and creates its single instance. The template is one canvas with a
 * dimmed background and three pages; each page has its own component, and the dialog on the root
 * holds pointers to all three. CreateAppStoreReviewObject returns a dialog that already exists,
 * and otherwise registers the builder if needed, instantiates it and keeps the object across scene
 * loads.
 */
#include "game/economy/templates/AppStoreReviewTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/TemplateKit.h"
#include "game/economy/review/AppStoreReviewPages.h"
#include "game/economy/review/AppStoreReviewPanel.h"

namespace orvo {
namespace {

using namespace templates;
using AppStoreReview::AppStoreReviewPanel;

const engine::Vec2 kCentre{0.5f, 0.5f};

// The term serves twice, as the first text of the label and as the key for its translation.
void MakeTermText(engine::Object& parent, const std::string& name, engine::Vec2 position, const std::string& term) {
    MakeText(parent, name, kCentre, position, {760.0f, 160.0f}, term)
        .object()
        .AddComponent<engine::LocalizedText>(term);
}

engine::Button& MakeTermButton(engine::Object& parent, const std::string& name, engine::Vec2 position,
                               const std::string& term) {
    engine::Button& button = MakeButton(parent, name, kCentre, position, {320.0f, 120.0f}, term);
    // Relies on MakeButton placing the label as the button's first child; another child in front
    // of it would get the localised text instead.
    button.object().child(0).AddComponent<engine::LocalizedText>(term);
    return button;
}

// A page: a board that takes the touches on it.
engine::Object& MakePage(engine::Object& root, const std::string& name) {
    // The pages share one size and position, so they lie exactly on top of each other.
    engine::Image& board = MakeImage(root, name, kCentre, {0.0f, 0.0f}, {900.0f, 700.0f}, "ReviewBoard");
    return board.object();
}

}  // namespace

engine::Object& BuildAppStoreReviewTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("AppStoreReview");
    AddCanvas(root, engine::RenderMode::ScreenSpaceOverlay).sortingOrder = kAppStoreReviewSortingOrder;
    // Hidden until shown: nothing of it shows or takes a touch before its first frame either.
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The group acts on the whole root, including the full-screen image below. With alpha alone at
    // zero, that invisible image would still catch the touches meant for the game, hence the two
    // flags as well.
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& dialog = root.AddComponent<AppStoreReviewPanel>();
    dialog._AppStoreURL = kAppStoreURL;
    dialog.canvasGroup = &group;

    // The dimmed screen behind the pages takes every touch while the dialog is up.
    root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    // The star page is filled from left to right, and its list keeps that order: index 0 is
    // "Star1" and index 4 is "Star5".
    engine::Object& scoring = MakePage(root, "ScoringPanel");
    auto& stars = scoring.AddComponent<AppStoreReview::ScoringPanel>();
    MakeTermText(scoring, "TitleText", {0.0f, 180.0f}, "RateUsTitle");
    for (int i = 0; i < kAppStoreReviewStarCount; ++i) {
        engine::Object& item = engine::Object::Create("Star" + std::to_string(i + 1), &scoring);
        // Centres the row around zero whatever the count. With five stars the middle index is 2,
        // so x runs -300, -150, 0, 150, 300; at a width of 140 that leaves 10 between neighbours.
        const float x = (static_cast<float>(i) - (kAppStoreReviewStarCount - 1) * 0.5f) * 150.0f;
        AddRect(item, kCentre, {x, -60.0f}, {140.0f, 140.0f});
        auto& star = item.AddComponent<AppStoreReview::ScoringStarItem>();
        // A button too, so the terminal offers each star as a tap; the star item, added first, takes the
        // press and the release, and the button's click has nothing to do.
        item.AddComponent<engine::Button>();
        engine::Image& image = MakeImage(item, "Image", kCentre, {0.0f, 0.0f}, {130.0f, 130.0f}, "Star");
        // Stars start unlit, before any score is chosen.
        image.SetColor(AppStoreReview::ScoringStarItem::kUnlit);
        star._image = &image;
        stars.ScoringStarItems.emplace_back(star);
    }
    dialog.scoringPanel = &stars;

    engine::Object& full = MakePage(root, "FullMarksPanel");
    auto& fullMarks = full.AddComponent<AppStoreReview::FullMarksPanel>();
    MakeTermText(full, "TitleText", {0.0f, 160.0f}, "RateUsFullMarks");
    // The two buttons are 380 apart and 320 wide, so a gap of 60 separates them.
    fullMarks.notNowButton = &MakeTermButton(full, "NotNowButton", {-190.0f, -200.0f}, "NotNow");
    fullMarks.reviewButton = &MakeTermButton(full, "ReviewButton", {190.0f, -200.0f}, "Review");
    dialog.fullMarksPanel = &fullMarks;

    engine::Object& low = MakePage(root, "LowScorePanel");
    auto& lowScore = low.AddComponent<AppStoreReview::LowScorePanel>();
    MakeTermText(low, "TitleText", {0.0f, 160.0f}, "RateUsLowScore");
    lowScore.okayButton = &MakeTermButton(low, "OkayButton", {0.0f, -200.0f}, "Okay");
    dialog.lowScorePanel = &lowScore;
    return root;
}

AppStoreReview::AppStoreReviewPanel* CreateAppStoreReviewObject() {
    // Makes repeated calls harmless: a second call returns the first dialog and builds nothing.
    if (auto* existing = engine::Object::FindFirstOfType<AppStoreReviewPanel>(true)) return existing;
    // A template already registered under this path is left in place and used.
    if (!BuiltInTemplates::Has(kAppStoreReviewPath)) {
        BuiltInTemplates::Register(kAppStoreReviewPath, BuildAppStoreReviewTemplate);
    }
    engine::Object* object = BuiltInTemplates::Instantiate(kAppStoreReviewPath);
    if (object == nullptr) return nullptr;
    // Without this the dialog would go away with the scene that was loaded when it was made.
    object->KeepAcrossLoads();
    return object->GetComponent<AppStoreReviewPanel>();
}

}  // namespace orvo
