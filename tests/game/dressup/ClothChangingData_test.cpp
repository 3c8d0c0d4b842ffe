/*
 * Checks the dressing catalogue from two sides. One group loads the bundled content through
 * Resources and asks whether a freshly built MakeupSculptData fits it, whether the lists cover the
 * needed suit types and currencies, and whether colours come through a write and read unchanged.
 * The other group writes one faulty text at a time into a temporary content folder, loads it under
 * the same key, and compares the file and fault carried by the ContentError. The content folder is
 * global state, so the fixtures save the old root before they set their own and restore it at the
 * end.
 */
#include "game/dressup/ClothChangingData.h"

#include "engine/assets/Resources.h"
#include "game/core/data/MakeupSculptData.h"
#include "game/dressup/ClothItemRules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace orvo {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// This is the key handed to Load. The manifest that BadCatalogue writes spells it out again as a
// literal, so the two must change together.
constexpr const char* kCataloguePath = "Datas/Cloth Changing Data";
// The path is relative to the content root, and a ContentError is expected to report it in this
// form, not as an absolute path in the temporary folder.
constexpr const char* kCatalogueFile = "dressup/catalogue.json";

// Resources keeps its content folder in a global; every test puts it back.
class ContentRoot : public ::testing::Test {
protected:
    // A derived SetUp must call this before its own SetRoot, or the root saved here would be the
    // test's folder and the old one would be lost.
    void SetUp() override { saved_ = engine::Resources::Root(); }
    void TearDown() override { engine::Resources::SetRoot(saved_); }

private:
    fs::path saved_;
};

// ---- The bundled catalogue ----

class BundledCatalogue : public ContentRoot {
protected:
    // If the load throws, GoogleTest records a fatal failure and skips the test body, so the tests
    // below can take data as loaded.
    void SetUp() override {
        ContentRoot::SetUp();
        // The macro has to expand to a string literal, because it is joined to the next literal at
        // compile time.
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        data = engine::Resources::Load<ClothChangingData>(kCataloguePath);
    }
    ClothChangingData data;
};

TEST_F(BundledCatalogue, FitsANewPlayersLooks) {
    MakeupSculptData looks;
    // This is an ASSERT because front() on an empty list is undefined.
    ASSERT_FALSE(data.outfitsDatas.empty());
    const OutfitData& first = data.outfitsDatas.front();
    EXPECT_EQ(first.suitName, "suit1");
    EXPECT_EQ(first.modifyMaterialName(), "");
    EXPECT_EQ(first.currencyValue, 0);
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsUnlock(first, looks));
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsWorn(first, looks));

    ASSERT_FALSE(data.makeupData.contactLensList.empty());
    EXPECT_EQ(data.makeupData.contactLensList.front().name, "Eye_Brown");
    EXPECT_TRUE(ClothItemRules<ContactLensData>::IsWorn(data.makeupData.contactLensList.front(), looks));

    // The outfit and the lens are pinned to the front of their lists, but the worn hair style and
    // colour may stand at any position.
    auto& styles = data.haircutData.hairStyles;
    EXPECT_TRUE(std::ranges::any_of(styles, [&](const auto& h) { return ClothItemRules<HairStyleData>::IsWorn(h, looks); }));

    // The default brown, written as text in the file, reads back to the very floats a new player wears.
    auto& colors = data.haircutData.hairColors;
    EXPECT_TRUE(std::ranges::any_of(colors, [&](const auto& h) { return ClothItemRules<HairColorData>::IsWorn(h, looks); }));
}

