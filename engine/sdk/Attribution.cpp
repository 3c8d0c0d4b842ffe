/*
 * Simulates link attribution by turning a launch or activated URL into LinkParams for the one
 * registered handler. Initialize subscribes to DeepLink, whose links pass through ResolveLater to
 * the main-thread queue and from there to ResolveLink, which records, parses and calls the
 * handler. The handler is looked up only at that last step, so one set after Initialize still
 * receives the links waiting in the queue.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Runtime.h"

namespace engine {

Attribution& Attribution::Instance() {
    static Attribution sdk;
    return sdk;
}

void Attribution::Reset() {
    // DeepLink numbers its listeners from 1, so 0 can mean not subscribed. Without this removal
    // the next Initialize would add a second listener and each activated link would resolve twice.
    if (linkListener_ != 0) DeepLink::Instance().RemoveActivatedListener(linkListener_);
    linkListener_ = 0;
    handler_ = nullptr;
    initialized_ = false;
    log_.Clear();
    log_.CloseSink();
    ++generation_;
}

void Attribution::SetLinkHandler(LinkHandler handler) {
    handler_ = std::move(handler);
    log_.Record("setLinkHandler");
}

void Attribution::Initialize(const AttributionConfig& config) {
    log_.Record("init", {{"apiKey", config.apiKey}});
    if (initialized_) return;
    initialized_ = true;
    linkListener_ = DeepLink::Instance().AddActivatedListener([this](const std::string& url) { ResolveLater(url); });
    if (const std::string& launch = DeepLink::Instance().LaunchUrl(); !launch.empty()) ResolveLater(launch);
}

void Attribution::ResolveLater(std::string url) {
    // The generation is copied now and compared when the job runs: if a Reset raised generation_
    // from 3 to 4 in between, the link is dropped.
    auto resolve = [this, generation = generation_, url = std::move(url)] {
        if (generation == generation_) ResolveLink(url);
    };
    if (Runtime::Exists()) {
        Runtime::Current().mainThread().Post(std::move(resolve));
    } else {
        resolve();
    }
}

void Attribution::ReportAdRevenue(const AdRevenueReport& report) {
    log_.Record("adRevenue", {{"platform", report.platform},
                              {"currency", report.currency},
                              {"amount", report.amount},
                              {"adUnit", report.adUnit},
                              {"network", report.network},
                              {"placement", report.placement}});
}

void Attribution::ResolveLink(std::string_view url, bool isDeferred) {
    log_.Record("resolveLink", {{"url", url}, {"isDeferred", isDeferred}});
    if (handler_) handler_(ParseLink(url, isDeferred));
}

LinkParams Attribution::ParseLink(std::string_view url, bool isDeferred) {
    LinkParams params;
    params.deeplink = url;
    params.isDeferred = isDeferred;
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) return params;
    std::string_view query = url.substr(question + 1);
    // Without a '#', find gives npos and substr keeps the whole rest.
    query = query.substr(0, query.find('#'));
    // The query "a=1&&b=x=y&c" yields a with "1", b with "x=y" (only the first '=' splits) and c
    // with an empty value; the empty piece inside "&&" is skipped.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            params.urlParameters.emplace_back(std::string(pair.substr(0, eq)),
                                              eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return params;
}

}  // namespace engine
