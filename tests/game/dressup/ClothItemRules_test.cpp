/*
 * Pins down how dressing items are ordered for display, recognised as owned or worn, filtered by
 * an episode's requirement and counted. The tests build small catalogues and looks in memory, run
 * them through the rules and compare the results, mostly as catalogue positions. Those positions
 * tie the steps together: MakeItemViews sorts the views but keeps in each one the position and
 * address of its record, and ApplyRequirement then marks which views are shown. Views point into
 * the catalogue, so it has to outlive them. Parameter tables drive the order and filter tests, and
 * a row picks its record type through function pointers.
 */
#include "game/dressup/ClothItemRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace orvo {
namespace {

// The channels are exactly 0 or 1, values a float holds without rounding, so the exact comparisons
// below are predictable.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Returns a copy whose blue channel is the next representable float up: 1 becomes about
// 1.00000012, and 0 becomes the smallest positive float. The target is 2 because stepping from 1
// towards 1 would change nothing.
Color NextUp(Color c) {
    c.b = std::nextafter(c.b, 2.0f);
    return c;
}

OutfitData Outfit(std::string suit, std::string material, OutfitSuitType type = OutfitSuitType::Anything,
                  CurrencyType currency = CurrencyType::Money, int price = 0) {
    OutfitData o;
    o.suitName = std::move(suit);
    o.modifyMaterial = std::move(material);
    // Reads the record's field and not the parameter, which has just been moved from. An empty
    // material makes a plain Active outfit, and any other text makes a Material variant.
    o.modifyType = o.modifyMaterial.empty() ? ModifyType::Active : ModifyType::Material;
    o.suitType = type;
    o.currencyType = currency;
    o.currencyValue = price;
    return o;
}

// Takes the highlight first and the default colour second; the order matters, as swapped colours
// make a different item.
HairColorData HairColor(Color highlight, Color def) {
    HairColorData h;
    h.highlightColor = highlight;
    h.defaultColor = def;
    return h;
}

// ---- Display order ----

struct Priced {
    CurrencyType currencyType;
    int price;
};

struct SortCase {
    const char* name;
    std::vector<Priced> catalogue;
    std::vector<int> expectedIndexes;  // catalogue positions in display order
};

// Gives failure messages the case name in place of the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class DisplayOrder : public ::testing::TestWithParam<SortCase> {};

// The outfits share one name and type, so only currency, price and catalogue position can decide
// their order.
TEST_P(DisplayOrder, StableByCurrencyRankThenPrice) {
    ClothChangingData data;
    for (const Priced& p : GetParam().catalogue) {
        data.outfitsDatas.push_back(Outfit("suit", "", OutfitSuitType::Anything, p.currencyType, p.price));
    }
    std::vector<int> order;
    for (const auto& v : MakeItemViews<OutfitData>(data)) {
        // Comparing addresses shows that the view refers to the catalogue's own record and not to
        // a copy, and that sorting moved index and record together.
        EXPECT_EQ(v.record, &data.outfitsDatas[static_cast<std::size_t>(v.index)]) << "index follows its record";
        order.push_back(v.index);
    }
    EXPECT_EQ(order, GetParam().expectedIndexes);
}

// Long enough that an unstable sort would partition it rather than insert.
SortCase Interleaved(int n) {
    // Even positions cost gems and odd ones cash, all at price 5. As cash ranks first, 40 items
    // must come out as 1, 3, ..., 39 and then 0, 2, ..., 38.
    SortCase c{"LongInterleavedListKeepsCatalogueOrderAmongEquals", {}, {}};
    for (int i = 0; i < n; ++i) c.catalogue.push_back({i % 2 ? CurrencyType::Money : CurrencyType::Gem, 5});
    for (int i = 1; i < n; i += 2) c.expectedIndexes.push_back(i);
    for (int i = 0; i < n; i += 2) c.expectedIndexes.push_back(i);
    return c;
}

// Both values lie outside the named currencies and share the last rank. Their case expects 7
// before -1, in catalogue order; ranking by the raw number would turn these two round.
const CurrencyType kUnknown = static_cast<CurrencyType>(7);
const CurrencyType kNegative = static_cast<CurrencyType>(-1);

// The expected rank is cash, video, gems, then unknown currencies, and price counts only within a
// currency: 900 in cash comes before 5 gems. Cash prices 900, 100, 900, 100 give positions 1, 3,
// 0, 2, since equal prices keep their catalogue order.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayOrder,
    ::testing::Values(
        SortCase{"EqualKeysKeepCatalogueOrder",
                 {{CurrencyType::Gem, 5}, {CurrencyType::Gem, 5}, {CurrencyType::Gem, 5}},
                 {0, 1, 2}},
        SortCase{"Cash900BeforeGem5", {{CurrencyType::Gem, 5}, {CurrencyType::Money, 900}}, {1, 0}},
        SortCase{"CashThenVideoThenGems",
                 {{CurrencyType::Gem, 1}, {CurrencyType::RV, 0}, {CurrencyType::Money, 100}},
                 {2, 1, 0}},
        SortCase{"PriceAscendingWithinCurrencyStable",
                 {{CurrencyType::Money, 900}, {CurrencyType::Money, 100}, {CurrencyType::Money, 900},
                  {CurrencyType::Money, 100}},
                 {1, 3, 0, 2}},
        SortCase{"UnknownCurrencyLastWhateverItsPrice",
                 {{kUnknown, 0}, {CurrencyType::Gem, 999}, {kNegative, 0}, {CurrencyType::Money, 0}},
                 {3, 1, 0, 2}},
        Interleaved(40)),
    [](const auto& info) { return std::string(info.param.name); });

