#pragma once
// What the player must be told that no panel of the game shows: a save that failed, a damaged saved record,
// a file that cannot be read. The game posts a notice under a key (a later post under the same key replaces
// it, so a save that keeps failing shows one line); the front-ends draw the current notices on their status
// line and print them where they have no screen. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NoticeLevel { Info, Warning, Error };

struct PlayerNotice {
    std::string key;   // who posted it, e.g. "save"; not shown
    std::string text;  // finished text in the player's language
    NoticeLevel level = NoticeLevel::Info;
};

namespace PlayerNotices {
// Shows `text` under `key`, replacing an earlier notice of that key.
void Post(std::string_view key, std::string text, NoticeLevel level = NoticeLevel::Warning);
// Takes the notice of `key` away (the fault is over); nothing when there is none.
void Clear(std::string_view key);
// The notices in the order they were first posted.
const std::vector<PlayerNotice>& Current();
// Changes whenever the list changes, so a screen redraws only then.
std::uint64_t Version();
// Back to no notices (a new run, tests).
void Reset();
}  // namespace PlayerNotices

}  // namespace engine
