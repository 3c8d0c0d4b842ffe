/*
 * Turns UTF-8 text into screen cells and back. Write decodes a string with NextCodePoint, measures
 * each code point with CodePointWidth and stores it; RowText encodes a row again with AppendUtf8.
 * Width adds up the same measures as Write, so a caller can centre or wrap a text before writing
 * it. Resize has to come first: a new grid has no cells, and At does no range check.
 */
#include "app/ScreenGrid.h"

#include <algorithm>
#include <cwchar>

namespace orvo::app {

// Needs pos < text.size(), since the first byte is read unchecked. A stray continuation byte costs
// one byte and gives U+FFFD. A sequence cut short leaves pos on the byte that broke it, so that
// byte starts the next code point. For C3 A9, 0x03 shifted left by six, plus 0x29, gives U+00E9.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos++);
    if (first < 0x80) return first;
    int extra = 0;
    char32_t c = 0;
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        c = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        c = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        c = first & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(pos++) & 0x3F);
    }
    return c;
}

int CodePointWidth(char32_t c) {
    if (c < 0x20 || c == 0x7F) return 0;
    // Printable ASCII is settled before wcwidth is asked, so its width does not depend on the
    // locale.
    if (c < 0x7F) return 1;
    const int width = wcwidth(static_cast<wchar_t>(c));
    if (width >= 0) return width;
    // Without a UTF-8 locale wcwidth knows nothing: the marks Thai and accents use are the ones to catch.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E)) return 0;
    return 1;
}

// The first byte's high bits tell the length and each later byte carries six bits: U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void ScreenGrid::Resize(int columns, int rows) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), ScreenCell{});
}

void ScreenGrid::Clear() { std::fill(cells_.begin(), cells_.end(), ScreenCell{}); }

int ScreenGrid::Write(int column, int row, std::string_view text, int endColumn, std::uint8_t style) {
    endColumn = std::min(endColumn, columns_);
    if (row < 0 || row >= rows_) return column;
    std::size_t pos = 0;
    int last = -1;  // the cell that took the last printed character
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        const int width = CodePointWidth(c);
        if (width == 0) {
            // Control characters are dropped here, and so is a mark whose base fell left of column
            // 0, as it has no cell to sit on.
            if (c >= 0x20 && last >= 0) {
                ScreenCell& cell = At(last, row);
                if (cell.mark == 0) {
                    cell.mark = c;
                } else if (cell.mark2 == 0) {
                    cell.mark2 = c;
                }  // a third is dropped
            }
            continue;
        }
        // A wide character needs both its columns: at column 2 with endColumn 3 it is left out
        // whole and 2 is returned.
        if (column + width > endColumn) break;
        if (column >= 0) {
            ScreenCell& cell = At(column, row);
            cell.ch = c;
            cell.mark = 0;
            cell.mark2 = 0;
            cell.style = style;
            last = column;
            if (width == 2) {
                ScreenCell& tail = At(column + 1, row);
                tail.ch = kWideTail;
                tail.mark = 0;
                tail.mark2 = 0;
                tail.style = style;
            }
        }
        // Columns left of the grid are counted though not drawn, so a text starting at -3 shows
        // from its fourth column.
        column += width;
    }
    return column;
}

int ScreenGrid::Width(std::string_view text) {
    int width = 0;
    std::size_t pos = 0;
    while (pos < text.size()) width += CodePointWidth(NextCodePoint(text, pos));
    return width;
}

void ScreenGrid::Fill(int column0, int row0, int column1, int row1, CellColour colour, bool blank) {
    column0 = std::max(column0, 0);
    row0 = std::max(row0, 0);
    column1 = std::min(column1, columns_);
    row1 = std::min(row1, rows_);
    for (int r = row0; r < row1; ++r) {
        for (int c = column0; c < column1; ++c) {
            ScreenCell& cell = At(c, r);
            cell.background = colour;
            if (blank) {
                cell.ch = U' ';
                cell.mark = 0;
                cell.mark2 = 0;
                cell.style = kPlain;
            }
        }
    }
}

std::string ScreenGrid::RowText(int row) const {
    std::string out;
    if (row < 0 || row >= rows_) return out;
    for (int c = 0; c < columns_; ++c) {
        const ScreenCell& cell = At(c, row);
        if (cell.ch == kWideTail) continue;
        AppendUtf8(out, cell.ch);
        if (cell.mark != 0) AppendUtf8(out, cell.mark);
        if (cell.mark2 != 0) AppendUtf8(out, cell.mark2);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::pair<int, int> ScreenGrid::Find(std::string_view text) const {
    for (int r = 0; r < rows_; ++r) {
        const std::string line = RowText(r);
        const std::size_t at = line.find(text);
        if (at == std::string::npos) continue;
        // The match is a byte offset and the caller wants a column: after one wide three-byte
        // character, offset 3 becomes column 2.
        return {Width(std::string_view(line).substr(0, at)), r};
    }
    return {-1, -1};
}

}  // namespace orvo::app
