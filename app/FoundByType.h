#pragma once
// FoundByType<T>: the first active component of type T in the scenes, as Object::FindFirstOfType<T>()
// finds it, kept as a weak handle so that a caller that asks every frame does not walk every object of
// the scenes every frame. The walk is done again only when the kept component has died or gone
// inactive, or, while none was found at all (not even an inactive one), once some object or component
// has been made since the last walk.
//
// Where several components of T are active, the one kept stays the answer until it dies or goes
// inactive, even if another comes before it in scene order; the status line looks up components the
// game holds one of (the camera brain, the hub, the cat, the heroine, the wallet bar).
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace orvo::app {

template <class T>
class FoundByType {
public:
    T* Get() {
        T* kept = kept_.Get();
        if (kept != nullptr && kept->object().activeInHierarchy()) return kept;
        if (kept != nullptr) {
            // Kept but inactive: another one may be active; the kept one may come back without anything
            // new being made, so it stays kept meanwhile.
            T* active = engine::Object::FindFirstOfType<T>();
            if (active != nullptr) kept_ = engine::Handle<T>(active);
            return active;
        }
        if (noneAt_ == engine::HandleTarget::CreatedCount()) return nullptr;
        T* any = engine::Object::FindFirstOfType<T>(/*includeInactive=*/true);
        if (any == nullptr) {
            noneAt_ = engine::HandleTarget::CreatedCount();
            return nullptr;
        }
        noneAt_ = -1;
        kept_ = engine::Handle<T>(any);
        if (any->object().activeInHierarchy()) return any;
        T* active = engine::Object::FindFirstOfType<T>();
        if (active != nullptr) kept_ = engine::Handle<T>(active);
        return active;
    }

private:
    engine::Handle<T> kept_;
    int noneAt_ = -1;  // CreatedCount() when a walk found none at all; -1 after one found some
};

}  // namespace orvo::app
