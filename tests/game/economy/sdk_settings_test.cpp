/*
 * Checks that the bundled sdk-wrappers.json is accepted and that a malformed settings document
 * ends in a ContentError naming the file and the fault. The bad documents are copies of the
 * bundled one with one member changed or removed, so the bundled file must itself be valid for
 * their results to mean anything.
 */
#include "engine/assets/Resources.h"
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

using engine::json::Json;

SdkWrapperSettings Read(const Json& json) {
    return SdkWrapperSettings::FromResource(json, engine::ResourceFile(ORVO_SOURCE_DIR "/content", "sdk-wrappers.json"));
}

TEST(SdkWrapperSettingsTest, BundledSettingsRead) {
    const engine::ResourceFile file(ORVO_SOURCE_DIR "/content", "sdk-wrappers.json");
    const SdkWrapperSettings s = SdkWrapperSettings::FromResource(file.ReadJson(file.Name()), file);
    EXPECT_EQ(s.mtgAppId.size(), 6u);
    EXPECT_EQ(s.mtgAppKey.size(), 32u);
    EXPECT_FALSE(s.socialAppId.empty());
}

TEST(SdkWrapperSettingsTest, BadValuesAreNamedErrors) {
    const engine::ResourceFile file(ORVO_SOURCE_DIR "/content", "sdk-wrappers.json");
    const Json good = file.ReadJson(file.Name());
    struct Case {
        const char* member;
        Json value;
        const char* fault;
    };
    // The two mtgAppId values fail for different reasons: "12345" is one digit short, while
    // "12345a" has the right length but ends in a letter.
    const Case cases[] = {
        {"mtgAppId", "12345", "mtgAppId must be 6 decimal digits"},
        {"mtgAppId", "12345a", "mtgAppId must be 6 decimal digits"},
        {"mtgAppKey", "0123456789ABCDEF0123456789abcdef", "mtgAppKey must be 32 lowercase hexadecimal"},
        {"mtgAppKey", "0123456789abcdef", "mtgAppKey must be 32 lowercase hexadecimal"},
        {"socialAppId", "", "socialAppId is missing or empty"},
        {"attributionSecret", 7, "attributionSecret"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, or an earlier bad member would still be there to
        // raise its own error first.
        Json bad = good;
        bad[c.member] = c.value;
        try {
            Read(bad);
            // Reached only when Read returned normally; without it an accepted bad value would
            // pass unnoticed.
            ADD_FAILURE() << c.member << " accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "sdk-wrappers.json");
            EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
        }
    }
    Json missing = good;
    missing.erase("attributionApiKey");
    EXPECT_THROW(Read(missing), engine::ContentError);
    EXPECT_THROW(Read(Json::array()), engine::ContentError);
}

}  // namespace
}  // namespace orvo
