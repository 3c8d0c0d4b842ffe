/*
 * Fills a cache folder from two JSON catalogues and their pictures, and serves both from memory
 * afterwards. OnBeforeFirstFrame sets the folder and starts the catalogue requests. OnCatalogue
 * compares each answer with the cached file, puts the wanted picture names in urlQueue, replaces
 * that file and starts a chain. A chain is one request at a time: ChainStep takes a name,
 * OnPicture stores the answer, and ChainStep runs again until the queue is empty and QueueDrained
 * calls the handlers. Failures on the way are logged and fall back to what the cache holds.
 */
#include "game/economy/crosspromote/DownloadGitAssets.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/files/DataFolder.h"
#include "engine/images/Picture.h"

#include <algorithm>
#include <memory>
#include <system_error>

namespace orvo {
namespace {

// The one registration that Load, Find, Reset, OnCreated and OnDestroyed share. As a
// function-local static it is constructed on first use, so it does not depend on the
// initialisation order of other statics.
engine::Handle<DownloadGitAssets>& Registered() {
    static engine::Handle<DownloadGitAssets> load;
    return load;
}

const char* NameOf(bool isStatic) { return isStatic ? "static" : "trends"; }

// Compares version strings only and ignores file names. If the old entries carry versions "1" and
// "2", an item with "2" counts as known, whichever entry had it. The queueing methods therefore
// pair this test with IsCached, which catches a name the cache does not have yet. The function
// pointer picks which of an entry's files is compared.
template <class Catalogue>
bool HasVersion(const Catalogue& catalogue, const std::string& version,
                const ZorrenFileData& (*file)(const typename decltype(Catalogue::datas)::value_type&)) {
    return std::any_of(catalogue.datas.begin(), catalogue.datas.end(),
                       [&](const auto& entry) { return file(entry).version == version; });
}

const ZorrenFileData& StaticImage(const ZorrenItemStaticData& item) { return item.imageFile; }
const ZorrenFileData& StaticBackground(const ZorrenItemStaticData& item) { return item.bjFile; }
const ZorrenFileData& TrendsImage(const ZorrenItemTrendsData& item) { return item.imageFile; }

}  // namespace

// ---- the registered downloader -------------------------------------------------------------------

DownloadGitAssets& DownloadGitAssets::Load() {
    if (DownloadGitAssets* existing = Find()) return *existing;
    engine::Object& object = engine::Object::Create("DownloadGitAssets");
    auto& downloader = object.AddComponent<DownloadGitAssets>();
    // The object must survive scene changes, because running requests and the decoded textures
    // belong to this component.
    object.KeepAcrossLoads();
    return downloader;
}

DownloadGitAssets* DownloadGitAssets::Find() { return Registered().Get(); }

// Returns a reference so that start-up code can assign to it. OnCreated copies the value, so it
// has to be set before the first Load; a later change does not reach a downloader that already
// exists.
std::string& DownloadGitAssets::DefaultBaseURL() {
    static std::string base;
    return base;
}

// Forgets the registration and the default address but does not destroy the downloader object
// itself.
void DownloadGitAssets::Reset() {
    Registered().Reset();
    DefaultBaseURL().clear();
}

void DownloadGitAssets::OnCreated() {
    baseURL = DefaultBaseURL();
    // The first downloader created keeps the registration. A second one still works as a
    // component, but Load and Find do not return it.
    if (!Registered()) Registered() = this;
}

void DownloadGitAssets::OnDestroyed() {
    // Only the registered instance may clear the handle; otherwise destroying a second one would
    // unregister the first.
    if (Registered().Get() == this) Registered().Reset();
}

void DownloadGitAssets::OnBeforeFirstFrame() {
    // Comes before everything else here because CachePath builds on urlPath. GetTexture also
    // treats an empty urlPath as "not started yet".
    urlPath = engine::DataFolder::PersistentDataPath() / "URLAssets";
    // Read before any request, so GetLocalStaticData can answer while the download is still
    // running. The trends catalogue is read from the cache only when there is no base address or
    // its download fails.
    ReadCachedCatalogue(Kind::Static);
    if (baseURL.empty()) {
        engine::Log::Warning("DownloadGitAssets: no base address is set; the cross-promotion catalogues are not downloaded");
        ReadCachedCatalogue(Kind::Trends);
        return;
    }
    StartCatalogueDownload(Kind::Static);
    StartCatalogueDownload(Kind::Trends);
}

std::string DownloadGitAssets::ResolveAddress(const std::string& link) const {
    if (link.empty()) return {};
    // A link with a scheme is complete and is returned unchanged, even when no base address is
    // set.
    if (link.find("://") != std::string::npos) return link;
    if (baseURL.empty() || link.front() == '/') return {};
    std::string_view rest = link;
    // Walks the link one segment at a time and refuses it if a whole segment is "..". For "a/../b"
    // the first pass sees "a", the second sees ".." and the result is empty. A name such as "a..b"
    // passes, since only the full segment is compared.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return {};
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Joined with nothing in between, so the base address has to end with its own slash. The
    // catalogue and picture requests build their addresses the same way.
    return baseURL + link;
}

void DownloadGitAssets::RequestShowUrl(const std::string& address) {
    if (address.empty()) return;
    if (engine::Device::Instance().Reachability() == engine::NetworkReachability::NotReachable) return;
    engine::HttpLimits limits;
    // 64u << 10 is 65536 bytes. The body is not used, so the limits only keep a large or slow
    // answer from holding resources.
    limits.maxBodyBytes = 64u << 10;
    limits.timeoutSeconds = 10.0;
    engine::HttpClient::Main().Get(address, limits);
}

// Enqueue, IsCached and GetTexture all ask this first, so one rule covers requesting, checking and
// reading a picture. Keep the test in any new path that turns a catalogue's name into a file path.
bool DownloadGitAssets::IsUsableFileName(std::string_view fileName) const {
    // A picture named like a catalogue would overwrite it in the cache.
    return engine::IsPlainFileName(fileName) && fileName != jsonStaticFileName && fileName != jsonTrendsFileName;
}

// ---- catalogues ----------------------------------------------------------------------------------

void DownloadGitAssets::StartCatalogueDownload(Kind kind) {
    const std::string& fileName = kind == Kind::Static ? jsonStaticFileName : jsonTrendsFileName;
    // The answer may come after this component is destroyed; the handle then yields null and the
    // callback does nothing.
    const engine::Handle<DownloadGitAssets> self(this);
    if (engine::Device::Instance().Reachability() == engine::NetworkReachability::NotReachable) {
        // No request leaves a device without network; the cache stands in, as for a failed one.
        engine::HttpResponse offline;
        offline.error = "the device has no network";
        OnCatalogue(kind, offline);
        return;
    }
    engine::HttpLimits limits;
    limits.maxBodyBytes = kMaxCatalogueBytes;
    engine::HttpRequest request = engine::HttpClient::Main().Get(baseURL + fileName, limits);
    // Weak: the operation holds this callback, and an answer that never comes must not keep both alive.
    const std::weak_ptr<engine::AsyncOperation<engine::HttpResponse>> answer = request;
    request->OnCompleted([self, kind, answer] {
        DownloadGitAssets* downloader = self.Get();
        const auto done = answer.lock();
        if (downloader != nullptr && done) downloader->OnCatalogue(kind, done->result());
    });
}

// Replaces the catalogue in memory only after a successful parse. A missing file is normal on a
// first run and returns silently, while an unreadable or malformed one is logged and leaves the
// current data alone.
void DownloadGitAssets::ReadCachedCatalogue(Kind kind) {
    const bool isStatic = kind == Kind::Static;
    const std::filesystem::path path = CachePath(isStatic ? jsonStaticFileName : jsonTrendsFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string error;
    const std::optional<std::string> text = engine::ReadFile(path, kMaxCatalogueBytes, &error);
    if (text) {
        if (isStatic) {
            if (auto catalogue = ParseStaticCatalogue(*text, &error)) {
                _localStaticData = std::move(catalogue);
                return;
            }
        } else if (auto catalogue = ParseTrendsCatalogue(*text, &error)) {
            _localTrendsData = std::move(catalogue);
            return;
        }
    }
    engine::Log::Warning(std::string("DownloadGitAssets: the cached ") + NameOf(isStatic) +
                         " catalogue cannot be used: " + error);
}

void DownloadGitAssets::OnCatalogue(Kind kind, const engine::HttpResponse& response) {
    const bool isStatic = kind == Kind::Static;
    const std::string& fileName = isStatic ? jsonStaticFileName : jsonTrendsFileName;
    // A failed request neither queues pictures nor starts a chain; the cached catalogue is loaded
    // instead.
    if (!response.ok) {
        engine::Log::Error("DownloadGitAssets: " + fileName + ": " + response.error);
        ReadCachedCatalogue(kind);
        return;
    }
    std::string error;
    const std::filesystem::path cached = CachePath(fileName);
    std::error_code ec;
    const bool hasCache = std::filesystem::exists(cached, ec);
    // The old catalogue decides which pictures are new; one that cannot be read counts as none, so
    // every picture is fetched again rather than the update stopping for good.
    auto readOld = [&]<class Catalogue>(std::optional<Catalogue> (*parse)(std::string_view, std::string*)) {
        std::optional<Catalogue> old;
        if (!hasCache) return old;
        std::string oldError;
        if (auto text = engine::ReadFile(cached, kMaxCatalogueBytes, &oldError)) old = parse(*text, &oldError);
        if (!old) engine::Log::Warning("DownloadGitAssets: the cached " + fileName + " is ignored: " + oldError);
        return old;
    };
    if (isStatic) {
        std::optional<ZorrenURLStaticData> fresh = ParseStaticCatalogue(response.body, &error);
        if (!fresh) {
            engine::Log::Error("DownloadGitAssets: " + fileName + " is not a catalogue, the cached one stays: " + error);
            ReadCachedCatalogue(kind);
            return;
        }
        // The old catalogue has to be read before the new body is written below, because both use
        // the same file. The items are queued before fresh is moved away, since the loop refers
        // into it.
        const std::optional<ZorrenURLStaticData> old = readOld(&ParseStaticCatalogue);
        for (const ZorrenItemStaticData& item : fresh->datas) QueueStatic(old, item);
        _localStaticData = std::move(fresh);
    } else {
        std::optional<ZorrenURLTrendsData> fresh = ParseTrendsCatalogue(response.body, &error);
        if (!fresh) {
            engine::Log::Error("DownloadGitAssets: " + fileName + " is not a catalogue, the cached one stays: " + error);
            ReadCachedCatalogue(kind);
            return;
        }
        const std::optional<ZorrenURLTrendsData> old = readOld(&ParseTrendsCatalogue);
        for (const ZorrenItemTrendsData& item : fresh->datas) QueueTrends(old, item);
        _localTrendsData = std::move(fresh);
    }
    if (!engine::WriteFileAtomic(cached, response.body, &error)) {
        engine::Log::Error("DownloadGitAssets: " + error);
        return;
    }
    StartChain();
}

// A picture is fetched when the cache lacks it or when no entry of the cached catalogue knew its
// version. A new background version fetches the entry in full.
void DownloadGitAssets::QueueStatic(const std::optional<ZorrenURLStaticData>& old, const ZorrenItemStaticData& item) {
    // Without a readable old catalogue, or with an unknown background version, both pictures are
    // queued even if files of those names are already cached.
    if (!old || !HasVersion(*old, item.bjFile.version, &StaticBackground)) {
        Enqueue(item.imageFile.fileName);
        Enqueue(item.bjFile.fileName);
        return;
    }
    if (!IsCached(item.imageFile.fileName) || !HasVersion(*old, item.imageFile.version, &StaticImage)) {
        Enqueue(item.imageFile.fileName);
    }
    // The background's version is already known to be in the old catalogue at this point, so only
    // a missing file is a reason to fetch it.
    if (!IsCached(item.bjFile.fileName)) Enqueue(item.bjFile.fileName);
}

void DownloadGitAssets::QueueTrends(const std::optional<ZorrenURLTrendsData>& old, const ZorrenItemTrendsData& item) {
    if (!old || !IsCached(item.imageFile.fileName) || !HasVersion(*old, item.imageFile.version, &TrendsImage)) {
        Enqueue(item.imageFile.fileName);
    }
}

void DownloadGitAssets::Enqueue(const std::string& fileName) {
    if (!IsUsableFileName(fileName)) {
        engine::Log::Warning("DownloadGitAssets: the picture name \"" + fileName +
                             "\" is not a plain file name; it is not downloaded");
        return;
    }
    // Both catalogues feed this queue, so a name they share is fetched once while it is still
    // waiting. The search covers waiting names only, not one a chain has already taken.
    if (std::find(urlQueue.begin(), urlQueue.end(), fileName) != urlQueue.end()) return;
    urlQueue.push_back(fileName);
}

bool DownloadGitAssets::IsCached(const std::string& fileName) const {
    if (!IsUsableFileName(fileName)) return false;
    // With the error_code overload a file system error does not throw; it reads as "not cached"
    // and the picture is queued again.
    std::error_code ec;
    return std::filesystem::is_regular_file(CachePath(fileName), ec);
}

// ---- pictures ------------------------------------------------------------------------------------

void DownloadGitAssets::StartChain() {
    if (activeChains_ >= kMaxChains) return;  // the chains at work will drain the queue
    // Balanced by the decrement in ChainStep when the queue is empty. Every chain must end there,
    // or its slot under kMaxChains would stay taken.
    ++activeChains_;
    ChainStep();
}

// With a, b and c queued and two chains, one takes a, the other b, and whichever finishes first
// takes c. No lock is needed because requests resume on the main thread.
void DownloadGitAssets::ChainStep() {
    if (urlQueue.empty()) {
        // Lowered before the handlers run, so a handler that reads ActiveChains no longer counts
        // this chain.
        --activeChains_;
        QueueDrained();
        return;
    }
    // Copied, not referenced, because pop_front destroys the element and the callback needs the
    // name later.
    const std::string fileName = urlQueue.front();
    urlQueue.pop_front();
    engine::HttpLimits limits;
    limits.maxBodyBytes = kMaxPictureBytes;
    engine::HttpRequest request = engine::HttpClient::Main().Get(baseURL + fileName, limits);
    const engine::Handle<DownloadGitAssets> self(this);
    const std::weak_ptr<engine::AsyncOperation<engine::HttpResponse>> answer = request;
    request->OnCompleted([self, fileName, answer] {
        DownloadGitAssets* downloader = self.Get();
        const auto done = answer.lock();
        if (downloader == nullptr || !done) return;
        downloader->OnPicture(fileName, done->result());
        // Runs whether or not the picture could be stored, so one bad file does not hold up the
        // names behind it.
        downloader->ChainStep();
    });
}

void DownloadGitAssets::OnPicture(const std::string& fileName, const engine::HttpResponse& response) {
    if (!response.ok) {
        engine::Log::Error("DownloadGitAssets: " + fileName + ": " + response.error);
        return;
    }
    std::string error;
    // Only a picture goes into the cache: an error page served as 200 would otherwise count as cached.
    if (!engine::DecodeImage(response.body, &error)) {
        engine::Log::Error("DownloadGitAssets: " + fileName + " is not kept: " + error);
        return;
    }
    if (!engine::WriteFileAtomic(CachePath(fileName), response.body, &error)) {
        engine::Log::Error("DownloadGitAssets: " + error);
        return;
    }
    textures_.erase(fileName);  // decoded again from the new file when asked
}

// Runs once per chain that ends, so with two chains the handlers can run twice, the first time
// while the other chain still has a picture on its way. Handlers must tolerate repeated calls.
void DownloadGitAssets::QueueDrained() {
    isLoadingEnd = true;
    // A handler may add another; run the ones there now.
    const std::vector<std::function<void()>> handlers = _callback;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

// A handler is kept even after it has been run at once, so it also hears about later drains. If no
// catalogue download succeeds, no chain starts and the handlers are not called.
void DownloadGitAssets::Callback(std::function<void()> handler) {
    if (!handler) return;
    if (isLoadingEnd) {
        handler();
    }
    _callback.push_back(std::move(handler));
}

engine::Texture DownloadGitAssets::GetTexture(const std::string& fileName) {
    if (!IsUsableFileName(fileName) || urlPath.empty()) return {};
    // Only successful decodes are remembered. A missing or undecodable file is tried again on the
    // next call, so a picture that arrives later is found.
    if (const auto it = textures_.find(fileName); it != textures_.end()) return it->second;
    const std::filesystem::path path = CachePath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::string error;
    std::optional<std::string> bytes = engine::ReadFile(path, kMaxPictureBytes, &error);
    std::optional<engine::DecodedImage> image;
    if (bytes) image = engine::DecodeImage(*bytes, &error);
    if (!image) {
        engine::Log::Warning("DownloadGitAssets: the cached picture " + fileName + " cannot be shown: " + error);
        return {};
    }
    const engine::Texture texture = engine::PictureStore::AddTexture("URLAssets/" + fileName, std::move(*image));
    textures_.emplace(fileName, texture);
    return texture;
}

}  // namespace orvo
