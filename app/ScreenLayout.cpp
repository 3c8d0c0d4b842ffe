/*
 * Paints the live canvases into a ScreenGrid, back to front, so later writes cover earlier ones.
 * Draw sets the members the other methods share (grid, sizes, button numbers, clip), then
 * DrawObject walks each object tree, passing images, sliders and texts to their own draw methods.
 * BoxOf maps a rectangle to cells, and the labels of numbered buttons go on after the button's
 * children. The tutorial's pointer is written last of all. Shown texts are cached from one Draw to
 * the next, while the rest is worked out afresh.
 */
#include "app/ScreenLayout.h"

#include "game/core/ui/EventPenetrate.h"
#include "game/story/FavorabilityPanel.h"

#include "engine/i18n/Localizer.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvo::app {
namespace {

// An image this transparent (or a group this faded) is not drawn.
constexpr float kInvisibleAlpha = 0.02f;

// Channels run from 0 to 1, the scale on which Nearest compares them with an image's colour.
struct PaletteEntry {
    CellColour colour;
    float r, g, b;
};
// CellColour::Default is not listed, so a filled image gets one of the eight basic colours and
// never the terminal's own background.
constexpr PaletteEntry kPalette[] = {
    {CellColour::Black, 0, 0, 0},   {CellColour::Red, 0.8f, 0.1f, 0.1f},  {CellColour::Green, 0.1f, 0.7f, 0.2f},
    {CellColour::Yellow, 0.9f, 0.8f, 0.2f}, {CellColour::Blue, 0.1f, 0.2f, 0.8f}, {CellColour::Magenta, 0.8f, 0.2f, 0.7f},
    {CellColour::Cyan, 0.2f, 0.8f, 0.8f}, {CellColour::White, 1, 1, 1},
};

// Compares squared distances in red, green and blue; alpha plays no part, and on a tie the earlier
// entry wins. Orange (1, 0.5, 0) is 0.14 from Yellow and 0.21 from Red, so it becomes Yellow.
CellColour Nearest(engine::Color colour) {
    CellColour best = CellColour::White;
    float bestDistance = 1e9f;
    for (const PaletteEntry& entry : kPalette) {
        const float dr = colour.r - entry.r, dg = colour.g - entry.g, db = colour.b - entry.b;
        const float distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry.colour;
        }
    }
    return best;
}

// A cell coordinate from a screen position in cells; far off-screen places (a card waiting outside the
// screen, a degenerate scale) are held to a range that converts to int safely.
int ToCell(float cells, bool round) {
    if (!(cells == cells)) return 0;  // NaN
    const float held = std::clamp(cells, -1.0e6f, 1.0e6f);
    // Box edges are rounded and points are floored: 3.6 as an edge is the line before cell 4, but
    // as a point it lies in cell 3.
    return static_cast<int>(round ? std::round(held) : std::floor(held));
}

// Looks at this object alone; DrawObject multiplies the values down the tree, so 1 stands for "no
// group" without changing the product.
float GroupAlpha(const engine::Object& object) {
    const auto* group = object.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group->alpha() : 1.0f;
}

