#pragma once
// The game's screen laid out in terminal cells: what `orvo play` draws, as the game lays it out.
//
// The device's screen (in pixels, y up) is stretched over the play area, the terminal's columns and its
// rows above the status lines, so a cell stands for a rectangle of screen points and its centre is where
// a click on it taps. Canvases are drawn bottom first (EventSystem's draw order), each object after its
// parent and later siblings over earlier ones, as the phone draws them:
//   - an image is a box: its cells blanked and painted in the nearest basic colour (with `colours`), or
//     outlined when the terminal has no colours;
//   - a text is written where it stands, centred in its rectangle and wrapped to its width (a rectangle
//     narrower than kMinTextColumns lets the text spill over on both sides, up to half the screen);
//   - a slider (the boot bar, the end screen's multiplier) is a bar with its value;
//   - a control the player can tap (TextScreen's numbered buttons) is "[N] label" centred on the point a
//     tap reaches; its own texts are not written again; the rating stars read as stars;
//   - the tutorial mask is not drawn as a box over the screen: its target gets a pointer instead;
//   - the favourability card says whose favour rose (the term kFavourTerm with the actor's name);
//   - a fully faded group, an inactive object and a disabled graphic show nothing.
// Nothing else is shown of the UI tree (no object or canvas names).
//
// Draw() is a pure function of the UI and the grid's size; with an unchanged UI it allocates nothing
// once its caches have grown (texts are copied only when they change).
#include "app/ScreenGrid.h"
#include "app/TextScreen.h"

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventSystem.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Object;
class Text;
class UICamera;
}  // namespace engine

namespace orvo::app {

class ScreenLayout {
public:
    // Rows under the play area: the status lines and the prompt.
    static constexpr int kStatusRows = 4;
    // The smallest terminal the screen can be drawn in.
    static constexpr int kMinColumns = 40;
    static constexpr int kMinRows = 16;
    // A text whose rectangle is narrower than this many columns may spill over it.
    static constexpr int kMinTextColumns = 16;
    // The favourability card's words ("{0}'s favour rose", {0} the actor's display name).
    static constexpr const char* kFavourTerm = "Favorability/Up";

    static bool Fits(int columns, int rows) { return columns >= kMinColumns && rows >= kMinRows; }
    // What a terminal that does not fit shows instead of the game, in the player's language; appended to
    // `out` (a reused buffer: nothing is allocated).
    static void AppendTooSmall(std::string& out, int columns, int rows);
    // The keys help beside the prompt, in the player's language.
    static std::string_view KeysHelp();

    // ---- cells and screen points ------------------------------------------------------------------
    // The screen point at the centre of a cell of a play area of `columns` x `playRows` cells.
    static engine::Vec2 CellCentre(int column, int row, int columns, int playRows);
    // The cell a screen point falls in (may lie outside the play area when the point is off-screen).
    static void CellOf(engine::Vec2 point, int columns, int playRows, int& column, int& row);

    // ---- drawing ------------------------------------------------------------------------------------
    // Draws the visible canvases into rows [0, playRows) of `grid` (cleared first), the controls
    // numbered as `screen` numbers them (its Update must have run on the same UI).
    void Draw(engine::EventSystem& events, const TextScreen& screen, ScreenGrid& grid, int playRows, bool colours);
    // The cell where the tutorial mask points (its target's centre), when a mask shows one.
    bool HintCell(int& column, int& row) const;

private:
    struct Box {
        int column0, row0, column1, row1;  // cells [column0, column1) x [row0, row1)
        bool Empty() const { return column1 <= column0 || row1 <= row0; }
    };
    struct CachedText {
        std::string raw;
        std::string shown;
        std::string term;  // the favourability card: the term's text it was made from
    };

    void DrawObject(const engine::Object& object, const engine::UICamera* camera, float alpha, bool inButton);
    void DrawImage(const Box& box, engine::Color colour);
    void DrawText(const engine::Text& text, const Box& box);
    void DrawLines(std::string_view text, const Box& box, std::uint8_t style);
    void DrawSlider(float fraction, float value, float maxValue, const Box& box);
    void DrawButton(int number, const engine::Object& object, const Box& box);
    Box BoxOf(const engine::Object& object, const engine::UICamera* camera) const;
    // `box` cut to clip_; whether `box`'s centre lies in clip_.
    Box Clipped(const Box& box) const;
    bool InClip(const Box& box) const;
    const std::string& Shown(const engine::Text& text);
    const std::string& FavourShown(const engine::Text& text);
    // The number of the control on `object` (0: none).
    int NumberOf(const engine::Object& object) const;

    ScreenGrid* grid_ = nullptr;
    const TextScreen* screen_ = nullptr;
    int columns_ = 0;
    int playRows_ = 0;
    bool colours_ = true;
    bool hint_ = false;
    int hintColumn_ = 0;
    int hintRow_ = 0;
    const engine::Object* hintTarget_ = nullptr;
    const engine::Object* mask_ = nullptr;  // the tutorial mask's own object
    // Inside a RectMask (a scrolling list's viewport): what lies outside its box is not drawn, as on a
    // phone; a text is drawn when its box's centre lies inside.
    bool clipped_ = false;
    Box clip_{0, 0, 0, 0};
    const engine::Text* favourName_ = nullptr;  // the favourability card's actor name
    std::vector<engine::Canvas*> canvases_;
    std::vector<std::pair<const engine::Object*, int>> numbered_;  // control objects and their numbers
    std::unordered_map<int, CachedText> texts_;                    // by the text's instance id
    std::string scratch_;
};

}  // namespace orvo::app
