// The two downloaded cross-promotion catalogues. The first byte picks which (even: static, odd: trends);
// the rest is the received text. A text is either read or refused with a reason; what is read is then
// used as the banner uses it: every entry's file name checked, its sheet cut.
#include "engine/files/DataFolder.h"
#include "engine/images/Picture.h"
#include "game/economy/crosspromote/SpriteTools.h"
#include "game/economy/crosspromote/ZorrenURLData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool isStatic = data[0] % 2 == 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    if (isStatic) {
        if (auto catalogue = orvo::ParseStaticCatalogue(text, &error)) {
            for (const auto& entry : catalogue->datas) {
                (void)engine::IsPlainFileName(entry.imageFile.fileName);
                (void)engine::IsPlainFileName(entry.bjFile.fileName);
            }
            (void)catalogue->ToJson();
        } else if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    if (auto catalogue = orvo::ParseTrendsCatalogue(text, &error)) {
        static const engine::Texture sheet = [] {
            engine::DecodedImage image;
            image.width = 64;
            image.height = 48;
            return engine::PictureStore::AddTexture("fuzz-sheet", std::move(image));
        }();
        for (const auto& entry : catalogue->datas) {
            const auto frames = orvo::SpriteTools::Texture2DToSprites(sheet, entry.horizontal, entry.vertical);
            if (frames.size() > static_cast<std::size_t>(orvo::SpriteTools::kMaxFrames)) __builtin_trap();
        }
        (void)catalogue->ToJson();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