TEST_F(BundledCatalogue, OffersWhatEpisodeRequirementsAndPricesNeed) {
    std::set<OutfitSuitType> types;
    std::map<std::string, std::set<std::string>> materialsBySuit;
    for (const OutfitData& o : data.outfitsDatas) {
        types.insert(o.suitType);
        // The set counts distinct materials per suit. A suit listed once plain and once in red
        // holds two names and satisfies the variant check below, while two identical records count
        // once.
        materialsBySuit[o.suitName].insert(o.modifyMaterialName());
        if (o.modifyType == ModifyType::Material) {
            EXPECT_FALSE(o.modifyMaterial.empty()) << o.suitName;
        }
    }
    // These five types must each occur at least once. OutfitSuitType::Nil is not required here, so
    // its absence from the catalogue does not fail the test.
    for (OutfitSuitType t : {OutfitSuitType::Anything, OutfitSuitType::Business, OutfitSuitType::Formal,
                             OutfitSuitType::Edgy, OutfitSuitType::BathingSuit}) {
        EXPECT_TRUE(types.contains(t)) << static_cast<int>(t);
    }
    EXPECT_TRUE(std::ranges::any_of(materialsBySuit, [](const auto& e) { return e.second.size() >= 2; }))
        << "a suit with a material variant";

    EXPECT_GE(data.haircutData.hairColors.size(), 3u);
    EXPECT_GE(data.makeupData.makeupColorDatas.size(), 3u);
    EXPECT_GE(data.makeupData.lipstickColorDatas.size(), 3u);

    std::set<CurrencyType> currencies;
    // The lambda is generic so that it takes lists of different record types; each of them has to
    // offer _CurrencyType().
    auto collect = [&](const auto& list) {
        for (const auto& r : list) currencies.insert(r._CurrencyType());
    };
    collect(data.outfitsDatas);
    collect(data.haircutData.hairStyles);
    collect(data.haircutData.hairColors);
    collect(data.makeupData.makeupColorDatas);
    collect(data.makeupData.lipstickColorDatas);
    collect(data.makeupData.contactLensList);
    // Set equality works both ways: it fails when a currency is used nowhere and when an
    // unexpected one turns up. Only the union counts, so a single list need not use all three.
    EXPECT_EQ(currencies, (std::set<CurrencyType>{CurrencyType::Money, CurrencyType::Gem, CurrencyType::RV}));
}

// Owned colours are stored with the player's record and compared exactly after a reload.
TEST_F(BundledCatalogue, ColoursSurviveAWriteAndRead) {
    engine::ResourceFile file(ORVO_SOURCE_DIR "/content", kCatalogueFile);
    ClothChangingData again = ClothChangingData::FromResource(engine::json::ToJson(data), file);
    // The loops index both lists by the size of the first, so a differing length must stop the
    // test before an element is read out of range.
    ASSERT_EQ(again.haircutData.hairColors.size(), data.haircutData.hairColors.size());
    for (std::size_t i = 0; i < data.haircutData.hairColors.size(); ++i) {
        EXPECT_EQ(again.haircutData.hairColors[i].highlightColor, data.haircutData.hairColors[i].highlightColor);
        EXPECT_EQ(again.haircutData.hairColors[i].defaultColor, data.haircutData.hairColors[i].defaultColor);
    }
    ASSERT_EQ(again.makeupData.lipstickColorDatas.size(), data.makeupData.lipstickColorDatas.size());
    for (std::size_t i = 0; i < data.makeupData.lipstickColorDatas.size(); ++i) {
        EXPECT_EQ(again.makeupData.lipstickColorDatas[i].lipstickColor,
                  data.makeupData.lipstickColorDatas[i].lipstickColor);
    }
}

// ---- Bad catalogues ----

// The smallest catalogue that loads: one lens.
Json MinimalCatalogue() {
    // Name and texture are equal because the loader refuses a lens where they differ. Cases built
    // by Mutated start from here, which leaves the mutation as the only fault.
    return Json::parse(R"({"makeupData": {"contactLensList": [{"name": "Eye_Brown", "texture": "Eye_Brown"}]}})");
}

struct BadCase {
    const char* name;
    // The text comes from a function so that it is built inside the running test, not while the
    // parameter table is set up at program start.
    std::function<std::string()> text;
    const char* faultMentions;
};

// Each call changes a fresh copy and dumps it to text, so the fault travels through the file and
// the parser as real content would.
std::string Mutated(const std::function<void(Json&)>& change) {
    Json j = MinimalCatalogue();
    change(j);
    return j.dump();
}

// GoogleTest finds this overload through the namespace of BadCase; without it a failure would
// print the parameter as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// ContentRoot already derives from Test, so only WithParamInterface is added; TestWithParam would
// bring in a second Test base.
class BadCatalogue : public ContentRoot, public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override {
        ContentRoot::SetUp();
        // The process id keeps parallel runs apart. A parameterised test's name contains a slash,
        // as in IsRefusedNamingFileAndFault/DoesNotParse, so the path gains a level, which
        // create_directories makes as well.
        dir_ = fs::path(::testing::TempDir()) /
               ("orvo_dressup_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "dressup");
        // The stream is a temporary that closes at the end of the statement, so the manifest is
        // complete on disk before the root is switched.
        std::ofstream(dir_ / "resources.json") << R"({"Datas/Cloth Changing Data": "dressup/catalogue.json"})";
        engine::Resources::SetRoot(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ContentRoot::TearDown();
    }
    void Write(const std::string& text) { std::ofstream(dir_ / kCatalogueFile) << text; }

private:
    fs::path dir_;
};

TEST_P(BadCatalogue, IsRefusedNamingFileAndFault) {
    Write(GetParam().text());
    try {
        engine::Resources::Load<ClothChangingData>(kCataloguePath);
        // FAIL records the failure and returns without throwing, so the handler below does not
        // swallow it.
        FAIL() << "loaded a bad catalogue";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), kCatalogueFile);
        EXPECT_NE(e.Fault().find(GetParam().faultMentions), std::string::npos) << e.what();
    }
}

