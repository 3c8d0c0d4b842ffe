/*
 * Builds the two story screens on a shared full-screen root. The carousel screen splits its parts
 * between two owners: the panel gets the cover templates and buttons, while the scroll view on the
 * band gets the content rectangle and the page dot. The covers and the dot are patterns for
 * copying and stay switched off in the tree. The list screen is only a back button and a fade
 * group, and uses the same layer and order as the carousel.
 */
#include "game/story/templates/EpisodesPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Slider.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/selection/CustomHorizontalScrollView.h"
#include "game/story/selection/EpisodeDownloadItem.h"
#include "game/story/selection/EpisodeItem.h"
#include "game/story/selection/EpisodesListPanel.h"
#include "game/story/selection/EpisodesPanel.h"

namespace orvo {
namespace {

using namespace templates;

const engine::Vec2 kCentre{0.5f, 0.5f};
// The height leaves room in the 1000-high band: a cover centred there has 50 units free above and
// below.
const engine::Vec2 kCoverSize{kEpisodeCoverWidth, 900.0f};

// Makes only the parts both screens share; the caller adds its own panel component and sets the
// sorting.
engine::Object& Root(const std::string& name) {
    engine::Object& root = engine::Object::CreateTemplate(name);
    AddStretchedRect(root);
    // The backdrop takes the taps that miss the covers: the hub under it waits.
    root.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.92f});
    return root;
}

// A cover template (switched off: the panel copies it once per cover).
template <class Cover>
Cover& MakeCoverTemplate(engine::Object& root, const std::string& name) {
    // Cover may be any component with the fields epImage, selectButton and epText; a type lacking
    // one does not compile. The button sits on the image's own object, so the whole cover is the
    // tap area.
    engine::Image& image = MakeImage(root, name, kCentre, {0.0f, 0.0f}, kCoverSize);
    auto& cover = image.object().AddComponent<Cover>();
    cover.epImage = &image;
    cover.selectButton = &image.object().AddComponent<engine::Button>();
    // Cover edges lie 450 units from the centre, so at 380 and 90 high the name ends 25 units
    // below the top edge.
    cover.epText = &MakeText(image.object(), "NameText", kCentre, {0.0f, 380.0f}, {560.0f, 90.0f}, "");
    image.object().SetActive(false);
    return cover;
}

}  // namespace

engine::Object& BuildEpisodesPanelTemplate() {
    engine::Object& root = Root("EpisodesPanel");
    auto& panel = root.AddComponent<EpisodesPanel>();
    panel._sortingLayer = kEpisodesPanelLayer;
    panel._orderInLayer = kEpisodesPanelOrder;
    MakeTermText(root, "TitleText", {0.5f, 1.0f}, {0.0f, -200.0f}, {900.0f, 110.0f}, "Episodes/Title");

    // The band the covers slide in: it takes drags anywhere across it.
    engine::Image& band = MakeImage(root, "View", kCentre, {0.0f, 80.0f}, {kReferenceResolution.x, 1000.0f});
    // The image is made transparent, not removed or disabled, because it is what catches the
    // drags.
    band.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& carousel = band.object().AddComponent<CustomHorizontalScrollView>();
    carousel.spacing = kEpisodeCoverSpacing;
    engine::Object& content = engine::Object::Create("Content", &band.object());
    carousel.content = &AddStretchedRect(content);
    panel.view = &carousel;

    // The row of page dots, one per cover, under the band.
    engine::Object& dots = engine::Object::Create("Dots", &root);
    AddRect(dots, kCentre, {0.0f, -520.0f}, {600.0f, 40.0f});
    // With dots 40 wide and 20 apart, ten take 580 of the row's 600 units; an eleventh would bring
    // it to 640.
    auto& row = dots.AddComponent<engine::ListLayout>();
    row.axis = engine::ListLayout::Axis::Horizontal;
    row.spacing = 20.0f;
    engine::Image& dot = MakeImage(dots, "Dot", kCentre, {0.0f, 0.0f}, {40.0f, 24.0f}, "PageDot");
    dot.raycastTarget = false;
    dot.object().AddComponent<engine::LayoutElement>();
    // A canvas group on the dot itself lets one dot be faded apart from the rest of the row.
    dot.object().AddComponent<engine::CanvasGroup>();
    dot.object().SetActive(false);
    carousel.countItem = &dot.object();

    EpisodeItem& drama = MakeCoverTemplate<EpisodeItem>(root, "EpisodeItem");
    // Only the drama cover gets a slider. It is added after the cover was switched off, but as a
    // child it still belongs to the template.
    engine::Object& bar = engine::Object::Create("EpSlider", &drama.object());
    AddRect(bar, kCentre, {0.0f, -390.0f}, {520.0f, 50.0f});
    auto& slider = bar.AddComponent<engine::Slider>();
    // The slider is for display: it moves in whole steps and the player cannot drag it.
    slider.SetWholeNumbers(true);
    slider.interactable = false;
    drama.epSlider = &slider;
    panel.itemObject = &drama.object();
    // The panel keeps the objects of both templates, not their cover components, so it has to
    // fetch the component from a copy.
    panel.itemDownloadObject = &MakeCoverTemplate<EpisodeDownloadItem>(root, "EpisodeDownloadItem").object();

    // Both buttons are anchored to the bottom centre. They span -370 to -30 and 30 to 370, which
    // leaves 60 units between them.
    panel.closeButton = &MakeTermButton(root, "CloseButton", {0.5f, 0.0f}, {-200.0f, 220.0f}, {340.0f, 130.0f},
                                        "Episodes/Close");
    panel.mailButton = &MakeTermButton(root, "MailButton", {0.5f, 0.0f}, {200.0f, 220.0f}, {340.0f, 130.0f},
                                       "Episodes/Mail");
    return root;
}

engine::Object& BuildEpisodesListPanelTemplate() {
    engine::Object& root = Root("EpisodesListPanel");
    auto& panel = root.AddComponent<EpisodesListPanel>();
    panel._sortingLayer = kEpisodesPanelLayer;
    panel._orderInLayer = kEpisodesPanelOrder;
    // The group is on the root, so fading it takes the backdrop and the button along.
    panel.group = &root.AddComponent<engine::CanvasGroup>();
    panel.backButton = &MakeTermButton(root, "BackButton", {0.5f, 0.0f}, {0.0f, 220.0f}, {340.0f, 130.0f},
                                       "Episodes/Close");
    return root;
}

}  // namespace orvo
