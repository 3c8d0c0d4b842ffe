#include "engine/images/Picture.h"

#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeImage, GivesTheSizeAndRgbaPixels) {
    const auto image = engine::DecodeImage(orvo::testing::PngBytes(3, 2, 10, 20, 30));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 24u);
    EXPECT_EQ(image->rgba[0], 10);
    EXPECT_EQ(image->rgba[2], 30);
    EXPECT_EQ(image->rgba[3], 255);
}

TEST(DecodeImage, RefusesWhatIsNotAWholePictureWithinTheLimits) {
    const std::string png = orvo::testing::PngBytes(40, 30);
    struct Case {
        const char* what;
        std::string bytes;
        engine::ImageLimits limits;
        const char* errorHas;
    };
    const Case cases[] = {
        {"empty", "", {}, "no bytes"},
        {"text", "<html>not found</html>", {}, "not a picture"},
        {"cut short", png.substr(0, png.size() / 2), {}, "does not decode"},
        {"too wide", png, {39, 100}, "passes the limit"},
        {"too high", png, {100, 29}, "passes the limit"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::DecodeImage(c.bytes, &error, c.limits)) << c.what;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PictureStore, ANameRegisteredAgainHoldsTheNewPicture) {
    engine::PictureStore::Reset();
    const engine::Texture first = engine::PictureStore::AddTexture("t", *engine::DecodeImage(orvo::testing::PngBytes(4, 4)));
    const engine::Texture second = engine::PictureStore::AddTexture("t", *engine::DecodeImage(orvo::testing::PngBytes(8, 2)));
    EXPECT_EQ(first, second);
    ASSERT_NE(engine::PictureStore::Find(first), nullptr);
    EXPECT_EQ(engine::PictureStore::Find(first)->width, 8);
    EXPECT_EQ(engine::PictureStore::Find(engine::Texture::Named("other")), nullptr);
    engine::PictureStore::Reset();
}

}  // namespace