// The list owns its items through move-only pointers, so the sort has to move the elements and
// read its keys through the projection. The parameterised suite runs as Cases/DisplayOrder, so
// this plain test does not clash with its fixture.
TEST(DisplayOrder, SortsItemsHeldByPointerThroughAProjection) {
    struct Item {
        CurrencyType currencyType;
        int price;
        int index;
    };
    std::vector<std::unique_ptr<Item>> items;
    items.push_back(std::make_unique<Item>(Item{CurrencyType::Gem, 5, 0}));
    items.push_back(std::make_unique<Item>(Item{CurrencyType::Money, 900, 1}));
    // The explicit return type hands out a reference; without it the lambda would copy the item at
    // each call.
    SortForDisplay(items, [](const std::unique_ptr<Item>& p) -> const Item& { return *p; });
    EXPECT_EQ(items[0]->index, 1);
    EXPECT_EQ(items[1]->index, 0);
}

// ---- Owned and worn ----

TEST(OutfitRules, PlainOutfitMatchesAnOwnedEntryWithEmptyModifyName) {
    MakeupSculptData looks;  // owns and wears ("suit1", "")
    OutfitData plain = Outfit("suit1", "");
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsUnlock(plain, looks));
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsWorn(plain, looks));
}

// The suit name is the same on both sides, so the material alone must keep the plain outfit from
// counting as owned or worn.
TEST(OutfitRules, MaterialEntryNeverMatchesAPlainRecord) {
    MakeupSculptData looks;
    looks.unlockSuit = {UnlockSuit{"suit1", "suit1_red"}};
    looks.suit = UnlockSuit{"suit1", "suit1_red"};
    OutfitData plain = Outfit("suit1", "");
    EXPECT_FALSE(ClothItemRules<OutfitData>::IsUnlock(plain, looks));
    EXPECT_FALSE(ClothItemRules<OutfitData>::IsWorn(plain, looks));
}

