#pragma once
// The one user id of this installation, sent to the analytics, attribution and revenue services and to
// the ad wrappers.
//
// It lives in the preference store under "User ID" as a random GUID: 32 lowercase hexadecimal digits
// grouped 8-4-4-4-12 by hyphens. It is made on first use and only read afterwards, across restarts.
#include <string>

namespace orvo {

class GuidTool {
public:
    // The preference key of the id.
    static constexpr const char* kUserIdKey = "User ID";

    // The stored id; when the key is missing or empty, a new one is made, stored and returned.
    static std::string GetGuid();

    // A new random id in the stored form.
    static std::string NewGuid();
};

}  // namespace orvo