// Splits `text` into lines of at most `width` columns, at spaces where it can; calls line(piece) for each.
template <class F>
void Wrap(std::string_view text, int width, F&& line) {
    // Each newline ends a paragraph, and an empty paragraph still gives one empty line, so blank
    // lines in a text keep their height. An empty text gives one line too.
    while (true) {
        const std::size_t newline = text.find('\n');
        std::string_view paragraph = text.substr(0, newline);
        while (true) {
            // Longest prefix that fits; break at its last space when there is one.
            std::size_t pos = 0, fit = 0, lastSpace = std::string_view::npos;
            int columns = 0;
            while (pos < paragraph.size()) {
                std::size_t next = pos;
                const char32_t c = NextCodePoint(paragraph, next);
                const int w = CodePointWidth(c);
                // Marks have width 0, so they still fit on a full line and stay with their base
                // character.
                if (columns + w > width) break;
                columns += w;
                if (c == U' ') lastSpace = pos;
                pos = next;
                fit = pos;
            }
            if (fit >= paragraph.size()) {
                line(paragraph);
                break;
            }
            // In "one two" at width 5 the prefix "one t" fits, so the cut falls at the space and
            // "two" starts the next line. A space at position 0 is no use, as cutting there would
            // take nothing off. With no usable space the word itself is split, and at least one
            // byte goes each time so that the loop ends.
            const std::size_t cut = lastSpace != std::string_view::npos && lastSpace > 0 ? lastSpace : std::max<std::size_t>(fit, 1);
            line(paragraph.substr(0, cut));
            paragraph.remove_prefix(cut);
            while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
            // Spaces left over at the end of a paragraph do not make a line of their own.
            if (paragraph.empty()) break;
        }
        if (newline == std::string_view::npos) return;
        text.remove_prefix(newline + 1);
    }
}

}  // namespace

// Screen y grows upwards and rows grow downwards, hence the subtraction. On a 1600 x 800 screen
// with 80 columns and 40 rows, cell (0, 0) has its centre at (10, 790). CellOf turns that point
// back into (0, 0).
engine::Vec2 ScreenLayout::CellCentre(int column, int row, int columns, int playRows) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const float x = (static_cast<float>(column) + 0.5f) * screen.x / static_cast<float>(std::max(columns, 1));
    const float y = screen.y - (static_cast<float>(row) + 0.5f) * screen.y / static_cast<float>(std::max(playRows, 1));
    return {x, y};
}

// The result is not held to the grid: a point off the screen gives a cell off the grid, and
// callers that write there clamp the row themselves.
void ScreenLayout::CellOf(engine::Vec2 point, int columns, int playRows, int& column, int& row) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    column = ToCell(point.x / std::max(screen.x, 1.0f) * static_cast<float>(columns), false);
    row = ToCell((screen.y - point.y) / std::max(screen.y, 1.0f) * static_cast<float>(playRows), false);
}

void ScreenLayout::Draw(engine::EventSystem& events, const TextScreen& screen, ScreenGrid& grid, int playRows,
                        bool colours) {
    grid_ = &grid;
    screen_ = &screen;
    columns_ = grid.columns();
    // Rows of the grid from playRows_ down are blanked by Draw but not drawn on.
    playRows_ = std::min(playRows, grid.rows());
    colours_ = colours;
    hint_ = false;
    hintTarget_ = nullptr;
    mask_ = nullptr;
    clipped_ = false;
    // The tree is painted again from blank cells, so nothing has to be erased when an object moves
    // or disappears.
    grid.Clear();
    numbered_.clear();
    for (int n = 1; n <= screen.ButtonCount(); ++n) {
        // Numbers stay those of TextScreen: a button that no longer exists leaves a gap, and the
        // ones after it do not move up.
        if (const engine::Button* button = screen.Button(n)->button.Get()) numbered_.emplace_back(&button->object(), n);
    }
    favourName_ = nullptr;
    if (const FavorabilityPanel* favour = engine::Object::FindFirstOfType<FavorabilityPanel>()) {
        // Kept just to be compared by address in DrawText, which gives this one text its own
        // wording.
        favourName_ = favour->actorNameText.Get();
    }
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    // The list is walked from its end, so its first canvas is painted last and ends up on top.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const engine::Canvas& canvas = **it;
        DrawObject(canvas.object(), canvas.eventCamera(), 1.0f, false);
    }
    if (hintTarget_ != nullptr) {
        int column = 0, row = 0;
        // The null camera makes BoxOf take the one of the target's own root canvas, which need not
        // be the canvas that holds the mask.
        const Box box = BoxOf(*hintTarget_, nullptr);
        if (const auto* rect = hintTarget_->GetComponent<engine::RectTransform>()) {
            std::array<engine::Vec3, 4> corners;
            rect->GetWorldCorners(corners);
            const engine::Canvas* canvas = rect->rootCanvas();
            const engine::UICamera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
            // Corners 0 and 2 lie diagonally opposite, so their midpoint on the screen is the
            // centre of the target.
            const engine::Vec2 a = engine::RectTransform::WorldToScreenPoint(camera, corners[0]);
            const engine::Vec2 b = engine::RectTransform::WorldToScreenPoint(camera, corners[2]);
            CellOf({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, columns_, playRows_, column, row);
            hint_ = true;
            hintColumn_ = column;
            hintRow_ = row;
            // The pointer stands just left of the target, where it covers none of the target's label.
            const int at = std::max(0, (box.Empty() ? column : box.column0) - 2);
            // Written after all the canvases so that no image covers it. A target above or below
            // the play area still gets its pointer, on the nearest row; one whose box starts at
            // column 12 gets it at column 10.
            grid_->Write(at, std::clamp(row, 0, playRows_ - 1), "☞", columns_, kBold);
        }
    }
}

