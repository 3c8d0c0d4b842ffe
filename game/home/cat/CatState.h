#pragma once
// What the cat is asked to do. The room panel and the cat scene write it, the cat's behaviour graph
// reads it (through a blackboard variable bound to KeepCatNodeCanvasData::catState) and writes the next
// one when a feeding or a stroke is over. Stored as its integer.
#include <optional>
#include <string_view>

namespace orvo::KeepCat {

enum class CatState : int {
    Idle = 0,
    Feed = 1,
    Decoration = 2,
    Stroke = 3,
    Leave = 4,
};

// The member's name ("Stroke"); an out-of-range value gives its decimal text.
std::string_view CatStateName(CatState state);
// The member of that exact name, or nothing.
std::optional<CatState> CatStateFromName(std::string_view name);

}  // namespace orvo::KeepCat
