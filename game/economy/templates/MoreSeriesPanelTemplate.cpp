/*
 * Builds the full-screen panel that advertises other series and wires its parts to the
 * MoreSeriesPanel component. The pictures and buttons sit directly on the root, while the list is
 * a viewport with a content object that takes the items. An inactive item serves as the pattern
 * for the list. The item also carries a trigger tied to the canvas on the root, which links a tap
 * to the chain of picture animations.
 */
#include "game/economy/templates/MoreSeriesPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/UITween/UICanvas.h"
#include "game/economy/crosspromote/MoreSeriesPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildMoreSeriesPanelTemplate() {
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Object& root = engine::Object::CreateTemplate("MoreSeriesPanel");
    AddStretchedRect(root);
    // A screen of its own: every tap that misses a control lands here.
    root.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.95f});
    auto& panel = root.AddComponent<MoreSeries::MoreSeriesPanel>();
    panel._sortingLayer = kMoreSeriesPanelLayer;
    panel._orderInLayer = kMoreSeriesPanelOrder;
    panel.panelGroup = &root.AddComponent<engine::CanvasGroup>();

    engine::Image& background = MakeImage(root, "BjImage", centre, {0.0f, 300.0f}, {1080.0f, 1100.0f}, "MoreSeriesBackground");
    background.raycastTarget = false;
    panel.bjImage = &background;
    engine::Image& selected = MakeImage(root, "ShowSelectImage", centre, {0.0f, 350.0f}, {520.0f, 700.0f}, "MoreSeriesCover");
    selected.raycastTarget = false;
    panel.showSelectImage = &selected;
    MakeTermText(root, "TitleText", centre, {0.0f, 860.0f}, {900.0f, 100.0f}, "MoreSeries/Title");

    // Play and Download share one place and size. They span y -245 to -115, just above the
    // background's lower edge at 300 - 550 = -250 and clear of the list, whose top is at -560 +
    // 180 = -380.
    panel.playButton = &MakeTermButton(root, "PlayButton", centre, {0.0f, -180.0f}, {480.0f, 130.0f}, "MoreSeries/Play");
    panel.downloadButton =
        &MakeTermButton(root, "DownloadButton", centre, {0.0f, -180.0f}, {480.0f, 130.0f}, "MoreSeries/Download");
    // Starts hidden so that the two buttons do not lie on top of each other; whoever shows one
    // must hide the other.
    panel.downloadButton->object().SetActive(false);

    // The horizontal list: the scroll view's rectangle is the viewport, the items hang from the left.
    engine::Object& view = engine::Object::Create("ItemView", &root);
    AddRect(view, centre, {0.0f, -560.0f}, {1000.0f, 360.0f});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    panel.itemView = &scroll;
    engine::Object& content = engine::Object::Create("Content", &view);
    engine::RectTransform& contentRect = AddRect(content, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 340.0f});
    // With the pivot on the left edge, content that gets wider extends to the right instead of to
    // both sides. The width starts at 0 because the list has no items yet.
    contentRect.SetPivot({0.0f, 0.5f});
    scroll.content = &contentRect;
    auto& layout = content.AddComponent<engine::ListLayout>();
    layout.axis = engine::ListLayout::Axis::Horizontal;
    // Items 240 wide with gaps of 30 start 270 apart. After the padding of 20, three items end at
    // 800 and a fourth would run from 830 to 1070, past the 1000 wide viewport.
    layout.spacing = 30.0f;
    layout.padding = 20.0f;
    panel.itemParent = &contentRect;

    // The item template: inactive under the panel, copied into the list per series.
    engine::Object& item = engine::Object::Create("EpItem", &root);
    AddRect(item, centre, {0.0f, 0.0f}, {240.0f, 320.0f});
    auto& epItem = item.AddComponent<MoreSeries::EpItem>();
    // Unlike the two pictures, this image keeps its raycastTarget: it is the surface that catches
    // taps for the button on the same object.
    auto& image = item.AddComponent<engine::Image>();
    image.sprite = "MoreSeriesItem";
    epItem.image = &image;
    epItem.button = &item.AddComponent<engine::Button>();
    // The pattern hangs under the root, not under Content, so the list layout does not count it as
    // an item.
    item.SetActive(false);
    panel.itemTemplate = &item;

    // A tap on a series brings its pictures in: the large picture grows and fades in, then the
    // background fades in behind it. (The animator reads each duration as a speed.)
    auto& coverView = selected.object().AddComponent<UITween::UIView>();
    coverView.showAnimation.Scale.enabled = true;
    coverView.showAnimation.Scale.scaleFrom = {0.7f, 0.7f, 1.0f};
    coverView.showAnimation.Scale.duration = 1.5f;
    coverView.showAnimation.Fade.enabled = true;
    coverView.showAnimation.Fade.direction = 0.3f;
    coverView.showAnimation.Fade.duration = 3.5f;
    auto& backgroundView = background.object().AddComponent<UITween::UIView>();
    backgroundView.showAnimation.Fade.enabled = true;
    backgroundView.showAnimation.Fade.direction = 0.0f;
    backgroundView.showAnimation.Fade.duration = 4.0f;
    auto& views = root.AddComponent<UITween::UICanvas>();
    // The cover view starts the chain and its node names the background view as the one that
    // follows. The background's node has an empty list, which ends the chain.
    views.startView.emplace_back(&coverView);
    views.nodes.push_back(UITween::ViewNode{&coverView, {&backgroundView}});
    views.nodes.push_back(UITween::ViewNode{&backgroundView, {}});
    item.AddComponent<UITween::UICanvasTrigger>().canvas = &views;

    return root;
}

}  // namespace orvo