// The cell means something only when this returns true; otherwise the values are left over from an
// earlier Draw or were never set.
bool ScreenLayout::HintCell(int& column, int& row) const {
    column = hintColumn_;
    row = hintRow_;
    return hint_;
}

ScreenLayout::Box ScreenLayout::BoxOf(const engine::Object& object, const engine::UICamera* camera) const {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    // An object without a rectangle gets an empty box, so it draws no image itself, but its
    // children are still visited.
    if (rect == nullptr) return {0, 0, 0, 0};
    if (camera == nullptr) {
        const engine::Canvas* canvas = rect->rootCanvas();
        camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    }
    std::array<engine::Vec3, 4> corners;
    rect->GetWorldCorners(corners);
    // Taking the extremes of all four corners gives an upright box even for a turned or mirrored
    // rectangle.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const engine::Vec3& corner : corners) {
        const engine::Vec2 p = engine::RectTransform::WorldToScreenPoint(camera, corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const float cellWidth = screen.x / static_cast<float>(std::max(columns_, 1));
    const float cellHeight = screen.y / static_cast<float>(std::max(playRows_, 1));
    // A cell belongs to the box when its centre lies inside it; a box smaller than a cell keeps the cell
    // of its centre, so no visible thing vanishes between cells.
    Box box{ToCell(minX / cellWidth, true), ToCell((screen.y - maxY) / cellHeight, true), ToCell(maxX / cellWidth, true),
            ToCell((screen.y - minY) / cellHeight, true)};
    // With cells 10 wide, x from 14 to 36 rounds to columns [1, 4), whose centres are 15, 25 and
    // 35. From 16 to 19 both edges round to 2, so the centre 17.5 picks column 1 instead. A
    // rectangle with no width or no height is not widened and its box stays empty.
    if (maxX > minX && maxY > minY) {
        if (box.column1 <= box.column0) {
            box.column0 = ToCell((minX + maxX) * 0.5f / cellWidth, false);
            box.column1 = box.column0 + 1;
        }
        if (box.row1 <= box.row0) {
            box.row0 = ToCell((screen.y - (minY + maxY) * 0.5f) / cellHeight, false);
            box.row1 = box.row0 + 1;
        }
    }
    return box;
}

// 0 can mean "not a numbered button" because Draw numbers from 1.
int ScreenLayout::NumberOf(const engine::Object& object) const {
    for (const auto& [control, number] : numbered_) {
        if (control == &object) return number;
    }
    return 0;
}

void ScreenLayout::DrawObject(const engine::Object& object, const engine::UICamera* camera, float alpha, bool inButton) {
    if (!object.activeInHierarchy()) return;
    alpha *= GroupAlpha(object);
    // Fading adds up down the tree: a group at 0.1 inside another at 0.1 gives 0.01, and the whole
    // branch is skipped, numbered buttons included.
    if (alpha <= kInvisibleAlpha) return;
    const auto* penetrate = object.GetComponent<EventPenetrate>();
    if (penetrate != nullptr) {
        // The tutorial mask darkens everything but its target; on a terminal the target gets a pointer.
        mask_ = &object;
        if (const engine::Object* target = penetrate->target.Get()) hintTarget_ = target;
    }
    // Inside a numbered button nothing else is numbered; the outer button's label speaks for the
    // whole branch.
    const int number = inButton ? 0 : NumberOf(object);
    const Box box = BoxOf(object, camera);
    // Images are cut to the viewport cell by cell, but a text or slider is dropped or kept whole,
    // depending on where its centre lies.
    const bool outside = clipped_ && !InClip(box);
    for (const auto& component : object.components()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
            // The mask's own image is left out: filling its box would wipe everything painted
            // under it.
            if (penetrate == nullptr && image->enabled()) {
                engine::Color colour = image->color();
                colour.a *= alpha;
                DrawImage(clipped_ ? Clipped(box) : box, colour);
            }
        } else if (const auto* slider = dynamic_cast<const engine::Slider*>(component.get())) {
            if (slider->enabled() && !outside) DrawSlider(slider->normalizedValue(), slider->value(), slider->maxValue(), box);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            // A button's texts are skipped because DrawButton writes its label; drawing both would
            // show the words twice.
            if (!inButton && number == 0 && !outside && text->enabled() && !text->text().empty()) DrawText(*text, box);
        }
    }
    // A list's viewport: its items scrolled out of it are not drawn.
    const bool wasClipped = clipped_;
    // Saved here and put back after the children, so the clip does not leak to this object's
    // siblings.
    const Box outerClip = clip_;
    if (const auto* rectMask = object.GetComponent<engine::RectMask>(); rectMask != nullptr && rectMask->isLive()) {
        // Set after the object's own components are drawn, so a viewport clips its children and
        // not itself. Nested viewports narrow to the area they share.
        clip_ = wasClipped ? Clipped(box) : box;
        clipped_ = true;
    }
    for (const engine::Object* child : object.children()) DrawObject(*child, camera, alpha, inButton || number != 0);
    clipped_ = wasClipped;
    clip_ = outerClip;
    // The label goes over the control's own images, so it is written after them.
    if (number != 0) DrawButton(number, object, box);
}

