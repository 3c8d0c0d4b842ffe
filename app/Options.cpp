#include "app/Options.h"

#include "engine/sdk/ProductAnalytics.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <string>
#include <filesystem>
#include <vector>

#ifndef ORVO_DEFAULT_CONTENT
#define ORVO_DEFAULT_CONTENT "content"
#endif

namespace orvo::app {
namespace {

constexpr engine::SystemLanguage kLastLanguage = engine::SystemLanguage::Vietnamese;

std::string LanguageCheck(const std::string& text) {
    return engine::ParseLanguage(text) ? std::string() : LanguageChoicesMessage(text);
}

std::string FillCheck(const std::string& text) {
    try {
        std::size_t used = 0;
        const double rate = std::stod(text, &used);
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

std::string LanguageChoicesMessage(std::string_view text) {
    std::string message = "'" + std::string(text) + "' is not a language; use one of:";
    for (int i = 0; i <= static_cast<int>(kLastLanguage); ++i) {
        message += i == 0 ? " " : ", ";
        message += engine::LanguageName(static_cast<engine::SystemLanguage>(i));
    }
    message += " (case ignored), or a locale such as fr_FR.UTF-8";
    return message;
}

void AddCommonOptions(CLI::App& cli, Options& options) {
    cli.add_option("--data-dir", options.dataDir,
                   "Where saved games, the log (orvo.log), analytics events (analytics.jsonl), ad calls and "
                   "events (ads.jsonl) and revenue reports (revenue.jsonl) are kept "
                   "(default: $XDG_DATA_HOME/orvo or ~/.local/share/orvo)");
    cli.add_option("--content", options.contentDir, "The game data folder (default: the bundled content)");
    cli.add_option("--seed", options.seed, "Seed of the random source (default: from the clock)");
    cli.add_option_function<std::string>(
           "--language", [&options](const std::string& text) { options.language = engine::ParseLanguage(text); },
           "The device's system language, instead of the environment's (English, French, fr_FR, ...)")
        ->check(CLI::Validator(LanguageCheck, "NAME"));
    cli.add_option_function<std::vector<std::string>>(
           "--remote",
           [&options](const std::vector<std::string>& texts) {
               for (const std::string& text : texts) {
                   auto assignment = engine::ProductAnalytics::ParseRemoteAssignment(text);
                   if (assignment) options.remote[assignment->first] = assignment->second;
               }
           },
           "A remote-configuration value KEY=VALUE, delivered by the simulated analytics service shortly "
           "after start while the device is online (repeatable; a later KEY wins)")
        ->check(CLI::Validator(RemoteCheck, "KEY=VALUE"))
        ->allow_extra_args(false);
    cli.add_flag("--offline", options.offline, "The device reports no network connection");
    cli.add_option("--fill", options.fillRate,
                   "The share of ad loads the simulated ad networks fill, from 0 to 1 (default 1); which loads "
                   "fill is decided by a random source seeded by --seed")
        ->check(CLI::Validator(FillCheck, "RATE"));
    cli.add_flag_callback("--no-fill", [&options] { options.fillRate = 0.0; }, "The same as --fill 0: no ad fills");
}

void ResolveDefaults(Options& options) {
    if (options.dataDir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            options.dataDir = (std::filesystem::path(xdg) / "orvo").string();
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            options.dataDir = (std::filesystem::path(home) / ".local/share/orvo").string();
        } else {
            options.dataDir = "orvo-data";
        }
    }
    if (options.contentDir.empty()) options.contentDir = ORVO_DEFAULT_CONTENT;
}

}  // namespace orvo::app
