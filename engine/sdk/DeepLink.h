#pragma once
// Deep links that open the application: the link it was launched with and the links that bring it back
// while it runs.
//
// The front-end sets the launch link before the game starts (for example from a --deep-link URL option)
// and calls Activate for a link that arrives while the game runs; listeners (the attribution SDK, the
// game's link handler) hear each activated link. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeepLink {
public:
    using Listener = std::function<void(const std::string& url)>;
    using ListenerId = std::uint64_t;

    static DeepLink& Instance();
    // No launch link, no listeners.
    void Reset();

    // The link the application was launched with; empty when there was none.
    const std::string& LaunchUrl() const { return launchUrl_; }
    void SetLaunchUrl(std::string_view url) { launchUrl_ = url; }

    // A link opened the application again while it runs: it becomes the current link (LaunchUrl reads
    // it from now on) and every listener hears it, in the order they were added.
    void Activate(std::string_view url);
    ListenerId AddActivatedListener(Listener listener);
    void RemoveActivatedListener(ListenerId id);

private:
    DeepLink() = default;

    struct Entry {
        ListenerId id;
        Listener call;
    };
    std::string launchUrl_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
