/*
 * Turns catalogue text into records through one shared template, reporting a failure as an empty
 * optional plus an optional message rather than an exception.
 */
#include "game/economy/crosspromote/ZorrenURLData.h"

namespace orvo {
namespace {

template <class Catalogue>
std::optional<Catalogue> Parse(std::string_view text, std::string* error) {
    Catalogue catalogue;
    try {
        engine::json::FromText(text, catalogue);
    } catch (const std::exception& e) {
        // error may be null, and it is left untouched on success.
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
    // The count is checked after the whole text has been read: 100 entries pass, 101 are refused.
    if (catalogue.datas.size() > kMaxCatalogueEntries) {
        if (error != nullptr) {
            *error = "the catalogue lists " + std::to_string(catalogue.datas.size()) + " entries, more than " +
                     std::to_string(kMaxCatalogueEntries);
        }
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace

std::optional<ZorrenURLStaticData> ParseStaticCatalogue(std::string_view text, std::string* error) {
    return Parse<ZorrenURLStaticData>(text, error);
}

std::optional<ZorrenURLTrendsData> ParseTrendsCatalogue(std::string_view text, std::string* error) {
    return Parse<ZorrenURLTrendsData>(text, error);
}

}  // namespace orvo
