#pragma once
// An RGBA colour of four floats in 0..1. Equality is exact on all four components: ownership of a
// colour item is decided by it, so a colour must survive storage bit for bit.

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    template <class V>
    void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

}  // namespace engine
