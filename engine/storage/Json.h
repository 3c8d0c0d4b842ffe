#pragma once
// JSON records: one field list per record type, written and read in the same order.
//
// A record type lists its members once:
//     template <class V> void Visit(V& v) { v("starCount", starCount); v("dramaName", dramaName); }
// and ToText/FromText walk that list. The stored form is compact ordered JSON with members in
// field order; enums are integers; std::optional is null when empty; floats are written with the
// shortest text that reads back to the same bits (a non-finite float, which JSON cannot hold, as null).
// Reading keeps the constructor value of a member that is absent (or a null float), ignores members it
// does not know, and throws JsonError (naming the member path) for a member of the wrong type or out of
// range, so a damaged text is never taken for a record.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member that could not be read: its path ("dramaSchedule[0].dramaLevel") and what was wrong with it.
struct MemberProblem {
    std::string member;
    std::string reason;
};

// The JsonError of one member, naming it.
class MemberError : public JsonError {
public:
    MemberError(std::string member, std::string reason)
        : JsonError("member '" + member + "': " + reason), problem_{std::move(member), std::move(reason)} {}
    const MemberProblem& problem() const { return problem_; }

private:
    MemberProblem problem_;
};

// Shortest text of a float that parses back to the same float. Written as the double nearest that text,
// which nlohmann prints shortest too; if double rounding would ever change the bits, the exact double
// value of the float is written instead (always exact, only longer).
inline Json FloatToJson(float f) {
    if (!std::isfinite(f)) return Json(nullptr);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec == std::errc()) {
        double d = 0.0;
        auto [p, ec2] = std::from_chars(buf, end, d);
        if (ec2 == std::errc() && p == end && static_cast<float>(d) == f) return Json(d);
    }
    return Json(static_cast<double>(f));
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class Writer;

template <class T>
concept Visitable = requires(T& t, Writer& w) { t.Visit(w); };

[[noreturn]] inline void Fail(std::string_view path, std::string_view what) {
    throw MemberError(std::string(path), std::string(what));
}

// Where a lenient read puts what it could not read; null for a strict read, which throws instead.
using Problems = std::vector<MemberProblem>;

template <class T>
Json Write(const T& value);

struct FieldCounter {
    std::size_t count = 0;
    template <class T>
    void operator()(const char*, const T&) {
        ++count;
    }
};

class Writer {
public:
    explicit Writer(Json& out) : out_(out) {}
    template <class T>
    void operator()(const char* name, const T& field) {
        // A record's field names are distinct, so members are appended without a lookup.
        out_.template get_ref<Json::object_t&>().Container::emplace_back(name, Write(field));
    }

private:
    Json& out_;
};

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : value) arr.push_back(Write(e));
        return arr;
    } else {
        static_assert(Visitable<T>, "a record type needs a Visit(v) member that lists its fields");
        // Ordered objects are vectors whose growth deep-copies every member written so far, so size the
        // object for all of its fields first: saving a large record stays linear.
        FieldCounter counter;
        const_cast<T&>(value).Visit(counter);  // Visit only reads through the counter and the writer
        Json obj = Json::object();
        obj.template get_ref<Json::object_t&>().reserve(counter.count);
        Writer w(obj);
        const_cast<T&>(value).Visit(w);
        return obj;
    }
}

template <class J, class T>
void Read(const J& j, T& out, const std::string& path, Problems* problems = nullptr);

template <class J>
class Reader {
public:
    Reader(const J& in, const std::string& path, Problems* problems) : in_(in), path_(path), problems_(problems) {}
    template <class T>
    void operator()(const char* name, T& field) {
        auto it = in_.find(name);
        if (it == in_.end()) return;  // written before this field existed: keep the constructor value
        const std::string path = path_.empty() ? std::string(name) : path_ + "." + name;
        if (problems_ == nullptr) {
            Read(*it, field, path);
            return;
        }
        // A member that cannot be read keeps its constructor value; the rest of the record is read.
        T kept = field;
        try {
            Read(*it, field, path, problems_);
        } catch (const MemberError& e) {
            field = std::move(kept);
            problems_->push_back(e.problem());
        }
    }

private:
    const J& in_;
    const std::string& path_;
    Problems* problems_;
};

template <class I, class J>
I ReadInteger(const J& j, const std::string& path) {
    if (!j.is_number_integer()) Fail(path, "expected an integer");
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if (u > kMax) Fail(path, "integer out of range");
        return static_cast<I>(u);
    }
    // Signed storage holds any integer built in code, non-negative ones included, so an unsigned
    // member is checked against zero and its maximum, not against its maximum cast to int64.
    auto v = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) || v > static_cast<std::int64_t>(kMax))
            Fail(path, "integer out of range");
    } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > kMax) Fail(path, "integer out of range");
    }
    return static_cast<I>(v);
}

template <class J, class T>
void Read(const J& j, T& out, const std::string& path, Problems* problems) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(path, "expected true or false");
        out = j.template get<bool>();
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (j.is_null()) return;  // a non-finite value was written as null: keep the constructor value
        if (!j.is_number()) Fail(path, "expected a number");
        double d = j.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Judged after rounding: the text of FLT_MAX reads as a double a little above FLT_MAX.
            if (std::isinf(static_cast<float>(d))) Fail(path, "number out of range");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, path));
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
        } else if (j.is_string()) {
            out = j.template get<std::string>();
        } else {
            Fail(path, "expected a string");
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            Read(j, v, path, problems);
            out = std::move(v);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(path, "expected an array");
        T result;
        result.reserve(j.size());
        std::size_t i = 0;
        for (const auto& e : j) {
            typename T::value_type v{};
            const std::string at = path + "[" + std::to_string(i++) + "]";
            if (problems == nullptr) {
                Read(e, v, at);
            } else {
                // An element that cannot be read at all is left out; the others are kept.
                try {
                    Read(e, v, at, problems);
                } catch (const MemberError& error) {
                    problems->push_back(error.problem());
                    continue;
                }
            }
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else {
        static_assert(Visitable<T>, "a record type needs a Visit(v) member that lists its fields");
        if (!j.is_object()) Fail(path.empty() ? "(record)" : path, "expected an object");
        Reader<J> r(j, path, problems);
        out.Visit(r);
    }
}

}  // namespace detail

// The record as a JSON value / compact text, members in field order.
template <class T>
Json ToJson(const T& record) {
    return detail::Write(record);
}
template <class T>
std::string ToText(const T& record) {
    return detail::Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Fills `record` (already holding its constructor defaults) from a JSON value or text.
// Throws JsonError when the text does not parse or a member has the wrong type; `record` may then
// be partly filled, so callers read into a fresh object.
template <class T>
void FromJson(const Json& j, T& record) {
    detail::Read(j, record, "");
}
template <class T>
void FromText(std::string_view text, T& record, detail::Problems* problems = nullptr) {
    // The parser stops at a NUL byte as if the text ended there; valid JSON never holds one.
    if (text.find('\0') != std::string_view::npos) throw JsonError("not valid JSON");
    // Reading only looks members up by name, so the text is parsed into map-backed objects: building
    // ordered objects member by member copies them over and over.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) throw JsonError("not valid JSON");
    detail::Read(j, record, "", problems);
}

// Reads what can be read: a member of the wrong type or out of range keeps its constructor value (an
// element of a list that cannot be read is left out) and is listed in `problems`, in text order. Throws
// JsonError only when the text is not JSON or not an object.
template <class T>
void FromTextLenient(std::string_view text, T& record, std::vector<MemberProblem>& problems) {
    FromText(text, record, &problems);
}

}  // namespace engine::json