// Owning suit6 in blue gives neither the plain suit nor the red one, because suit name and
// material are matched together. The analytics id joins the same two parts, so a plain outfit's id
// is just its suit name.
TEST(OutfitRules, ColourVariantsAreOwnedAndWornIndependently) {
    MakeupSculptData looks;
    looks.unlockSuit = {UnlockSuit{"suit6", "suit6_blue"}};
    looks.suit = UnlockSuit{"suit6", "suit6_blue"};
    OutfitData plain = Outfit("suit6", "");
    OutfitData blue = Outfit("suit6", "suit6_blue");
    OutfitData red = Outfit("suit6", "suit6_red");
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsUnlock(blue, looks));
    EXPECT_FALSE(ClothItemRules<OutfitData>::IsUnlock(plain, looks));
    EXPECT_FALSE(ClothItemRules<OutfitData>::IsUnlock(red, looks));
    EXPECT_TRUE(ClothItemRules<OutfitData>::IsWorn(blue, looks));
    EXPECT_FALSE(ClothItemRules<OutfitData>::IsWorn(plain, looks));
    // The analytics id tells the variants apart too.
    EXPECT_EQ(ClothItemRules<OutfitData>::GAItemID(blue), "suit6suit6_blue");
    EXPECT_EQ(ClothItemRules<OutfitData>::GAItemID(plain), "suit6");
}

// The player has red highlights over blue. The same two colours swapped must not match, so a
// comparison that ignored order would fail here.
TEST(HairColorRules, OwnedPairIsOrdered) {
    MakeupSculptData looks;
    looks.unlockHaircutColors = {UnlockHaircutColor{kRed, kBlue}};
    looks.haircutColor = UnlockHaircutColor{kRed, kBlue};
    EXPECT_TRUE(ClothItemRules<HairColorData>::IsUnlock(HairColor(kRed, kBlue), looks));
    EXPECT_FALSE(ClothItemRules<HairColorData>::IsUnlock(HairColor(kBlue, kRed), looks));
    EXPECT_TRUE(ClothItemRules<HairColorData>::IsWorn(HairColor(kRed, kBlue), looks));
    EXPECT_FALSE(ClothItemRules<HairColorData>::IsWorn(HairColor(kBlue, kRed), looks));
}

// Worn does not imply owned: a new record wears the default colour while its list of owned hair
// colours lacks it. Code that needs both facts must ask both questions.
TEST(HairColorRules, NewPlayerWearsTheDefaultBrownWithoutOwningIt) {
    MakeupSculptData looks;
    HairColorData brown = HairColor(kDefaultHairColor, kDefaultHairColor);
    EXPECT_TRUE(ClothItemRules<HairColorData>::IsWorn(brown, looks));
    EXPECT_FALSE(ClothItemRules<HairColorData>::IsUnlock(brown, looks));
}

// A colour one float step away from an owned or worn one is another item, in every colour category.
TEST(ColorRules, OneFloatStepIsAnotherItem) {
    MakeupSculptData looks;
    looks.unlockHaircutColors = {UnlockHaircutColor{kRed, kBlue}};
    looks.haircutColor = UnlockHaircutColor{kRed, kBlue};
    looks.unlockMakeupColors = {UnlockMakeupColor{kRed, kGreen, kBlue}};
    looks.makeupColor = UnlockMakeupColor{kRed, kGreen, kBlue};
    looks.unlockLipstickColors = {kRed};
    looks.lipstickColor = kRed;

    // Only the second colour of the pair is off, by one step in one channel, so a match on the
    // highlight alone would be caught.
    HairColorData hair = HairColor(kRed, NextUp(kBlue));
    MakeupColorData makeup;
    makeup.eyebrowColor = kRed;
    makeup.eyeShadowColor = kGreen;
    makeup.blushColor = NextUp(kBlue);
    LipstickColorData lipstick;
    // Blue goes from 0 to the smallest positive float, a difference that a comparison with even a
    // tiny tolerance would miss.
    lipstick.lipstickColor = NextUp(kRed);

    EXPECT_FALSE(ClothItemRules<HairColorData>::IsUnlock(hair, looks));
    EXPECT_FALSE(ClothItemRules<HairColorData>::IsWorn(hair, looks));
    EXPECT_FALSE(ClothItemRules<MakeupColorData>::IsUnlock(makeup, looks));
    EXPECT_FALSE(ClothItemRules<MakeupColorData>::IsWorn(makeup, looks));
    EXPECT_FALSE(ClothItemRules<LipstickColorData>::IsUnlock(lipstick, looks));
    EXPECT_FALSE(ClothItemRules<LipstickColorData>::IsWorn(lipstick, looks));

    // With the exact colours put back, the same records match again, which shows that the step
    // alone caused the refusals above. The exact hair pair is covered by OwnedPairIsOrdered.
    makeup.blushColor = kBlue;
    lipstick.lipstickColor = kRed;
    EXPECT_TRUE(ClothItemRules<MakeupColorData>::IsUnlock(makeup, looks));
    EXPECT_TRUE(ClothItemRules<MakeupColorData>::IsWorn(makeup, looks));
    EXPECT_TRUE(ClothItemRules<LipstickColorData>::IsUnlock(lipstick, looks));
    EXPECT_TRUE(ClothItemRules<LipstickColorData>::IsWorn(lipstick, looks));
}