// [2, 10) cut by [6, 20) gives [6, 10). Without overlap, as with [2, 5), the end falls before the
// start and nothing gets filled.
ScreenLayout::Box ScreenLayout::Clipped(const Box& box) const {
    return {std::max(box.column0, clip_.column0), std::max(box.row0, clip_.row0), std::min(box.column1, clip_.column1),
            std::min(box.row1, clip_.row1)};
}

// Decides by the middle cell: a box on rows [8, 12) has its middle at row 10, so a viewport on
// rows [0, 10) leaves it out.
bool ScreenLayout::InClip(const Box& box) const {
    const int column = (box.column0 + box.column1) / 2, row = (box.row0 + box.row1) / 2;
    return column >= clip_.column0 && column < clip_.column1 && row >= clip_.row0 && row < clip_.row1;
}

void ScreenLayout::DrawImage(const Box& box, engine::Color colour) {
    if (colour.a <= kInvisibleAlpha || box.Empty()) return;
    if (colours_) {
        // There is no blending: whatever is visible enough to be drawn covers fully, and blanking
        // removes the texts of the layers below.
        grid_->Fill(box.column0, box.row0, box.column1, std::min(box.row1, playRows_), Nearest(colour), true);
        return;
    }
    // Without colours a box is its outline; the inside stays as it was drawn below.
    const int right = box.column1 - 1, bottom = std::min(box.row1, playRows_) - 1;
    if (right - box.column0 < 2 || bottom - box.row0 < 2) return;  // too small to outline: its label says enough
    for (int c = box.column0; c <= right; ++c) {
        const char* edge = c == box.column0 || c == right ? "+" : "-";
        grid_->Write(c, box.row0, edge, c + 1);
        grid_->Write(c, bottom, edge, c + 1);
    }
    for (int r = box.row0 + 1; r < bottom; ++r) {
        grid_->Write(box.column0, r, "|", box.column0 + 1);
        grid_->Write(right, r, "|", right + 1);
    }
}

