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

TEST(DecodeImage, AnEmptyDataChunkBeforeThePixelsDecodesTheSame) {
    // The PNG reader would copy zero bytes into a buffer it has not made yet for an empty first data chunk.
    const std::string png = orvo::testing::PngBytes(3, 2, 10, 20, 30);
    const std::size_t idat = png.find("IDAT") - 4;
    ASSERT_NE(png.find("IDAT"), std::string::npos);
    const std::string emptyChunk("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);  // length 0, type, CRC of "IDAT"
    const std::string withEmpty = png.substr(0, idat) + emptyChunk + png.substr(idat);
    const auto plain = engine::DecodeImage(png);
    const auto image = engine::DecodeImage(withEmpty);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba, plain->rgba);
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
        // A short file declaring a chunk of a gigabyte: refused before the reader sizes a buffer for it.
        {"a gigabyte chunk declared", png.substr(0, 33) + std::string("\x40\0\0\0IDAT", 8) + "x", {}, "runs past the end"},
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
