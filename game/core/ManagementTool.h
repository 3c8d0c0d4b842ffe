#pragma once
// Two small helpers: whether a touch is over the UI, and the first number in a text.
// Main thread only.
#include <functional>
#include <optional>
#include <string_view>

namespace orvo {

class ManagementTool {
public:
    // False when there is no touch; otherwise whether the UI event system reports the finger of the
    // first touch over a UI element. The closet stage ignores drags that start on the UI with it.
    static bool IsPointerOverUI();

    // The first run of decimal digits in `input`, as a 32-bit integer: "Ep12_3" -> 12. No digits: logs
    // "No numbers found in the input string." and gives 0; a run too large for an int: logs "Failed to
    // convert extracted string to int." and gives 0.
    static int ExtractNumber(std::string_view input);

    // ---- seams to the input and UI event system (each consulted only when set) ----------------------
    // The finger id of the first current touch; nothing when the screen is not touched.
    static inline std::function<std::optional<int>()> firstTouchFinger;
    // Whether that finger is over a UI element.
    static inline std::function<bool(int fingerId)> isFingerOverUI;
    // Points both seams at the UI event system of the running game (the game manager calls it).
    static void ConnectEventSystem();
};

}  // namespace orvo
