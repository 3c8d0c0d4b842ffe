/*
 * Checks the conversion between records and JSON text. A record lists its members in Visit, and
 * that one list serves ToText for writing and FromText or FromJson for reading, nested records,
 * vectors, optionals and enums included. Reading changes an existing object, so a member that the
 * text lacks keeps what it had. The tests move from exact float text, through the shape of
 * records, to input that must be refused with a JsonError.
 */
#include "engine/storage/Json.h"

#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::json::FromJson;
using engine::json::FromText;
using engine::json::Json;
using engine::json::JsonError;
using engine::json::ToText;

struct FloatBox {
    float value = 0.0f;

    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};

// The values have gaps and the underlying types differ in width, so an enum is seen to travel as
// its number (Kitchen is 3) and within the range of its type: 200 fits std::uint8_t but not a
// signed byte.
enum class Room : std::int32_t { Hall = 0, Kitchen = 3, Attic = 7 };
enum class Tiny : std::uint8_t { Low = 0, High = 200 };

// The defaults are neither zero nor empty, so a member left alone can be told from one that was
// cleared.
struct Item {
    int count = 7;
    std::string name = "item";

    friend bool operator==(const Item&, const Item&) = default;
    template <class V>
    void Visit(V& v) {
        v("count", count);
        v("name", name);
    }
};

struct Sample {
    int zeta = 1;  // listed first although it sorts last: the text follows the list, not the alphabet
    std::string alpha = "a";
    bool on = true;
    std::optional<int> maybe;
    Room room = Room::Kitchen;
    std::vector<Item> items;
    Item inner;
    engine::Color color{0.5f, 0.25f, 1.0f, 1.0f};
    double ratio = 0.5;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    std::uint64_t huge = 0;
    Tiny tiny = Tiny::Low;
    float f = 0.0f;

    friend bool operator==(const Sample&, const Sample&) = default;
    template <class V>
    void Visit(V& v) {
        v("zeta", zeta);
        v("alpha", alpha);
        v("on", on);
        v("maybe", maybe);
        v("room", room);
        v("items", items);
        v("inner", inner);
        v("color", color);
        v("ratio", ratio);
        v("big", big);
        v("small", small);
        v("huge", huge);
        v("tiny", tiny);
        v("f", f);
    }
};

Sample Read(const std::string& text) {
    // Reading starts from a default Sample, which is why tests can expect constructor values for
    // members the text omits.
    Sample s;
    FromText(text, s);
    return s;
}

// Floats are compared by their bits because == takes -0.0 and 0.0 to be equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// ---- floats -------------------------------------------------------------------------------------

float RoundTrip(float f) {
    FloatBox in{f};
    // 12345 is not among the table's values, so a member that was not read at all shows up as a
    // mismatch.
    FloatBox out{12345.0f};
    FromText(ToText(in), out);
    return out.value;
}

TEST(JsonFloat, TableReadsBackBitIdentical) {
    const float cases[] = {
        0.1f, 99.0f / 255.0f, 1.0f / 3.0f, 0.3f, 1.0f, -1.0f, 0.0f, -0.0f, 16777216.0f, 16777215.0f,
        1e-38f,                                      // below FLT_MIN: a denormal
        std::numeric_limits<float>::denorm_min(),    // the smallest denormal
        std::nextafter(FLT_MIN, 0.0f),               // the largest denormal
        FLT_MIN, FLT_MAX, -FLT_MAX, FLT_EPSILON,
        std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), std::nextafter(FLT_MAX, 0.0f),
        // 7.038531e-26 is this float's shortest text, but the double nearest that text rounds to the
        // next float up: a reader that goes through double must not be handed the short text.
        std::bit_cast<float>(0x15AE43FDu), std::bit_cast<float>(0x15AE43FEu),
        std::bit_cast<float>(0x3EAAAAABu), std::bit_cast<float>(0x7F7FFFFEu), std::bit_cast<float>(0x00000001u),
    };
    for (float f : cases) {
        EXPECT_EQ(Bits(RoundTrip(f)), Bits(f)) << "float " << f << " bits " << std::hex << Bits(f);
    }
}

TEST(JsonFloat, WrittenAsTheShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits, 0.3882353, are enough to single out the float 99/255. A whole value keeps its
    // ".0" and negative zero its sign.
    for (const Case& c : {Case{0.1f, R"({"value":0.1})"}, Case{-0.0f, R"({"value":-0.0})"},
                          Case{1.0f, R"({"value":1.0})"}, Case{99.0f / 255.0f, R"({"value":0.3882353})"},
                          Case{1e-38f, R"({"value":1e-38})"}, Case{FLT_MAX, R"({"value":3.4028235e+38})"}}) {
        EXPECT_EQ(ToText(FloatBox{c.value}), c.text);
    }
}