const std::string& ScreenLayout::Shown(const engine::Text& text) {
    CachedText& cached = texts_[text.instanceId()];
    // VisibleText runs again only when the raw text differs from the one cached under this id, so
    // an unchanged text costs one comparison.
    if (cached.raw != text.text()) {
        cached.raw = text.text();
        cached.shown = text.VisibleText();
    }
    return cached.shown;
}

void ScreenLayout::DrawText(const engine::Text& text, const Box& box) {
    if (&text == favourName_) {
        DrawLines(FavourShown(text), box, kBold);
        return;
    }
    DrawLines(Shown(text), box, kPlain);
}

void ScreenLayout::AppendTooSmall(std::string& out, int columns, int rows) {
    char numbers[4][16];
    // These views point into the buffers above, which therefore have to live until AppendFormat
    // returns. Sixteen bytes hold any 32-bit int with its sign and end mark.
    std::string_view args[4];
    const int values[4] = {columns, rows, kMinColumns, kMinRows};
    for (int i = 0; i < 4; ++i) {
        const int length = std::snprintf(numbers[i], sizeof numbers[i], "%d", values[i]);
        args[i] = std::string_view(numbers[i], static_cast<std::size_t>(std::max(length, 0)));
    }
    engine::Localizer::Shared().AppendFormat(out, "Play/TooSmall",
                                             "The terminal is too small ({0} x {1}): the game needs {2} x {3}.",
                                             {args[0], args[1], args[2], args[3]});
}

std::string_view ScreenLayout::KeysHelp() {
    return engine::Localizer::Shared().TranslateOr("Play/KeysHelp",
                                                   "number + Enter, a click: tap · ←→: turn · ↑↓: scroll · s: stroke · Esc: back · q: quit");
}

// The card shows only the actor's name and a beating heart; in words, whose favour rose.
const std::string& ScreenLayout::FavourShown(const engine::Text& text) {
    // The negated id keeps this entry apart from the one Shown would use for the same text.
    CachedText& cached = texts_[-text.instanceId()];
    const std::string_view term = engine::Localizer::Shared().TranslateView(kFavourTerm);
    // The term is compared as well, so a change of language rebuilds the line even though the name
    // stays the same.
    if (cached.raw != text.text() || cached.term != term) {
        cached.raw = text.text();
        cached.term.assign(term);
        const std::string name = text.VisibleText();
        cached.shown = "♥ ";
        const std::size_t at = term.find("{0}");
        if (at == std::string_view::npos) {
            cached.shown += name;
            cached.shown += ' ';
            cached.shown += term;
        } else {
            cached.shown += term.substr(0, at);
            cached.shown += name;
            // The 3 is the length of "{0}". A term "{0} likes you" with the name Ann gives "♥ Ann
            // likes you"; a term without the slot follows the name after a space.
            cached.shown += term.substr(at + 3);
        }
    }
    return cached.shown;
}

