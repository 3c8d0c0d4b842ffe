#pragma once
// The terminal's picture of the game: the open panels of the visible canvases, from the top layer down,
// with their visible texts and their tappable buttons numbered 1..N, and a status text below.
//
// Update() reads the UI as the event system sees it: layers are the live root canvases top first (a
// canvas is named by its object); a panel is an active child of a canvas, listed in hierarchy order;
// under each panel come its visible texts (active and enabled, not under a fully faded canvas group, not
// scrolled out of a list's RectMask, in hierarchy order) and its buttons that a
// tap can reach (EventSystem::CollectClickableButtons, so a covered or disabled button is not offered).
// Buttons are numbered over the whole screen in that listing order, which within a canvas is draw order.
// A button is labelled by the visible texts under it (not listed again as texts): the first names it and
// the others follow in brackets ("Hand me your notes [15 gems]"); without any, by its object's name.
//
// A panel that shows no text and no button, and a layer with no such panel, are left out.
//
// Rendering is plain text, separate from any terminal, so it can be tested. Update() keeps what it read
// and only copies texts that changed: with an unchanged UI neither Update() nor Render() allocates once
// their buffers have grown.
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class Object;
class RectMask;
class Text;
}  // namespace engine

namespace orvo::app {

class TextScreen {
public:
    // A numbered button: where a tap reaches it.
    struct Tap {
        engine::Handle<engine::Button> button;
        engine::Vec2 screenPoint;
    };

    // ---- reading the UI --------------------------------------------------------------------------
    // Reads the screen from `events`; true when it differs from what the last call read.
    bool Update(engine::EventSystem& events);
    // Number of buttons offered.
    int ButtonCount() const { return static_cast<int>(taps_.size()); }
    // The button numbered `number` (1-based); nothing when there is no such number.
    std::optional<Tap> Button(int number) const;
    // The label of a numbered button ("" when there is no such number).
    std::string_view ButtonLabel(int number) const;

    // ---- rendering -------------------------------------------------------------------------------
    // The screen as lines of text, then `status` (which may hold several lines). Reuses `out`.
    void Render(std::string_view status, std::string& out) const;
    std::string Render(std::string_view status = {}) const;

private:
    enum class Kind { Layer, Panel, Text, Button };
    // One line of the screen. `raw` is what the UI holds (a text with its markup, a name); `shown` what
    // the player reads. Both are copied only when the UI changed.
    struct Line {
        Kind kind = Kind::Text;
        int id = 0;  // instance id of the object or component
        std::string raw;
        std::string shown;
        int number = 0;  // buttons: 1..N
    };

    void ScanCanvas(engine::EventSystem& events, const engine::Canvas& canvas);
    void ScanPanel(const engine::Object& panel, const engine::Object& canvasObject);
    // The texts under `mask` (the innermost list viewport above `object`) show only while their centre
    // lies in its rectangle.
    void ScanTexts(const engine::Object& object, const engine::RectMask* mask = nullptr);
    static bool CentreInside(const engine::Object& object, const engine::RectMask& mask);
    void EmitButton(const engine::ClickableButton& clickable, std::span<const engine::Text* const> labels);
    // The object under `canvasObject` that holds `object` (the object itself when it is a child).
    static const engine::Object* PanelOf(const engine::Object& object, const engine::Object& canvasObject);
    // Appends the visible texts under `object` to labels_, in hierarchy order.
    void CollectLabels(const engine::Object& object);
    bool IsLabel(const engine::Text& text) const;
    // Writes the next line; returns it when it must be refreshed (its `shown` is then the caller's to
    // set), nullptr when it is unchanged.
    Line* Emit(Kind kind, int id, const std::string& raw, int number);

    std::vector<Line> lines_;
    std::size_t cursor_ = 0;  // lines written by the scan under way
    bool changed_ = false;
    std::vector<Tap> taps_;

    // Scratch buffers, kept between calls.
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::ClickableButton> buttons_;
    std::vector<const engine::Text*> labels_;  // the texts under the panel's buttons, button after button
    std::vector<std::size_t> labelStarts_;     // where each button's texts start in labels_, then the end
    std::string rawLabel_;
    std::vector<std::size_t> panelButtons_;    // indexes into buttons_ of the panel being scanned
};

}  // namespace orvo::app
