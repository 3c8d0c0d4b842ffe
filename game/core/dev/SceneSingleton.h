#pragma once
// SceneSingleton<T>: the base of scene components that exist once (T derives from SceneSingleton<T>).
//
// Instance: none while the application is quitting (after an instance was destroyed, until one is made
// again). Otherwise the known instance; else the first T in the scene, kept across scene loads when it is
// the only one (two or more: the error "不应该存在多个单例！" and the first is given as it is); else a new
// object "(singleton)<T::kTypeName>" with a T, kept across scene loads (T names itself with a static
// kTypeName, as the object's name must read the same on every build). Main thread only; the lock is
// there because the instance is also reached from SDK callbacks that a platform may deliver elsewhere.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <mutex>
#include <string>

namespace orvo {

template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting_) {
            instance_ = nullptr;
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(lock_);
        if (instance_ != nullptr) return instance_;
        std::vector<T*> found = engine::Object::FindAllOfType<T>();
        if (found.size() > 1) {
            engine::Log::Error("不应该存在多个单例！");
            instance_ = found.front();
            return instance_;
        }
        if (found.size() == 1) {
            instance_ = found.front();
            if (instance_->object().parent() == nullptr) instance_->object().KeepAcrossLoads();
        } else {
            engine::Object& object = engine::Object::Create("(singleton)" + TypeName());
            instance_ = &object.AddComponent<T>();
            object.KeepAcrossLoads();
        }
        return instance_;
    }

    void OnCreated() override { applicationIsQuitting_ = false; }
    void OnDestroyed() override {
        if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
        applicationIsQuitting_ = true;
    }

    // Back to a fresh process (tests).
    static void ResetSingleton() {
        instance_ = nullptr;
        applicationIsQuitting_ = false;
    }

private:
    static std::string TypeName() { return T::kTypeName; }

    static inline T* instance_ = nullptr;
    static inline std::mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};

}  // namespace orvo
