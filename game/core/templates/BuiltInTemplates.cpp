/*
 * Maps each path to a builder and a handle to the template it made; registration only stores the
 * builder, and the first Instantiate runs it.
 */
#include "game/core/templates/BuiltInTemplates.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <map>
#include <utility>

namespace orvo {
namespace {

struct Entry {
    engine::TemplateBuilder builder;
    engine::Handle<engine::Object> built;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void BuiltInTemplates::Register(const std::string& path, engine::TemplateBuilder builder) {
    // The empty handle drops the template made by an earlier builder, so the next Instantiate runs
    // the new one.
    Entries()[path] = Entry{std::move(builder), {}};
}

bool BuiltInTemplates::Has(const std::string& path) { return Entries().contains(path); }

engine::Object* BuiltInTemplates::Instantiate(const std::string& path, engine::Object* parent) {
    auto found = Entries().find(path);
    if (found == Entries().end()) {
        engine::Log::Error("built-in template not registered: " + path);
        return nullptr;
    }
    Entry& entry = found->second;
    // The handle also tests empty once the template object is gone, and the builder then runs
    // again.
    if (!entry.built) entry.built = &entry.builder();
    return &engine::Object::Instantiate(*entry.built, parent, true);
}

void BuiltInTemplates::Reset() { Entries().clear(); }

}  // namespace orvo
