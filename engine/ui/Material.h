#pragma once
// Material: a shader name and named float, vector, colour and texture properties (the shaders live in
// the templates' art; nothing is drawn, the values are kept for the code that reads them back).
//
// Images share their material: a copy of an image refers to the same Material, and writing a property
// changes it for every image that uses it. Renderers (Renderer.h) share theirs the same way until they
// are asked for an instance of their own. Reading a property that was never set gives zero (or
// transparent black, or no texture), as a shader's default would.
//
// A material may carry a name: the name its asset goes by (a catalogue's outfit variant names its
// material, MaterialLibrary.h finds it). A copy keeps the name, the shader and every property.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Material {
public:
    explicit Material(std::string shader = {}) : shader_(std::move(shader)) {}
    Material(std::string shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {}

    const std::string& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- properties ----------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
    float GetFloat(std::string_view name) const { return Get(floats_, name); }
    void SetVector(std::string_view name, Vec4 value) { Set(vectors_, name, value); }
    Vec4 GetVector(std::string_view name) const { return Get(vectors_, name); }
    void SetColor(std::string_view name, Color value) { Set(colors_, name, value); }
    Color GetColor(std::string_view name) const { return Get(colors_, name, Color{0, 0, 0, 0}); }
    void SetTexture(std::string_view name, Texture value) { Set(textures_, name, value); }
    Texture GetTexture(std::string_view name) const { return Get(textures_, name); }
    // Set as any kind.
    bool HasProperty(std::string_view name) const {
        return floats_.contains(name) || vectors_.contains(name) || colors_.contains(name) ||
               textures_.contains(name);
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
    std::string name_;
    Table<float> floats_;
    Table<Vec4> vectors_;
    Table<Color> colors_;
    Table<Texture> textures_;
};

}  // namespace engine