// The closet records a lens under its texture's name, so ownership follows the texture, not the record name.
TEST(LensRules, KnownByTextureName) {
    MakeupSculptData looks;
    looks.unlockEyeNames = {"Eye_Blue"};
    looks.eyeName = "Eye_Blue";
    ContactLensData lens;
    // Name and texture differ on purpose to tell which one is compared. The catalogue loader
    // refuses such a lens, so the record is built by hand.
    lens.name = "Eye_Other";
    lens.texture = "Eye_Blue";
    lens.displayName = "Blue";
    EXPECT_TRUE(ClothItemRules<ContactLensData>::IsUnlock(lens, looks));
    EXPECT_TRUE(ClothItemRules<ContactLensData>::IsWorn(lens, looks));
    // The reverse check: looks that hold the record name instead of the texture name must not
    // match.
    looks.unlockEyeNames = {"Eye_Other"};
    looks.eyeName = "Eye_Other";
    EXPECT_FALSE(ClothItemRules<ContactLensData>::IsUnlock(lens, looks));
    EXPECT_FALSE(ClothItemRules<ContactLensData>::IsWorn(lens, looks));
    // The id and the label both come from displayName, neither from the name nor from the texture.
    EXPECT_EQ(ClothItemRules<ContactLensData>::GAItemID(lens), "Blue");
    EXPECT_EQ(ClothItemRules<ContactLensData>::DisplayName(lens), "Blue");
}

// ---- Requirement filters ----

// A small catalogue whose display order differs from catalogue order, so that a filter by position
// that used the display position instead would show the wrong items.
ClothChangingData FilterCatalogue() {
    ClothChangingData data;
    // Display order is b, d, c, a, that is positions 1, 3, 2, 0: cash by price, then video, then
    // gems.
    data.outfitsDatas = {Outfit("a", "", OutfitSuitType::Nil, CurrencyType::Gem, 5),
                         Outfit("b", "", OutfitSuitType::Anything, CurrencyType::Money, 0),
                         Outfit("c", "", OutfitSuitType::Formal, CurrencyType::RV, 0),
                         Outfit("d", "", OutfitSuitType::Nil, CurrencyType::Money, 10)};
    // Sprite and name are kept different, as in icon_hs0 and hs0, so a filter that compared the
    // wrong one would show up.
    for (const char* s : {"hs0", "hs1", "hs2"}) {
        HairStyleData h;
        h.sprite = std::string("icon_") + s;
        h.name = s;
        h.currencyType = CurrencyType::Gem;
        data.haircutData.hairStyles.push_back(h);
    }
    for (int i = 0; i < 3; ++i) {
        // The red channel grows by 0.1 with the position, which makes three distinct colours.
        HairColorData h = HairColor(Color{0.1f * static_cast<float>(i), 0, 0, 1}, kBlue);
        h.currencyType = i == 0 ? CurrencyType::Gem : CurrencyType::Money;  // position 0 sorts last
        data.haircutData.hairColors.push_back(h);
        MakeupColorData m;
        m.currencyType = h.currencyType;
        data.makeupData.makeupColorDatas.push_back(m);
        LipstickColorData l;
        l.currencyType = h.currencyType;
        data.makeupData.lipstickColorDatas.push_back(l);
        ContactLensData c;
        c.sprite = "icon_lens" + std::to_string(i);
        data.makeupData.contactLensList.push_back(c);
    }
    return data;
}