struct FloatList {
    std::vector<float> values;

    template <class V>
    void Visit(V& v) {
        v("values", values);
    }
};

TEST(JsonFloat, RandomFiniteBitPatternsReadBackBitIdentical) {
    std::mt19937 rng(20240611);
    int wrong = 0;
    std::uint32_t firstWrong = 0;
    for (int round = 0; round < 100; ++round) {
        FloatList in;
        while (in.values.size() < 1000) {
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            // Patterns with all exponent bits set, about one in 256, are infinities or NaN. They
            // are written as null and could not come back, so they are drawn again.
            if (std::isfinite(f)) in.values.push_back(f);
        }
        FloatList out;
        FromText(ToText(in), out);
        ASSERT_EQ(out.values.size(), in.values.size());
        for (std::size_t i = 0; i < in.values.size(); ++i) {
            // wrong++ is reached on a mismatch only, and its old value is 0 for the first one, so
            // firstWrong keeps the earliest bad pattern while wrong counts them all.
            if (Bits(out.values[i]) != Bits(in.values[i]) && wrong++ == 0) firstWrong = Bits(in.values[i]);
        }
    }
    EXPECT_EQ(wrong, 0) << "first wrong bits " << std::hex << firstWrong;
}

// Non-finite floats have no JSON number, so they are written as null; the record must still load.
TEST(JsonFloat, NonFiniteIsWrittenAsNullAndReadsAsTheConstructorValue) {
    Sample s;
    s.f = std::numeric_limits<float>::quiet_NaN();
    s.color.r = std::numeric_limits<float>::infinity();
    s.ratio = -std::numeric_limits<double>::infinity();
    const std::string text = ToText(s);
    EXPECT_NE(text.find(R"("f":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("r":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ratio":null)"), std::string::npos) << text;
    // The null members end up with the values of a new Sample, 0 for f and 0.5 for both color.r
    // and ratio, so the result equals Sample{}.
    EXPECT_EQ(Read(text), Sample{});
}

// ---- record shape -------------------------------------------------------------------------------

TEST(JsonRecord, CompactMembersInDeclaredOrder) {
    Sample s;
    s.items = {Item{}, Item{2, "two"}};
    EXPECT_EQ(ToText(s),
              R"({"zeta":1,"alpha":"a","on":true,"maybe":null,"room":3,)"
              R"("items":[{"count":7,"name":"item"},{"count":2,"name":"two"}],"inner":{"count":7,"name":"item"},)"
              R"("color":{"r":0.5,"g":0.25,"b":1.0,"a":1.0},"ratio":0.5,"big":0,"small":0,"huge":0,"tiny":0,"f":0.0})");
}

TEST(JsonRecord, RoundTripOfEveryKind) {
    Sample s;
    s.zeta = std::numeric_limits<int>::min();
    s.alpha = "猫咪 \"quoted\" \\ \n tab\t";
    s.on = false;
    s.maybe = 42;
    s.room = Room::Attic;
    s.items = {Item{-3, ""}};
    s.inner = Item{9, "inner"};
    s.color = {1.0f / 3.0f, 99.0f / 255.0f, 0.0f, 0.5f};
    s.ratio = 0.1;
    s.big = std::numeric_limits<std::int64_t>::min();
    s.small = 255;
    // 2^64 - 1 has no exact double and does not fit a signed 64-bit integer, so it comes back
    // intact only if the reader handles large unsigned numbers as such.
    s.huge = std::numeric_limits<std::uint64_t>::max();
    s.tiny = Tiny::High;
    s.f = -0.0f;
    const Sample back = Read(ToText(s));
    EXPECT_EQ(back, s);
    EXPECT_TRUE(std::signbit(back.f));
    EXPECT_EQ(ToText(back), ToText(s));
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample expected;
    expected.zeta = 5;
    expected.inner.count = 2;
    // inner holds just count here, so its name has to stay "item": defaults apply inside nested
    // records too.
    EXPECT_EQ(Read(R"({"zeta":5,"inner":{"count":2}})"), expected);
    EXPECT_EQ(Read(R"({"unknownMember":{"deep":[1,2,{"x":null}]},"zeta":5,"inner":{"extra":true,"count":2},"zz":"z"})"),
              expected);
    EXPECT_EQ(Read("{}"), Sample{});
}

TEST(JsonRecord, NullsEnumsAndIntegerEdges) {
    // Starting from set values shows that null clears: maybe loses its 9 and alpha becomes empty,
    // where a skipped member would have kept them.
    Sample preset;
    preset.maybe = 9;
    preset.alpha = "not empty";
    FromText(R"({"maybe":null,"alpha":null,"room":7,"tiny":200,"small":255,"big":-9223372036854775808,)"
             R"("huge":18446744073709551615})",
             preset);
    EXPECT_EQ(preset.maybe, std::nullopt);
    EXPECT_EQ(preset.alpha, "");  // a string that holds none reads as empty
    EXPECT_EQ(preset.room, Room::Attic);
    EXPECT_EQ(preset.tiny, Tiny::High);
    EXPECT_EQ(preset.small, 255);
    EXPECT_EQ(preset.big, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(preset.huge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(Read(R"({"maybe":4})").maybe, 4);

    // A JSON value built in code holds non-negative integers as signed; an unsigned member takes them.
    Sample fromValue;
    FromJson(Json{{"huge", std::int64_t{5}}, {"small", std::int64_t{7}}}, fromValue);
    EXPECT_EQ(fromValue.huge, 5u);
    EXPECT_EQ(fromValue.small, 7u);
}

// ---- bad input ----------------------------------------------------------------------------------

TEST(JsonRecord, WrongTypesAndOutOfRangeNameTheMemberPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several limits are tested one step outside: 2147483648 is one above the largest int and 256
    // one above the largest std::uint8_t, while 1e39 is well beyond FLT_MAX, about 3.4e38. The
    // message gives the whole path, with an index for array elements, as in 'items[1].count', and
    // '(record)' when the top value itself is of the wrong type.
    const Case cases[] = {
        {R"({"zeta":"5"})", "member 'zeta': expected an integer"},
        {R"({"zeta":1.5})", "member 'zeta': expected an integer"},
        {R"({"zeta":2147483648})", "member 'zeta': integer out of range"},
        {R"({"zeta":-2147483649})", "member 'zeta': integer out of range"},
        {R"({"small":256})", "member 'small': integer out of range"},
        {R"({"small":-1})", "member 'small': integer out of range"},
        {R"({"tiny":300})", "member 'tiny': integer out of range"},
        {R"({"room":"Attic"})", "member 'room': expected an integer"},
        {R"({"big":9223372036854775808})", "member 'big': integer out of range"},
        {R"({"huge":-1})", "member 'huge': integer out of range"},
        {R"({"on":1})", "member 'on': expected true or false"},
        {R"({"alpha":5})", "member 'alpha': expected a string"},
        {R"({"maybe":"x"})", "member 'maybe': expected an integer"},
        {R"({"items":{}})", "member 'items': expected an array"},
        {R"({"items":[{"count":1},{"count":"x"}]})", "member 'items[1].count': expected an integer"},
        {R"({"items":[5]})", "member 'items[0]': expected an object"},
        {R"({"inner":[]})", "member 'inner': expected an object"},
        {R"({"inner":{"name":false}})", "member 'inner.name': expected a string"},
        {R"({"color":{"g":"green"}})", "member 'color.g': expected a number"},
        {R"({"f":1e39})", "member 'f': number out of range"},
        {R"({"f":-3.5e38})", "member 'f': number out of range"},
        {"[]", "member '(record)': expected an object"},
        {"5", "member '(record)': expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Read(c.text);
            // Reached when Read did not throw. ADD_FAILURE does not stop the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(JsonRecord, TextThatIsNotJsonThrows) {
    const std::string cases[] = {"",        "   ",         "{",           "not json", R"({"zeta":1} trailing)",
                                 "[1,2",    "\xff\xfe",    "{'zeta':1}",  "NaN",      R"({"zeta":01})",
                                 R"({"zeta":1e400})",      std::string("{\"zeta\":1}\0", 11), R"({"alpha":"\ud800"})"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Read(text), JsonError);
    }
}

// Hostile nesting must be refused or skipped without deep recursion (under the sanitizers a recursive
// parser or destructor overflows the stack long before 100000 levels).
TEST(JsonRecord, DeepNestingNeitherCrashesNorOverflows) {
    constexpr std::size_t kDepth = 100000;
    const std::string open(kDepth, '['), close(kDepth, ']');
    // open breaks off at full depth, while open + close is well-formed JSON whose top value is an
    // array and not a record, so both must end in JsonError.
    EXPECT_THROW(Read(open), JsonError);
    EXPECT_THROW(Read(open + close), JsonError);

    std::string deepObjects;
    for (std::size_t i = 0; i < kDepth; ++i) deepObjects += R"({"u":)";
    deepObjects += "1" + std::string(kDepth, '}');
    // Here the deep part is valid and sits under names the records do not list, so it must be
    // skipped and the rest still read: zeta becomes 2.
    EXPECT_EQ(Read(R"({"zeta":2,"unknown":)" + deepObjects + "}").zeta, 2);
    // The array's one element is an object whose sole member is the unknown u, so it yields a
    // single Item with its defaults.
    EXPECT_EQ(Read(R"({"items":[)" + deepObjects + "]}").items, std::vector<Item>{Item{}});
}

}  // namespace
