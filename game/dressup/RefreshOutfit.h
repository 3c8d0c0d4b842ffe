#pragma once
// The closet's outfit preview (message RefreshOutfit): the outfit's identity.
#include "game/core/ui/UIMessage.h"

#include <string>
#include <utility>

namespace orvo {

class RefreshOutfit : public IUiMessageData {
public:
    std::string suitName;
    std::string modifyName;  // the variant's material name; empty for the plain outfit

    RefreshOutfit(std::string suit, std::string modify) : suitName(std::move(suit)), modifyName(std::move(modify)) {}
};

}  // namespace orvo