// Runs the same two steps for any record type, view building and then filtering, and returns the
// catalogue positions still shown. A null requirement is passed on as it is and stands for no
// filter.
template <class Record>
std::vector<int> ShownIndexes(const ClothChangingData& data, const ClothChangingRequirement* requirement) {
    auto views = MakeItemViews<Record>(data);
    ApplyRequirement(views, requirement);
    std::vector<int> shown;
    for (const auto& v : views) {
        if (v.shown) shown.push_back(v.index);
    }
    // The views come in display order, where the two Nil outfits would read 3, 0. Sorting lets the
    // tables list positions in ascending order whatever the prices.
    std::ranges::sort(shown);
    return shown;
}

// The expected items and the expected open state are separate, because a category can be closed
// while its item filter still admits something.
struct FilterCase {
    const char* name;
    std::function<void(ClothChangingRequirement&)> setUp;
    // Plain function pointers let one table hold rows for different record types: each row names
    // the template instance it needs, and the test body stays the same.
    std::vector<int> (*shown)(const ClothChangingData&, const ClothChangingRequirement*);
    bool (*isOpen)(const ClothChangingRequirement*);
    std::vector<int> expectedShown;
    bool expectedOpen;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class RequirementFilter : public ::testing::TestWithParam<FilterCase> {};

// The change is applied to a newly built requirement, so what a row leaves out keeps its default,
// including the flags of the other categories.
TEST_P(RequirementFilter, ShowsOnlyAdmittedItems) {
    const FilterCase& c = GetParam();
    ClothChangingData data = FilterCatalogue();
    ClothChangingRequirement requirement;
    c.setUp(requirement);
    EXPECT_EQ(c.shown(data, &requirement), c.expectedShown);
    EXPECT_EQ(c.isOpen(&requirement), c.expectedOpen);
}

// Outfits are admitted by suit type, colours by catalogue position, and hair styles and lenses by
// sprite, so the rows cover each way of matching.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequirementFilter,
    ::testing::Values(
        FilterCase{"MakeupClosedAndEmptyHidesEveryItem", [](ClothChangingRequirement& r) { r.isMakeup = false; },
                   &ShownIndexes<MakeupColorData>, &IsOpenFor<MakeupColorData>, {}, false},
        FilterCase{"SuitTypeNilShowsOnlyNilOutfits",
                   [](ClothChangingRequirement& r) {
                       // Nil acts as a type of its own and not as a wildcard, so positions 0 and 3
                       // are shown and the Anything outfit at 1 stays hidden.
                       r.isOutfit = true;
                       r.outfit.suitType = OutfitSuitType::Nil;
                   },
                   &ShownIndexes<OutfitData>, &IsOpenFor<OutfitData>, {0, 3}, true},
        FilterCase{"AnythingAdmitsOnlyAnythingOutfits",
                   [](ClothChangingRequirement& r) { r.outfit.suitType = OutfitSuitType::Anything; },
                   &ShownIndexes<OutfitData>, &IsOpenFor<OutfitData>, {1}, false},
        FilterCase{"HairColourByCataloguePositionNotDisplayPosition",
                   [](ClothChangingRequirement& r) {
                       // Display order here is 1, 2, 0. Taken as display positions, 0 and 2 would
                       // pick records 1 and 0, and the result would be 0, 1 instead of 0, 2.
                       r.isHaircutColor = true;
                       r.haircutColor.itemDatas.resize(2);
                       r.haircutColor.itemDatas[0].index = 0;
                       r.haircutColor.itemDatas[1].index = 2;
                   },
                   &ShownIndexes<HairColorData>, &IsOpenFor<HairColorData>, {0, 2}, true},
        FilterCase{"ClosedCategoryStillFiltersLipsticks",
                   [](ClothChangingRequirement& r) {
                       // The category's flag stays at its default, so it is not open, yet the item
                       // filter still narrows the list to position 1.
                       r.lipstick.itemDatas.resize(1);
                       r.lipstick.itemDatas[0].index = 1;
                   },
                   &ShownIndexes<LipstickColorData>, &IsOpenFor<LipstickColorData>, {1}, false},
        FilterCase{"IndexOutsideTheCatalogueShowsNothing",
                   [](ClothChangingRequirement& r) {
                       // The catalogue has three makeup records, so 99 matches none of them. The
                       // list ends up empty without an error, and the category still counts as
                       // open.
                       r.isMakeup = true;
                       r.makeup.itemDatas.resize(1);
                       r.makeup.itemDatas[0].index = 99;
                   },
                   &ShownIndexes<MakeupColorData>, &IsOpenFor<MakeupColorData>, {}, true},
        FilterCase{"HairStyleBySpriteNotByName",
                   [](ClothChangingRequirement& r) {
                       // Only the first entry can match, through icon_hs2 at position 2. The
                       // second names hs0 without its sprite, so position 0 stays hidden.
                       r.isHaircut = true;
                       r.haircut.itemDatas.resize(2);
                       r.haircut.itemDatas[0].sprite = "icon_hs2";
                       r.haircut.itemDatas[1].name = "hs0";  // the name is never compared
                   },
                   &ShownIndexes<HairStyleData>, &IsOpenFor<HairStyleData>, {2}, true},
        FilterCase{"LensBySprite",
                   [](ClothChangingRequirement& r) {
                       // icon_lens1 was given to the lens at position 1, the only one expected to
                       // remain.
                       r.isContact = true;
                       r.contact.itemDatas.resize(1);
                       r.contact.itemDatas[0].sprite = "icon_lens1";
                   },
                   &ShownIndexes<ContactLensData>, &IsOpenFor<ContactLensData>, {1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A null pointer means that there is no requirement, which differs from an empty one: an empty
// makeup requirement hides all items and keeps the category closed, as the first row of the table
// shows.
TEST(RequirementFilter, WithoutRequirementEverythingShowsAndOpens) {
    ClothChangingData data = FilterCatalogue();
    EXPECT_EQ(ShownIndexes<OutfitData>(data, nullptr), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ShownIndexes<MakeupColorData>(data, nullptr), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(IsOpenFor<MakeupColorData>(nullptr));
}

// ---- Owned counter ----

TEST(OwnedCounter, CountsOwnedEntriesTheCatalogueDoesNotList) {
    // The count comes from the player's owned list and the maximum from the catalogue, with no
    // matching between them. Here suit1 and retired_suit give 2 owned against 3 listed, so a
    // caller must not assume that each owned entry can be found in the catalogue.
    ClothChangingData data;
    data.outfitsDatas = {Outfit("suit1", ""), Outfit("suit2", ""), Outfit("suit3", "")};
    HairStyleData other;
    other.name = "hair_010";
    data.haircutData.hairStyles = {other};
    MakeupSculptData looks;  // owns ("suit1", "") and "hair_005"
    looks.AddUnlockSuit("retired_suit", "");

    ClothOwnedCount outfits = CountOwned<OutfitData>(looks, data);
    EXPECT_EQ(outfits.count, 2);
    EXPECT_EQ(outfits.maxCount, 3);
    ClothOwnedCount hair = CountOwned<HairStyleData>(looks, data);
    EXPECT_EQ(hair.count, 1);  // "hair_005" is owned though not in this catalogue
    EXPECT_EQ(hair.maxCount, 1);
    // Nothing owned and nothing listed gives 0 of 0, so code that turns the pair into a fraction
    // has to allow for a maximum of zero.
    ClothOwnedCount lenses = CountOwned<ContactLensData>(looks, data);
    EXPECT_EQ(lenses.count, 0);
    EXPECT_EQ(lenses.maxCount, 0);
}

}  // namespace
}  // namespace orvo
