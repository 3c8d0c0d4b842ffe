#pragma once
// Material: a shader name and named float, vector and colour properties (the shaders live in the
// templates' art; nothing is drawn, the values are kept for the code that reads them back).
//
// Images share their material: a copy of an image refers to the same Material, and writing a property
// changes it for every image that uses it. Reading a property that was never set gives zero (or
// transparent black), as a shader's default would.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Material {
public:
    explicit Material(std::string shader = {}) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }

    // ---- properties ----------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
    float GetFloat(std::string_view name) const { return Get(floats_, name); }
    void SetVector(std::string_view name, Vec4 value) { Set(vectors_, name, value); }
    Vec4 GetVector(std::string_view name) const { return Get(vectors_, name); }
    void SetColor(std::string_view name, Color value) { Set(colors_, name, value); }
    Color GetColor(std::string_view name) const { return Get(colors_, name, Color{0, 0, 0, 0}); }
    // Set as any kind.
    bool HasProperty(std::string_view name) const {
        return floats_.contains(name) || vectors_.contains(name) || colors_.contains(name);
    }

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    // Overwriting a property that exists does not allocate.
    template <class T>
    static void Set(Table<T>& table, std::string_view name, const T& value) {
        if (auto it = table.find(name); it != table.end()) {
            it->second = value;
        } else {
            table.emplace(std::string(name), value);
        }
    }
    template <class T>
    static T Get(const Table<T>& table, std::string_view name, T fallback = T{}) {
        auto it = table.find(name);
        return it != table.end() ? it->second : fallback;
    }

    std::string shader_;
    Table<float> floats_;
    Table<Vec4> vectors_;
    Table<Color> colors_;
};

}  // namespace engine