// Proves that the base of the mutated cases is valid, so that their refusal comes from the change
// and not from the base.
TEST_F(ContentRoot, MinimalCatalogueLoads) {
    engine::ResourceFile file(".", kCatalogueFile);
    ClothChangingData data = ClothChangingData::FromResource(MinimalCatalogue(), file);
    EXPECT_EQ(data.makeupData.contactLensList.size(), 1u);
    EXPECT_EQ(data.makeupData.contactLensList[0].price, 500);  // an absent price keeps its default
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogue,
    ::testing::Values(
        BadCase{"DoesNotParse", [] { return std::string(R"({"outfitsDatas": [)"); }, "does not parse"},
        BadCase{"NotAnObject", [] { return std::string("[1, 2]"); }, "expected an object"},
        BadCase{"WrongMemberType",
                [] {
                    return Mutated([](Json& j) {
                        j["outfitsDatas"] = Json::parse(R"([{"suitName": "suit1", "currencyValue": "cheap"}])");
                    });
                },
                "outfitsDatas[0].currencyValue"},
        BadCase{"ColourOfWrongShape",
                [] {
                    // Colours stand in the file as text, so an array is refused even with one
                    // number for each of the four channels.
                    return Mutated([](Json& j) {
                        j["makeupData"]["lipstickColorDatas"] = Json::parse(R"([{"lipstickColor": [1, 0, 0, 1]}])");
                    });
                },
                "makeupData.lipstickColorDatas[0].lipstickColor"},
        BadCase{"PriceOutOfIntRange",
                [] {
                    // 10000000000 is valid JSON but exceeds 2147483647, the largest 32-bit int, so
                    // it must be refused and not wrapped to another price.
                    return Mutated([](Json& j) {
                        j["haircutData"] = Json::parse(R"({"hairColors": [{"price": 10000000000}]})");
                    });
                },
                "haircutData.hairColors[0].price"},
        BadCase{"NoLenses", [] { return Mutated([](Json& j) { j["makeupData"]["contactLensList"] = Json::array(); }); },
                "contactLensList is empty"},
        BadCase{"LensesMissing", [] { return std::string("{}"); }, "contactLensList is empty"},
        BadCase{"NegativeOutfitPrice",
                [] {
                    // Zero is a legal price, as the first bundled outfit shows, so -1 is the
                    // nearest value that must be refused.
                    return Mutated([](Json& j) {
                        j["outfitsDatas"] = Json::parse(R"([{"suitName": "suit1", "currencyValue": -1}])");
                    });
                },
                "outfitsDatas[0].currencyValue is negative"},
        BadCase{"NegativeLipstickPrice",
                [] {
                    // The first record is valid, so the fault has to name index 1, counted from
                    // zero.
                    return Mutated([](Json& j) {
                        j["makeupData"]["lipstickColorDatas"] = Json::parse(R"([{"price": 5}, {"price": -5}])");
                    });
                },
                "makeupData.lipstickColorDatas[1].price is negative"},
        BadCase{"LensNameDiffersFromTexture",
                [] {
                    return Mutated([](Json& j) { j["makeupData"]["contactLensList"][0]["name"] = "Eye_Blue"; });
                },
                "makeupData.contactLensList[0].name 'Eye_Blue' differs from its texture 'Eye_Brown'"},
        BadCase{"LensWithoutTexture",
                [] {
                    // The name is emptied too. With Eye_Brown left in place, name and texture
                    // would differ, and the case could meet that fault instead of the empty
                    // texture.
                    return Mutated([](Json& j) {
                        j["makeupData"]["contactLensList"][0]["name"] = "";
                        j["makeupData"]["contactLensList"][0]["texture"] = nullptr;
                    });
                },
                "makeupData.contactLensList[0].texture is empty"},
        BadCase{"EmptySuitName",
                [] { return Mutated([](Json& j) { j["outfitsDatas"] = Json::parse(R"([{"suitName": ""}])"); }); },
                "outfitsDatas[0].suitName is empty"},
        BadCase{"EmptyHairStyleName",
                [] {
                    // The second style leaves its name out altogether, which has to be reported
                    // just like an empty one.
                    return Mutated([](Json& j) {
                        j["haircutData"] = Json::parse(R"({"hairStyles": [{"name": "hair_005"}, {"sprite": "x"}]})");
                    });
                },
                "haircutData.hairStyles[1].name is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo
