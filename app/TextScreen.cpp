/*
 * Turns the live UI into a list of typed lines, and that list into plain text. Update walks the
 * visible canvases, their panels, texts and buttons, and writes the list in place through a
 * cursor, so a line that already matches the one at its position is left alone. Each button
 * emitted also adds a tap, and the size of the tap list gives the button its number. Render,
 * Button and ButtonLabel read only what the latest Update left, so Update has to run before them.
 */
#include "app/TextScreen.h"

#include "game/core/ui/EventPenetrate.h"
#include "game/economy/review/AppStoreReviewPages.h"

#include "engine/core/Object.h"
#include "engine/i18n/Localizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <functional>

namespace orvo::app {
namespace {

// Indexed by the numeric value of Kind, so the entries must stay in the order Layer, Panel, Text,
// Button.
constexpr std::string_view kIndent[] = {"", "  ", "    ", "    "};  // by line kind

// The text, its later lines indented like its first; the caller writes the first indent.
void AppendText(std::string& out, std::string_view indent, std::string_view text) {
    for (char c : text) {
        out += c;
        // The indent follows every newline, even one that ends the text: "a\n" under a two-space
        // indent gives "a" and then a line of two spaces.
        if (c == '\n') out += indent;
    }
    out += '\n';
}

// Digits come out lowest first and are copied back in reverse: 305 is stored as 5, 0, 3. The
// do-while gives zero its one digit. The numbers passed here are button numbers, which start at 1.
void AppendNumber(std::string& out, int number) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && count < 11);
    while (count > 0) out += digits[--count];
}

}  // namespace

// A control without a text of its own: a rating star reads as the rating it gives, others by their name.
static void UnlabelledName(const engine::Object& object, std::string& out) {
    // The index counts from zero, so index 2 gives three stars. This branch appends while the name
    // below replaces, so the caller hands in an empty string.
    if (const auto* star = object.GetComponent<AppStoreReview::ScoringStarItem>()) {
        for (int i = 0; i <= star->index; ++i) out += "★";
        return;
    }
    out = object.name();
}

// ---- reading the UI ------------------------------------------------------------------------------

bool TextScreen::Update(engine::EventSystem& events) {
    // Only the cursor goes back to the start; the lines of the last scan stay in place for Emit to
    // compare against.
    cursor_ = 0;
    changed_ = false;
    taps_.clear();
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    for (const engine::Canvas* canvas : canvases_) ScanCanvas(events, *canvas);
    // Lines from the cursor on are not part of this scan. Render walks the whole list, so they
    // would still be printed if they were not cut off here.
    if (cursor_ != lines_.size()) {
        lines_.resize(cursor_);
        changed_ = true;
    }
    return changed_;
}

// Collects the canvas's reachable buttons once into buttons_, from which each ScanPanel call picks
// its own, so this has to happen before the panels are walked.
void TextScreen::ScanCanvas(engine::EventSystem& events, const engine::Canvas& canvas) {
    const engine::Object& canvasObject = canvas.object();
    // A whole canvas faded out (a dialog waiting to be asked for) shows nothing, not even its name.
    if (canvasObject.GetComponent<engine::CanvasGroup>() != nullptr &&
        engine::CanvasGroup::Combined(canvasObject).alpha <= 0.0f) {
        return;
    }
    buttons_.clear();
    // The tutorial mask is a full-screen button that only lets touches through to its target: it is
    // nothing a player would tap, so it is never offered (its target is).
    static const std::function<bool(const engine::Object&)> notMask = [](const engine::Object& object) {
        return object.GetComponent<EventPenetrate>() == nullptr;
    };
    events.CollectClickableButtons(canvas, buttons_, notMask);
    if (Line* line = Emit(Kind::Layer, canvas.instanceId(), canvasObject.name(), 0)) line->shown = line->raw;
    for (const engine::Object* child : canvasObject.children()) {
        if (child->activeInHierarchy()) ScanPanel(*child, canvasObject);
    }
    // A button on the canvas object itself belongs to no panel; it is offered after the panels.
    for (const engine::ClickableButton& clickable : buttons_) {
        const engine::Button* button = clickable.button.Get();
        if (button != nullptr && PanelOf(button->object(), canvasObject) == nullptr) {
            // The panels of this canvas are done, so labels_ can be reused for the single button.
            labels_.clear();
            CollectLabels(button->object());
            EmitButton(clickable, labels_);
        }
    }
}

// Collects the labels of all the panel's buttons before listing any text, because ScanTexts leaves
// out whatever it finds in labels_. In the other order a button's label would also appear as a
// plain text.
void TextScreen::ScanPanel(const engine::Object& panel, const engine::Object& canvasObject) {
    panelButtons_.clear();
    labels_.clear();
    labelStarts_.clear();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const engine::Button* button = buttons_[i].button.Get();
        if (button == nullptr || PanelOf(button->object(), canvasObject) != &panel) continue;
        panelButtons_.push_back(i);
        labelStarts_.push_back(labels_.size());
        CollectLabels(button->object());
    }
    // The closing entry lets each button's texts end where the next one's start. Three buttons
    // with 2, 0 and 1 texts give 0, 2, 2, 3, so the second gets an empty span and is named by
    // UnlabelledName.
    labelStarts_.push_back(labels_.size());
    // Where the panel's heading goes. If the cursor is just one past it after the texts and
    // buttons, nothing was listed under the heading.
    const std::size_t panelLine = cursor_;
    if (Line* line = Emit(Kind::Panel, panel.instanceId(), panel.name(), 0)) line->shown = line->raw;
    ScanTexts(panel);
    for (std::size_t k = 0; k < panelButtons_.size(); ++k) {
        EmitButton(buttons_[panelButtons_[k]],
                   std::span<const engine::Text* const>(labels_.data() + labelStarts_[k], labelStarts_[k + 1] - labelStarts_[k]));
    }
    // A panel that shows nothing (an overlay waiting for its first toast) is left out.
    if (cursor_ == panelLine + 1) cursor_ = panelLine;
}

void TextScreen::ScanTexts(const engine::Object& object, const engine::RectMask* mask) {
    if (!object.activeInHierarchy()) return;
    // A faded-out group (a cover waiting to show, a banner after its fade) shows nothing.
    if (object.GetComponent<engine::CanvasGroup>() != nullptr && engine::CanvasGroup::Combined(object).alpha <= 0.0f) return;
    for (const auto& component : object.components()) {
        const auto* text = dynamic_cast<const engine::Text*>(component.get());
        if (text == nullptr || !text->enabled() || text->text().empty() || IsLabel(*text)) continue;
        if (mask != nullptr && !CentreInside(object, *mask)) continue;  // scrolled out of its list's view
        // The comparison uses the held text, so VisibleText is worked out only for a new or
        // changed line.
        if (Line* line = Emit(Kind::Text, text->instanceId(), text->text(), 0)) line->shown = text->VisibleText();
    }
    // Switched only after the object's own texts are listed, so a mask clips what lies below it,
    // not texts on its own object. A nearer mask replaces the outer one, and one that is not live
    // leaves the outer one in force.
    if (const auto* own = object.GetComponent<engine::RectMask>(); own != nullptr && own->isLive()) mask = own;
    for (const engine::Object* child : object.children()) ScanTexts(*child, mask);
}

bool TextScreen::CentreInside(const engine::Object& object, const engine::RectMask& mask) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect != nullptr ? rect->rootCanvas() : nullptr;
    // Without a rectangle or a root canvas there is no position to test, so the text counts as
    // inside and stays listed.
    if (canvas == nullptr) return true;
    std::array<engine::Vec3, 4> corners;
    rect->GetWorldCorners(corners);
    // Halfway between two opposite corners, so the pivot plays no part. A row partly scrolled out
    // is still listed until its middle leaves the mask.
    const engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::UICamera* camera = canvas->eventCamera();
    return mask.IsRaycastLocationValid(engine::RectTransform::WorldToScreenPoint(camera, centre), camera);
}

// Needs a live button, since the handle is dereferenced unchecked; both callers test it first.
void TextScreen::EmitButton(const engine::ClickableButton& clickable, std::span<const engine::Text* const> labels) {
    const engine::Button& button = *clickable.button.Get();
    // Number n sits at index n - 1 of taps_, which Button relies on. The list is emptied once per
    // Update, not per canvas, so numbering runs on across layers.
    const int number = static_cast<int>(taps_.size()) + 1;
    // Stored even if the line proves unchanged, as a button can move while its label stays the
    // same.
    taps_.push_back({clickable.button, clickable.screenPoint});
    // The first text names the button; the others (a price, a video mark) follow it in brackets.
    rawLabel_.clear();
    if (labels.empty()) UnlabelledName(button.object(), rawLabel_);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The texts Buy, 15 and gems join to "Buy [15 gems]"; a single text gets no brackets.
        rawLabel_ += i == 0 ? "" : (i == 1 ? " [" : " ");
        rawLabel_ += labels[i]->text();
    }
    if (labels.size() > 1) rawLabel_ += ']';
    if (Line* line = Emit(Kind::Button, button.instanceId(), rawLabel_, number)) {
        if (labels.empty()) {
            line->shown = line->raw;
            return;
        }
        // Joined in the same form as rawLabel_, but from what each text shows.
        line->shown.clear();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            line->shown += i == 0 ? "" : (i == 1 ? " [" : " ");
            line->shown += labels[i]->VisibleText();
        }
        if (labels.size() > 1) line->shown += ']';
    }
}

