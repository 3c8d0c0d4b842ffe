#pragma once
// The attribution SDK, simulated locally: start-up, ad-revenue reports and deep-link resolution.
//
// From the game's side it behaves like the hosted service: after Initialize it resolves the link the
// application was launched with (DeepLink) and every link that brings it back, and hands each resolved
// link to the registered link handler in a later frame, on the main thread. Real resolution needs the
// service; here a link resolves to its own URL and query parameters. Tests resolve links directly with
// ResolveLink. Every call is recorded (SdkCallLog).
//
// Main thread only. Resolutions are posted to the current Runtime's main-thread queue (run at once when
// no Runtime exists); a Reset drops those still waiting.
#include "engine/sdk/DeepLink.h"
#include "engine/sdk/SdkCallLog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The account of the game at the attribution service (per build settings).
struct AttributionConfig {
    std::string apiKey;
    std::string secret;
};

// A resolved link.
struct LinkParams {
    std::string deeplink;  // the link as it arrived
    bool isDeferred = false;
    // The query parameters in link order, undecoded; a parameter without '=' has an empty value.
    std::vector<std::pair<std::string, std::string>> urlParameters;
};

// The revenue of one ad impression.
struct AdRevenueReport {
    std::string platform;  // the mediation platform ("IronSource")
    std::string currency;  // ISO code ("USD")
    double amount = 0;
    std::string adUnit;
    std::string network;
    std::string placement;
};

class Attribution {
public:
    using LinkHandler = std::function<void(const LinkParams& params)>;

    static Attribution& Instance();
    // A fresh SDK: not initialised, no handler, no records, no sink; waiting resolutions dropped.
    void Reset();

    // ---- Start -----------------------------------------------------------------------------------
    // The receiver of resolved links (one; a later one replaces it). "setLinkHandler" {}.
    void SetLinkHandler(LinkHandler handler);
    // "init" {"apiKey"}. Resolves the launch link, if any, in a later frame, and from now on every
    // activated link. A second call is recorded and changes nothing else.
    void Initialize(const AttributionConfig& config);
    bool IsInitialized() const { return initialized_; }

    // ---- Revenue ---------------------------------------------------------------------------------
    // "adRevenue" {"platform","currency","amount","adUnit","network","placement"}
    void ReportAdRevenue(const AdRevenueReport& report);

    // ---- Links -----------------------------------------------------------------------------------
    // Resolves `url` now: "resolveLink" {"url","isDeferred"}, then the handler gets it (when one is set).
    void ResolveLink(std::string_view url, bool isDeferred = false);
    // The parameters of a link: its URL and its query (between '?' and '#'), split at '&' and '='.
    static LinkParams ParseLink(std::string_view url, bool isDeferred = false);

    // ---- Record ----------------------------------------------------------------------------------
    const SdkCallLog& Calls() const { return log_; }
    SdkCallLog& Calls() { return log_; }

private:
    Attribution() = default;
    void ResolveLater(std::string url);

    SdkCallLog log_{"attribution"};
    LinkHandler handler_;
    bool initialized_ = false;
    DeepLink::ListenerId linkListener_ = 0;
    std::uint64_t generation_ = 0;  // a Reset drops resolutions still waiting for the main thread
};

}  // namespace engine
