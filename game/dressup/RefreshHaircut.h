#pragma once
// The closet's hair preview (message RefreshHaircut): a hair style and its two colours.
#include "engine/math/Color.h"
#include "game/core/ui/UIMessage.h"

#include <string>
#include <utility>

namespace orvo {

class RefreshHaircut : public IUiMessageData {
public:
    std::string haircutName;
    engine::Color mainColor;       // "_TOPColor": a catalogue hair colour's highlightColor
    engine::Color highlightColor;  // "_BottomColor": its defaultColor

    RefreshHaircut(std::string name, engine::Color main, engine::Color highlight)
        : haircutName(std::move(name)), mainColor(main), highlightColor(highlight) {}
};

}  // namespace orvo