// The returned pointer holds only until the next Emit, whose push_back may move the lines.
TextScreen::Line* TextScreen::Emit(Kind kind, int id, const std::string& raw, int number) {
    if (cursor_ < lines_.size()) {
        Line& line = lines_[cursor_++];
        // The number is compared too, so a button whose label is unchanged is still refreshed when
        // one before it appears or goes.
        if (line.kind == kind && line.id == id && line.number == number && line.raw == raw) return nullptr;
        line.kind = kind;
        line.id = id;
        line.number = number;
        line.raw = raw;
        changed_ = true;
        return &line;
    }
    lines_.push_back(Line{kind, id, raw, {}, number});
    ++cursor_;
    changed_ = true;
    return &lines_.back();
}

const engine::Object* TextScreen::PanelOf(const engine::Object& object, const engine::Object& canvasObject) {
    const engine::Object* current = &object;
    while (current->parent() != nullptr && current->parent() != &canvasObject) current = current->parent();
    // Null when the climb ended at a root without passing a child of the canvas, as it does for
    // the canvas object itself.
    return current->parent() == &canvasObject ? current : nullptr;
}

// Appends without clearing, so ScanPanel can gather several buttons into one list.
void TextScreen::CollectLabels(const engine::Object& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* text = dynamic_cast<const engine::Text*>(component.get());
        if (text != nullptr && text->enabled() && !text->text().empty()) labels_.push_back(text);
    }
    for (const engine::Object* child : object.children()) CollectLabels(*child);
}

// Compares addresses, not wording: a plain text that reads the same as a button's label is still
// listed.
bool TextScreen::IsLabel(const engine::Text& text) const {
    return std::find(labels_.begin(), labels_.end(), &text) != labels_.end();
}

std::optional<TextScreen::Tap> TextScreen::Button(int number) const {
    if (number < 1 || number > ButtonCount()) return std::nullopt;
    return taps_[static_cast<std::size_t>(number - 1)];
}

// The view points into lines_, so it must not be kept past the next Update.
std::string_view TextScreen::ButtonLabel(int number) const {
    for (const Line& line : lines_) {
        if (line.kind == Kind::Button && line.number == number) return line.shown;
    }
    return {};
}

// ---- rendering -----------------------------------------------------------------------------------

void TextScreen::Render(std::string_view status, std::string& out) const {
    out.clear();
    bool anything = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const std::string_view indent = kIndent[static_cast<int>(line.kind)];
        switch (line.kind) {
            case Kind::Layer:
                // A layer without open panels shows nothing.
                if (i + 1 == lines_.size() || lines_[i + 1].kind == Kind::Layer) continue;
                // Panels, texts and buttons follow their layer's line, so a printed heading is
                // enough to tell that the screen is not empty.
                anything = true;
                out += "== ";
                out += line.shown;
                out += " ==\n";
                break;
            case Kind::Panel:
            case Kind::Text:
                out += indent;
                AppendText(out, indent, line.shown);
                break;
            case Kind::Button:
                out += indent;
                out += '[';
                AppendNumber(out, line.number);
                out += "] ";
                AppendText(out, indent, line.shown);
                break;
        }
    }
    if (!anything) {
        out += engine::Localizer::Shared().TranslateOr("Play/NothingOnScreen", "(nothing on the screen)");
        out += '\n';
    }
    if (!status.empty()) {
        // A blank line sets the status apart, and the closing newline is added only when the
        // status lacks one.
        out += '\n';
        out += status;
        if (status.back() != '\n') out += '\n';
    }
}

std::string TextScreen::Render(std::string_view status) const {
    std::string out;
    Render(status, out);
    return out;
}

}  // namespace orvo::app
