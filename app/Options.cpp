/*
 * Describes the command-line options the front-ends share and fills in what the player left out.
 * AddCommonOptions ties each option to a field of an Options object and gives those that take a
 * value a check, which returns an empty text to accept it or the message to show when refusing it.
 * The checks see the raw text before it is stored, so the code that stores it can count on its
 * form. ResolveDefaults belongs after the parse, since it fills only the folders that are still
 * empty.
 */
#include "app/Options.h"

#include "engine/sdk/ProductAnalytics.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#ifndef ORVO_DEFAULT_CONTENT
// The build can define another folder; this fallback is a relative path, so it is looked up from
// the working directory.
#define ORVO_DEFAULT_CONTENT "content"
#endif

namespace orvo::app {
namespace {

// LanguageChoicesMessage counts from 0 up to this value, so the enum has to run without gaps and
// this must remain its last language. One added after it would be missing from the message.
constexpr engine::SystemLanguage kLastLanguage = engine::SystemLanguage::Vietnamese;

std::string LanguageCheck(const std::string& text) {
    return engine::ParseLanguage(text) ? std::string() : LanguageChoicesMessage(text);
}

// An empty folder name would silently mean the default folder; the player meant some folder.
std::string NonEmptyCheck(const std::string& text) {
    if (!text.empty()) return {};
    return "the folder name is empty; give a folder, or leave the option out for the default";
}

// Accepts digits and nothing else. "12x" stops before the end, "-1" and "+5" do not start with a
// digit, and 18446744073709551616 is one past the largest 64-bit value, so all four are refused.
std::string SeedCheck(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (!text.empty() && error == std::errc() && stop == end) return {};
    return "'" + text + "' is not a whole number from 0 to 18446744073709551615";
}

std::string FillCheck(const std::string& text) {
    try {
        std::size_t used = 0;
        const double rate = std::stod(text, &used);
        // The whole text must have been used, so "0.5x", where stod stops after 3 of 4 characters,
        // is refused. Both ends of the range are allowed, and "nan" fails because its comparisons
        // are false.
        if (used == text.size() && rate >= 0.0 && rate <= 1.0) return {};
    } catch (const std::exception&) {
    }
    return "'" + text + "' is not a fill rate: give a number from 0 (no ad fills) to 1 (every ad fills)";
}

std::string RemoteCheck(const std::string& text) {
    if (engine::ProductAnalytics::ParseRemoteAssignment(text)) return {};
    return "'" + text + "' is not KEY=VALUE (a non-empty key, '=', then the value, which may be empty)";
}

}  // namespace

// Shared with other callers through the header, so that a refused language reads the same wherever
// it is given. The names come from the enum itself, not from a second list kept here.
std::string LanguageChoicesMessage(std::string_view text) {
    std::string message = "'" + std::string(text) + "' is not a language; use one of:";
    for (int i = 0; i <= static_cast<int>(kLastLanguage); ++i) {
        message += i == 0 ? " " : ", ";
        message += engine::LanguageName(static_cast<engine::SystemLanguage>(i));
    }
    message += " (case ignored), or a locale such as fr_FR.UTF-8";
    return message;
}

// The options write straight into `options`, partly through callbacks that hold a reference to it,
// so it must outlive the parse. A field whose option is not given keeps the value it had. The
// empty description given to each validator keeps extra text out of the help next to the type
// name.
void AddCommonOptions(CLI::App& cli, Options& options) {
    cli.add_option("--data-dir", options.dataDir,
                   "Where saved games, the log (orvo.log), analytics events (analytics.jsonl), ad calls and events "
                   "(ads.jsonl) and revenue reports (revenue.jsonl) are kept "
                   "(default: $XDG_DATA_HOME/orvo, else ~/.local/share/orvo)")
        ->check(CLI::Validator(NonEmptyCheck, ""))
        ->type_name("DIR");
    cli.add_option("--content", options.contentDir, "The game data folder (default: the bundled content)")
        ->check(CLI::Validator(NonEmptyCheck, ""))
        ->type_name("DIR");
    cli.add_option("--seed", options.seed,
                   "Seed of the random source, a whole number from 0 to 18446744073709551615 (default: 0, "
                   "which picks one from the clock)")
        ->check(CLI::Validator(SeedCheck, ""))
        ->type_name("N");
    // The check has already passed when this callback runs, so the parse finds a language. Without
    // the option the field stays empty, which stands for the environment's language.
    cli.add_option_function<std::string>(
           "--language", [&options](const std::string& text) { options.language = engine::ParseLanguage(text); },
           "The device's system language: English, French, German, Indonesian, Italian, Portuguese, Russian, "
           "Spanish, Thai, Vietnamese or a locale such as fr_FR.UTF-8 (default: the environment's, from "
           "LANGUAGE, LC_ALL, LC_MESSAGES or LANG)")
        ->check(CLI::Validator(LanguageCheck, ""))
        ->type_name("NAME");
    cli.add_option_function<std::vector<std::string>>(
           "--remote",
           [&options](const std::vector<std::string>& texts) {
               // Values are stored in the order given and a repeated key is overwritten: "--remote
               // a=1 --remote a=2" leaves a at 2. Switching off extra arguments makes each
               // --remote take just one value, so it does not swallow the words that follow it.
               for (const std::string& text : texts) {
                   auto assignment = engine::ProductAnalytics::ParseRemoteAssignment(text);
                   if (assignment) options.remote[assignment->first] = assignment->second;
               }
           },
           "A remote-configuration value KEY=VALUE, delivered by the simulated analytics service shortly "
           "after start while the device is online (repeatable; a later KEY wins) (default: none)")
        ->check(CLI::Validator(RemoteCheck, ""))
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    cli.add_flag("--offline", options.offline,
                 "The device reports no network connection: the game's no-network screen covers it "
                 "(default: online)");
    cli.add_option("--fill", options.fillRate,
                   "The share of ad loads the simulated ad networks fill, from 0 to 1; which loads fill is "
                   "decided by a random source seeded by --seed (default: 1)")
        ->check(CLI::Validator(FillCheck, ""))
        ->type_name("RATE");
    cli.add_option("--cross-promote-url", options.crossPromoteUrl,
                   "The base address the cross-promotion catalogues and pictures are downloaded from, an "
                   "http://, https:// or file:// address (default: the content's own sample catalogues)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                for (const char* scheme : {"http://", "https://", "file://"}) {
                    if (text.rfind(scheme, 0) == 0 && text.size() > std::string_view(scheme).size()) return "";
                }
                return "--cross-promote-url must be an http://, https:// or file:// address, not '" + text + "'";
            },
            ""))
        ->type_name("URL");
    // Writes the same field as --fill, so nothing else has to know of this flag.
    cli.add_flag_callback("--no-fill", [&options] { options.fillRate = 0.0; }, "The same as --fill 0: no ad fills (default: off)");
}

void ResolveDefaults(Options& options) {
    if (options.dataDir.empty()) {
        // A variable that is set but empty counts as not set. With XDG_DATA_HOME=/data the folder
        // becomes /data/orvo; without it, HOME=/home/me gives /home/me/.local/share/orvo.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            options.dataDir = (std::filesystem::path(xdg) / "orvo").string();
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            options.dataDir = (std::filesystem::path(home) / ".local/share/orvo").string();
        } else {
            // With neither variable to go by, the data goes to a folder under the working
            // directory.
            options.dataDir = "orvo-data";
        }
    }
    // A folder given on the command line is kept, and a second call changes nothing because both
    // fields are filled by then.
    if (options.contentDir.empty()) options.contentDir = ORVO_DEFAULT_CONTENT;
}

}  // namespace orvo::app
