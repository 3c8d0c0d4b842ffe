#pragma once
// Textures, sprites and meshes as named handles: the art a template or a catalogue refers to.
//
// Nothing is drawn here, so a picture is known by its name alone. A handle is made with Named(name) and
// the same name always gives the same handle, for the whole process: "the same picture object" is the
// same handle, and handles compare by identity (==) without comparing text. A default handle is none
// (empty name, false in a condition); Named("") is none too.
//
//   Texture   a picture a material samples (an eye texture in "_MainTex", a hair mask).
//   Sprite    a picture a UI image shows (an item's icon, a currency badge).
//   Mesh      the shape a renderer draws (a skinned outfit mesh: its name is the outfit's key).
// The three are separate kinds: a Texture and a Sprite of one name are different handles.
//
// Named takes a lock and may allocate on a name's first use (content loading); copying, comparing and
// reading a handle's name never allocate. Names are never released: content names are few.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
// The interned name of a handle kind; the same address for the same (kind, name) pair.
const std::string* InternName(int kind, std::string_view name);
}  // namespace detail

template <int Kind>
class NamedHandle {
public:
    // None.
    NamedHandle() = default;
    // The handle of `name` (none for the empty name).
    static NamedHandle Named(std::string_view name) {
        NamedHandle handle;
        if (!name.empty()) handle.name_ = detail::InternName(Kind, name);
        return handle;
    }

    // The name; empty for none.
    const std::string& name() const { return name_ != nullptr ? *name_ : Empty(); }
    bool empty() const { return name_ == nullptr; }
    explicit operator bool() const { return name_ != nullptr; }

    friend bool operator==(const NamedHandle&, const NamedHandle&) = default;

    // A stable key for hashing (the interned name's address).
    const void* identity() const { return name_; }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    const std::string* name_ = nullptr;
};

using Texture = NamedHandle<0>;
using Sprite = NamedHandle<1>;
using Mesh = NamedHandle<2>;

}  // namespace engine

template <int Kind>
struct std::hash<engine::NamedHandle<Kind>> {
    std::size_t operator()(const engine::NamedHandle<Kind>& handle) const noexcept {
        return std::hash<const void*>{}(handle.identity());
    }
};
