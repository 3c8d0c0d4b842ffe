#pragma once
// A terminal screen as a grid of character cells, drawn by ScreenLayout and shown by the curses layer.
//
// Each cell holds one character (a code point), up to two combining marks drawn on it (a Thai vowel and
// its tone), a background colour and a style. A character two columns wide takes its cell and the next,
// which holds kWideTail. The grid is plain data, so a test reads it row by row; comparing two grids tells
// the curses layer whether anything changed. Resize allocates only when the size changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::app {

// Background colours of the grid: 0 is the terminal's own; the others are the eight basic colours.
enum class CellColour : std::uint8_t { Default, Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

enum CellStyle : std::uint8_t {
    kPlain = 0,
    kBold = 1,
    kReverse = 2,  // a control's number: it must stand out on any background
};

struct ScreenCell {
    char32_t ch = U' ';
    char32_t mark = 0;   // a combining mark drawn on ch; 0 for none
    char32_t mark2 = 0;  // a second one
    CellColour background = CellColour::Default;
    std::uint8_t style = kPlain;
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

class ScreenGrid {
public:
    static constexpr char32_t kWideTail = 0xFFFF;  // the right half of a wide character

    // Blank cells, `columns` x `rows` (negative sizes count as 0).
    void Resize(int columns, int rows);
    // Every cell blank again.
    void Clear();
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    ScreenCell& At(int column, int row) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    const ScreenCell& At(int column, int row) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }

    // Writes UTF-8 `text` (one line) from `column` on `row`, clipped to [0, endColumn) and to the grid;
    // the cells keep their background. Returns the column after the last character written.
    int Write(int column, int row, std::string_view text, int endColumn, std::uint8_t style = kPlain);
    // Columns `text` takes on a terminal.
    static int Width(std::string_view text);
    // Paints the background of the cells [column0, column1) x [row0, row1), clipped to the grid.
    void Fill(int column0, int row0, int column1, int row1, CellColour colour, bool blank);

    // A row as UTF-8 (tests and the plain output), trailing blanks dropped.
    std::string RowText(int row) const;
    // Where `text` first shows, as (column, row); (-1, -1) when it does not.
    std::pair<int, int> Find(std::string_view text) const;

    friend bool operator==(const ScreenGrid&, const ScreenGrid&) = default;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<ScreenCell> cells_;
};

// The next code point of UTF-8 `text` from `pos` (advanced past it); U+FFFD for a bad byte.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
// Columns a code point takes: 0 for a combining mark or control, 2 for a wide character, else 1.
int CodePointWidth(char32_t c);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace orvo::app
