#pragma once
// The web addresses of a build, built-in resource "Settings/Links" (content/links.json): the maker's
// terms-of-use and privacy-policy pages, and the base address the cross-promotion catalogues are
// downloaded from. The base address may be a folder of the content ("crosspromote/"), which reads as a
// file: address and reaches no network; `orvo --cross-promote-url URL` replaces it for a run.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <string>
#include <string_view>

namespace orvo {

struct LinkSettings {
    std::string termsOfUseURL;
    std::string privacyPolicyURL;
    std::string crossPromoteBaseURL;  // ends in "/"

    template <class V>
    void Visit(V& v) {
        v("termsOfUseURL", termsOfUseURL);
        v("privacyPolicyURL", privacyPolicyURL);
        v("crossPromoteBaseURL", crossPromoteBaseURL);
    }

    static constexpr const char* kResourcePath = "Settings/Links";

    // ContentError for a text that is not an object or a member of the wrong type. A base address
    // without a scheme is a folder of the content; the result ends in "/".
    static LinkSettings FromResource(const engine::json::Json& json, const engine::ResourceFile& file);
    static LinkSettings Load();

    // The settings of this run (empty until the start-up sets them).
    static LinkSettings& Current();
    static void Reset() { Current() = LinkSettings{}; }
};

// `base` with a "/" at its end (unchanged when empty or already there).
std::string WithTrailingSlash(std::string base);
// True for an http: or https: address: the only links the game opens from downloaded data.
bool IsWebLink(std::string_view url);

}  // namespace orvo
