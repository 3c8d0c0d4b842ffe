/*
 * Turns asset keys into cached templates, or fresh copies of them, through operations that
 * complete in a later frame. Registration only records a key's source in the shared Impl; a load
 * waits out its latency, then OnDue either parks it with the held loads or asks Impl::Template for
 * the object, which builds it when the cache has none. Builders therefore run at completion, so a
 * key registered while its load is pending is still found. Operations point to Impl weakly, which
 * lets the catalogue be destroyed before they come due.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Returned by reference, so the constructor and destructor write the same pointer that Current and
// Exists read.
AssetCatalogue*& CurrentCatalogue() {
    static AssetCatalogue* current = nullptr;
    return current;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// ---- the catalogue's state, shared weakly with its operations -------------------------------------

struct AssetCatalogue::Impl {
    // A non-empty `code` marks a key registered in code; `kind`, `file` and `root` are then left
    // empty.
    struct Entry {
        TemplateBuilder code;         // a key registered in code; otherwise content:
        std::string kind;             //   the builder kind,
        std::string file;             //   the file, relative to `root`
        // Stored at registration, so a later change of the resources root does not redirect the
        // key.
        std::filesystem::path root;
        Handle<Object> loaded;        // the cached template
    };
    // Created on first use by SetLatency or SetFailure, even for keys not registered, so each
    // default must mean normal loading: SetFailure alone leaves the latency at 1.
    struct Control {
        int latency = 1;
        bool fail = false;
    };

    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, ContentBuilder> builders;
    std::unordered_map<std::string, Control> controls;
    std::unordered_map<std::string, std::string> failures;  // why the latest load of a key failed
    bool holding = false;
    // Owns the parked loads, which keeps them alive when the caller has dropped its pointer. There
    // is no ownership cycle, because a load holds Impl weakly.
    std::vector<std::shared_ptr<Load>> held;  // in the order they came due

    int LatencyOf(const std::string& key) const {
        auto it = controls.find(key);
        return it == controls.end() ? 1 : it->second.latency;
    }
    bool Fails(const std::string& key) const {
        auto it = controls.find(key);
        return it != controls.end() && it->second.fail;
    }

    // The key's template, built now when it is not cached; empty (and logged) on failure.
    Handle<Object> Template(const std::string& key);
    void Failed(const std::string& key, const std::string& why) {
        Log::Error("Asset " + Quoted(key) + " failed to load: " + why);
        failures[key] = why;
    }
    Object* Build(const std::string& key, const Entry& entry);
};

// The checks run in order: registered, forced failure, cache, build. Each way out updates
// `failures`, so FailureOf describes the latest attempt.
Handle<Object> AssetCatalogue::Impl::Template(const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        Failed(key, "no such key in the asset catalogue");
        return {};
    }
    // Tested before the cache, so a key that has already loaded can be made to fail too. Its
    // cached template stays and serves again once the failure is lifted.
    if (Fails(key)) {
        Failed(key, "failure set by the test controls");
        return {};
    }
    // A template that is gone or being destroyed counts as not cached and is built anew.
    if (Object* cached = it->second.loaded.Get(); cached != nullptr && !cached->isDestroying()) {
        failures.erase(key);
        return cached;
    }
    // Copied: a builder may register further keys, which can move the entries.
    const Entry entry = it->second;
    Object* built = Build(key, entry);
    if (built == nullptr) return {};
    // Looked up afresh, since registrations made during the build can rehash the map and
    // invalidate `it`.
    entries.at(key).loaded = built;
    failures.erase(key);
    return built;
}

// Gives null after recording the reason through Failed, so the caller need not log again.
// Exceptions not derived from std::exception pass through.
Object* AssetCatalogue::Impl::Build(const std::string& key, const Entry& entry) {
    Object* made = nullptr;
    try {
        if (entry.code) {
            made = &entry.code();
        } else {
            const ContentBuilder builder = builders.at(entry.kind);  // checked at registration
            ResourceFile file(entry.root, entry.file);
            made = &builder(file.ReadJson(file.Name()), file);
        }
    } catch (const std::exception& e) {
        // A ContentError reads "<file>: <fault>".
        Failed(key, e.what());
        return nullptr;
    }
    // Checked before caching, so that copies are made only from a root template.
    if (!made->isTemplate() || made->parent() != nullptr) {
        Failed(key, "its builder made " + Quoted(made->name()) + ", which is not a root template");
        return nullptr;
    }
    return made;
}

// ---- one load or instantiation --------------------------------------------------------------------

class AssetCatalogue::Load final : public AssetOperation {
public:
    Load(std::weak_ptr<Impl> catalogue, std::string key, bool instantiate, Object* parent)
        : catalogue_(std::move(catalogue)),
          key_(std::move(key)),
          instantiate_(instantiate),
          hasParent_(parent != nullptr),
          parent_(parent) {}

    const std::string& key() const { return key_; }

    // Completes in the next frame even while completions are held.
    void Release() {
        // Set before rescheduling: OnDue runs a second time for this load and would park it again
        // without the flag.
        released_ = true;
        CompleteLater(1);
    }

    void OnDue() override {
        // The local pointer keeps Impl alive to the end of the call, even if the catalogue is
        // destroyed during the completion.
        std::shared_ptr<Impl> impl = catalogue_.lock();
        if (!impl) {
            Log::Error("Asset " + Quoted(key_) + " failed to load: the asset catalogue was destroyed");
            Complete(Handle<Object>());
            return;
        }
        // Parking comes before Produce, so nothing is built while held, and a failure set in the
        // meantime still applies on release.
        if (impl->holding && !released_) {
            impl->held.push_back(std::static_pointer_cast<Load>(shared_from_this()));
            return;
        }
        Complete(Produce(*impl));
    }

private:
    // The template is fetched first even when the parent is gone, so it may be built and cached
    // although the instantiation fails.
    Handle<Object> Produce(Impl& impl) {
        Handle<Object> found = impl.Template(key_);
        if (!instantiate_ || !found) return found;
        Object* parent = parent_.Get();
        if (hasParent_ && (parent == nullptr || parent->isDestroying())) {
            // Template has just cleared the key's failure, so this reason is the one FailureOf
            // reports.
            impl.Failed(key_, "the parent to instantiate it under was destroyed");
            return {};
        }
        return Object::Instantiate(*found, parent);
    }

    std::weak_ptr<Impl> catalogue_;
    std::string key_;
    bool instantiate_;
    // Tells "no parent wanted" from "parent destroyed since", as `parent_` is empty in both cases.
    bool hasParent_;
    Handle<Object> parent_;
    bool released_ = false;
};

// ---- the catalogue --------------------------------------------------------------------------------

AssetCatalogue::AssetCatalogue() : impl_(std::make_shared<Impl>()) {
    // Throwing here leaves the existing catalogue current, because the destructor of an object
    // whose constructor threw does not run.
    if (CurrentCatalogue() != nullptr) throw std::logic_error("An AssetCatalogue exists already");
    CurrentCatalogue() = this;
}

AssetCatalogue::~AssetCatalogue() {
    if (CurrentCatalogue() == this) CurrentCatalogue() = nullptr;
}

AssetCatalogue& AssetCatalogue::Current() {
    if (CurrentCatalogue() == nullptr) throw std::logic_error("No AssetCatalogue exists");
    return *CurrentCatalogue();
}

bool AssetCatalogue::Exists() { return CurrentCatalogue() != nullptr; }

void AssetCatalogue::RegisterTemplate(const std::string& key, TemplateBuilder builder) {
    if (!builder) throw std::logic_error("Asset " + Quoted(key) + ": empty template builder");
    // Checked explicitly, because emplace would silently keep the old entry for a repeated key.
    if (impl_->entries.contains(key)) throw std::logic_error("Asset " + Quoted(key) + " is registered already");
    impl_->entries.emplace(key, Impl::Entry{std::move(builder), {}, {}, {}, {}});
}

void AssetCatalogue::RegisterBuilder(const std::string& kind, ContentBuilder builder) {
    if (!builder) throw std::logic_error("Asset builder kind " + Quoted(kind) + ": empty builder");
    if (impl_->builders.contains(kind)) {
        throw std::logic_error("Asset builder kind " + Quoted(kind) + " is registered already");
    }
    impl_->builders.emplace(kind, std::move(builder));
}

void AssetCatalogue::RegisterManifest(const std::string& manifest) {
    ResourceFile file(Resources::Root(), manifest);
    const json::Json root = file.ReadJson(manifest);
    // Fail throws ContentError, so the checks from here on need no return.
    if (!root.is_object()) file.Fail("expected an object mapping asset keys to {\"builder\", \"file\"}");

    // All or nothing: entries are checked first, registered after.
    std::vector<std::pair<std::string, Impl::Entry>> parsed;
    for (const auto& [key, value] : root.items()) {
        const std::string entryName = "entry " + Quoted(key);
        if (!value.is_object()) file.Fail(entryName + " is not an object");
        auto builder = value.find("builder");
        if (builder == value.end() || !builder->is_string()) file.Fail(entryName + " lacks the text \"builder\"");
        auto content = value.find("file");
        if (content == value.end() || !content->is_string() || content->get<std::string>().empty()) {
            file.Fail(entryName + " lacks the text \"file\"");
        }
        const std::string kind = builder->get<std::string>();
        if (!impl_->builders.contains(kind)) file.Fail(entryName + " names the unknown builder " + Quoted(kind));
        if (impl_->entries.contains(key)) file.Fail(entryName + ": the key is registered already");
        parsed.emplace_back(key, Impl::Entry{{}, kind, content->get<std::string>(), Resources::Root(), {}});
    }
    for (auto& [key, entry] : parsed) impl_->entries.emplace(key, std::move(entry));
}

bool AssetCatalogue::Has(const std::string& key) const { return impl_->entries.contains(key); }

std::optional<ContentSource> AssetCatalogue::ContentSourceOf(const std::string& key) const {
    const auto it = impl_->entries.find(key);
    if (it == impl_->entries.end() || it->second.code) return std::nullopt;
    // Uses the root kept at registration, so it names the same file that Build reads.
    return ContentSource{it->second.kind, ResourceFile(it->second.root, it->second.file)};
}

std::string AssetCatalogue::FailureOf(const std::string& key) const {
    const auto it = impl_->failures.find(key);
    return it == impl_->failures.end() ? std::string() : it->second;
}

std::shared_ptr<AssetOperation> AssetCatalogue::LoadAssetAsync(const std::string& key) {
    auto load = std::make_shared<Load>(impl_, key, false, nullptr);
    // The latency is read once, now; later SetLatency calls do not move this load. An unknown key
    // is not refused here but fails when the load comes due.
    load->CompleteLater(impl_->LatencyOf(key));
    return load;
}

std::shared_ptr<AssetOperation> AssetCatalogue::InstantiateAsync(const std::string& key, Object* parent) {
    auto load = std::make_shared<Load>(impl_, key, true, parent);
    load->CompleteLater(impl_->LatencyOf(key));
    return load;
}

void AssetCatalogue::SetLatency(const std::string& key, int frames) {
    // Values below 1 are raised, so 0 or -3 becomes 1 and no load can complete inside the call
    // that started it.
    impl_->controls[key].latency = std::max(frames, 1);
}

// Read at completion, so it also affects loads already under way.
void AssetCatalogue::SetFailure(const std::string& key, bool fail) { impl_->controls[key].fail = fail; }

void AssetCatalogue::HoldCompletions(bool hold) {
    // Turning it on also catches loads started earlier that are not yet due.
    impl_->holding = hold;
    if (!hold) ReleaseAll();
}

void AssetCatalogue::Release(const std::string& key) {
    std::vector<std::shared_ptr<Load>>& held = impl_->held;
    // Moves the key's loads to the end with both groups keeping their order: releasing A from A1,
    // B1, A2 leaves B1 held and makes A1, A2 due.
    auto released = std::stable_partition(held.begin(), held.end(),
                                          [&](const std::shared_ptr<Load>& load) { return load->key() != key; });
    // Copied out before the erase, which destroys the pointers in that range.
    std::vector<std::shared_ptr<Load>> due(released, held.end());
    held.erase(released, held.end());
    for (const auto& load : due) load->Release();
}

// Does not change `holding`: while it is on, loads that come due later are parked as before.
void AssetCatalogue::ReleaseAll() {
    std::vector<std::shared_ptr<Load>> due = std::move(impl_->held);
    impl_->held.clear();
    for (const auto& load : due) load->Release();
}

// Counts parked loads only; released ones waiting for the next frame are no longer included.
std::size_t AssetCatalogue::heldCount() const { return impl_->held.size(); }

}  // namespace engine
