/*
 * Loads JSON content by going from a resource path to a file name to parsed text. FileOf looks the
 * path up in resources.json, and ResourceFile::ReadJson checks a relative name, reads it under the
 * root and passes the text to ParseText. They share one root folder, so SetRoot has to run before
 * the first load that needs another folder. Faults found along the way are thrown as ContentError.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = "content";
    return root;
}

// Content files are small; a cap keeps a wrong path (a device, a huge file) from exhausting memory.
constexpr std::uintmax_t kMaxContentFileBytes = 64u * 1024u * 1024u;

std::string ReadFile(const std::filesystem::path& path, const std::string& name) {
    std::error_code ec;
    // With an error code passed, a failed query returns false instead of throwing, so it also ends
    // as a ContentError.
    if (!std::filesystem::is_regular_file(path, ec)) throw ContentError(name, "file not found");
    if (std::filesystem::file_size(path, ec) > kMaxContentFileBytes) throw ContentError(name, "file too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(name, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ResourceFile::ResourceFile(std::filesystem::path root, std::string relative)
    : root_(std::move(root)), relative_(std::move(relative)) {}

json::Json ResourceFile::ReadJson(const std::string& relative) const {
    // Content refers to files inside the content folder only.
    std::filesystem::path rel(relative);
    if (rel.empty() || rel.is_absolute()) throw ContentError(relative_, "bad file reference '" + relative + "'");
    // Compares whole path parts: "story/../a.json" is refused although it would stay inside, while
    // "a..b.json" passes.
    for (const auto& part : rel) {
        if (part == "..") throw ContentError(relative_, "file reference leaves the content folder: '" + relative + "'");
    }
    return Resources::ParseText(ReadFile(root_ / rel, relative), relative);
}

void Resources::SetRoot(const std::filesystem::path& root) { RootPath() = root; }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::string Resources::FileOf(const std::string& resourcePath) {
    // The manifest is read again on each call, so a changed root takes effect at the next lookup.
    ResourceFile manifest(Root(), "resources.json");
    json::Json m = manifest.ReadJson("resources.json");
    if (!m.is_object()) manifest.Fail("expected an object mapping resource paths to files");
    auto it = m.find(resourcePath);
    if (it == m.end()) manifest.Fail("no entry for resource '" + resourcePath + "'");
    if (!it->is_string()) manifest.Fail("entry '" + resourcePath + "' is not a file name");
    return it->get<std::string>();
}

json::Json Resources::ParseText(const std::string& text, const std::string& name) {
    // The false argument makes a syntax error return a discarded value instead of throwing.
    json::Json j = json::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // Report where it broke: re-parse with exceptions for the position text.
        try {
            json::Json again = json::Json::parse(text);
            (void)again;
        } catch (const json::Json::exception& e) {
            throw ContentError(name, std::string("does not parse: ") + e.what());
        }
        throw ContentError(name, "does not parse");
    }
    return j;
}

}  // namespace engine
