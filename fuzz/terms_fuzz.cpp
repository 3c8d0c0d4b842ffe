// A terms file of any bytes: the loader either builds a database or refuses it with a ContentError; the
// lookups of a loaded database then run over every language and term. Anything else escaping is a bug.
#include "engine/i18n/Localizer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::TermDatabase db;
    try {
        db = engine::TermDatabase::FromText(text, "i18n/terms.json");
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine::Localizer localizer;
    localizer.SetTerms(std::move(db));
    for (const engine::Language& language : localizer.Languages()) {
        localizer.SetCurrentLanguage(language.name);
        for (std::string_view term : localizer.Terms().TermKeys()) (void)localizer.Translate(term);
    }
    (void)localizer.Translate("no such term");
    return 0;
}