void ScreenLayout::DrawLines(std::string_view text, const Box& box, std::uint8_t style) {
    if (box.Empty()) return;
    int column0 = box.column0, column1 = box.column1;
    const int textWidth = ScreenGrid::Width(text);
    if (column1 - column0 < kMinTextColumns && textWidth > column1 - column0) {
        // A narrow label spills over on both sides, as the phone lets an overflowing text run on.
        const int grow = std::min(std::max(kMinTextColumns, columns_ / 2), textWidth) - (column1 - column0);
        column0 -= grow / 2;
        column1 += grow - grow / 2;
    }
    column0 = std::max(column0, 0);
    column1 = std::min(column1, columns_);
    const int width = column1 - column0;
    if (width <= 0) return;
    int lines = 0;
    // A first pass just counts the lines, since the starting row depends on how many there are.
    // The second pass must use the same width or the count would be wrong.
    Wrap(text, width, [&](std::string_view) { ++lines; });
    const int height = box.row1 - box.row0;
    // Two lines in a box on rows [4, 9) start at row 5. A text taller than its box starts at the
    // box's top and runs on below it.
    int row = box.row0 + std::max(0, (height - lines) / 2);
    // A text that would run off the bottom is moved up; if it is taller than the whole play area
    // it starts at row 0 and loses its last lines.
    if (row + lines > playRows_) row = std::max(0, playRows_ - lines);
    Wrap(text, width, [&](std::string_view line) {
        if (row >= 0 && row < playRows_) {
            const int start = column0 + std::max(0, (width - ScreenGrid::Width(line)) / 2);
            grid_->Write(start, row, line, column1, style);
        }
        ++row;
    });
}

void ScreenLayout::DrawSlider(float fraction, float value, float maxValue, const Box& box) {
    if (box.Empty()) return;
    // The last row inside the box is row1 - 1, so rows [4, 7) give the middle row 5.
    const int row = std::clamp((box.row0 + box.row1 - 1) / 2, 0, playRows_ - 1);
    char number[24];
    if (maxValue == 100.0f) {
        // Rounded down, so 99.9 shows as 99% and the full 100% appears only once it is reached.
        std::snprintf(number, sizeof number, " %d%%", static_cast<int>(std::floor(value)));
    } else {
        std::snprintf(number, sizeof number, " %.2g", static_cast<double>(value));
    }
    const int numberWidth = static_cast<int>(std::char_traits<char>::length(number));
    const int column0 = std::max(box.column0, 0);
    // The 2 is for the brackets. A box 20 columns wide with " 50%" leaves a bar of 14, of which 7
    // are filled at one half. A narrow box still gets 4, even if the bar then runs past it.
    const int barWidth = std::max(std::min(box.column1, columns_) - column0 - numberWidth - 2, 4);
    const int filled = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(barWidth)));
    // Each Write returns the column where the next piece goes; at the right edge of the grid that
    // column stops moving and the rest is cut off.
    int column = grid_->Write(column0, row, "[", columns_);
    for (int i = 0; i < barWidth; ++i) column = grid_->Write(column, row, i < filled ? "#" : "-", columns_);
    column = grid_->Write(column, row, "]", columns_);
    grid_->Write(column, row, number, columns_);
}

void ScreenLayout::DrawButton(int number, const engine::Object& object, const Box& box) {
    const std::optional<TextScreen::Tap> tap = screen_->Button(number);
    // Without a tap there is no point to centre the label on, so none is written.
    if (!tap) return;
    scratch_.clear();
    scratch_ += '[';
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", number);
    scratch_ += digits;
    scratch_ += "] ";
    scratch_ += screen_->ButtonLabel(number);
    int column = 0, row = 0;
    CellOf(tap->screenPoint, columns_, playRows_, column, row);
    row = std::clamp(row, 0, playRows_ - 1);
    const int width = ScreenGrid::Width(scratch_);
    // Centred on the point a tap reaches, kept on the screen; the number sits on that point's row.
    int start = std::clamp(column - width / 2, 0, std::max(0, columns_ - width));
    // A label 10 wide centred on column 20 would start at 15; in a box at [18, 40) it is moved to
    // 18. A label wider than its box keeps its centred place and spills over.
    if (!box.Empty() && box.column1 - box.column0 >= width) start = std::clamp(start, box.column0, box.column1 - width);
    // The number comes first, so the first ']' closes it even when the label has brackets of its
    // own.
    const std::size_t close = scratch_.find(']') + 1;
    const int after = grid_->Write(start, row, std::string_view(scratch_).substr(0, close), columns_, kReverse);
    grid_->Write(after, row, std::string_view(scratch_).substr(close), columns_, kBold);
    (void)object;
}

}  // namespace orvo::app
