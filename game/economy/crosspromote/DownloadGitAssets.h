#pragma once
// DownloadGitAssets: the cross-promotion download. Fetches the static and the trends catalogue from a
// base address, keeps them and the pictures they name in the cache folder "<data>/URLAssets", fetches a
// picture only when the cache lacks it or the catalogue gives it a version the cached catalogue did not
// have, and offers the cached pictures as textures.
//
// One downloader lives for the run (Load makes it and keeps it across scene loads). Before its first
// frame it reads the cached static catalogue, then starts both catalogue downloads; each successful one
// queues its pictures on the one queue and starts a picture chain (at most kMaxChains work the queue at
// once). Everything runs on the main thread: requests go through engine::HttpClient and resume here.
//
// Downloaded data is untrusted. A catalogue that fails to arrive, is too big, truncated or not a
// catalogue leaves the one in use and the cached file as they were; a picture that fails or does not
// decode is not written; a file name that is not a plain name (a path, "..", a catalogue's own name) is
// never requested, written nor read. Each case is logged with its reason. Cache writes are atomic.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "game/economy/crosspromote/ZorrenURLData.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvo {

class DownloadGitAssets : public engine::Cloneable<DownloadGitAssets, engine::Behaviour> {
public:
    static constexpr int kMaxChains = 2;
    static constexpr std::size_t kMaxCatalogueBytes = 1u << 20;
    static constexpr std::size_t kMaxPictureBytes = 8u << 20;

    // The registered downloader; made (a kept scene object "DownloadGitAssets") when there is none.
    static DownloadGitAssets& Load();
    // The registered downloader, or nullptr (never makes one).
    static DownloadGitAssets* Find();
    // The base address downloaders take when they are made (the start-up sets it from the settings).
    static std::string& DefaultBaseURL();
    static void Reset();

    // ---- fields -----------------------------------------------------------------------------------
    bool isLoadingEnd = false;
    std::string jsonStaticFileName = "Zorrenvale_Static.json";
    std::string jsonTrendsFileName = "Zorrenvale_Trends.json";
    std::string baseURL;
    std::filesystem::path urlPath;

    // ---- what the game reads ----------------------------------------------------------------------
    const ZorrenURLStaticData* GetLocalStaticData() const { return _localStaticData ? &*_localStaticData : nullptr; }
    const ZorrenURLTrendsData* GetLocalTrendsData() const { return _localTrendsData ? &*_localTrendsData : nullptr; }
    // The cached picture as a texture (decoded once per file and kept), or none when the cache lacks it
    // or it does not decode.
    engine::Texture GetTexture(const std::string& fileName);
    // `handler` runs when a chain finds the picture queue empty; at once when that has happened.
    void Callback(std::function<void()> handler);
    // The address a catalogue's link names: an absolute address as it is, a relative one (no scheme)
    // under the base address, as a reference in a document resolves against the document's address.
    // Empty for an empty link or a relative one with a ".." step.
    std::string ResolveAddress(const std::string& link) const;
    // Sends an impression GET to `address` (nothing for an empty one, or without network); the answer
    // and any failure are ignored.
    static void RequestShowUrl(const std::string& address);
    // A plain file name that is neither catalogue's: the only names the cache uses.
    bool IsUsableFileName(std::string_view fileName) const;

    // Pictures still to fetch, first in first out.
    const std::deque<std::string>& UrlQueue() const { return urlQueue; }
    int ActiveChains() const { return activeChains_; }

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    enum class Kind { Static, Trends };

    void StartCatalogueDownload(Kind kind);
    void OnCatalogue(Kind kind, const engine::HttpResponse& response);
    void ReadCachedCatalogue(Kind kind);
    void QueueStatic(const std::optional<ZorrenURLStaticData>& old, const ZorrenItemStaticData& item);
    void QueueTrends(const std::optional<ZorrenURLTrendsData>& old, const ZorrenItemTrendsData& item);
    void Enqueue(const std::string& fileName);
    bool IsCached(const std::string& fileName) const;
    void StartChain();
    void ChainStep();
    void OnPicture(const std::string& fileName, const engine::HttpResponse& response);
    void QueueDrained();
    std::filesystem::path CachePath(const std::string& fileName) const { return urlPath / fileName; }

    std::optional<ZorrenURLStaticData> _localStaticData;
    std::optional<ZorrenURLTrendsData> _localTrendsData;
    std::deque<std::string> urlQueue;
    std::vector<std::function<void()>> _callback;
    std::unordered_map<std::string, engine::Texture> textures_;  // decoded pictures by file name
    int activeChains_ = 0;
};

}  // namespace orvo
