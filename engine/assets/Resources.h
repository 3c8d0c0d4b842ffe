#pragma once
// Built-in resources loaded synchronously by path ("Datas/Drama Object Data").
//
// The content folder holds a manifest, resources.json, that maps each resource path to a JSON file
// relative to the folder: {"Datas/Drama Object Data": "story/dramas.json", ...}. Load<T>(path) reads
// that file and hands it to T::FromResource(json, ResourceFile), which builds the value or throws
// ContentError. A resource may refer to further files (a drama's episode graph); ResourceFile reads
// them relative to the content folder with the same error reporting.
#include "engine/assets/ContentError.h"
#include "engine/storage/Json.h"

#include <filesystem>
#include <string>

namespace engine {

class ResourceFile {
public:
    ResourceFile(std::filesystem::path root, std::string relative);

    // The file's path relative to the content folder, as error messages name it.
    const std::string& Name() const { return relative_; }
    // Parses a JSON file relative to the content folder; ContentError when it is missing or malformed.
    json::Json ReadJson(const std::string& relative) const;
    // Throws ContentError for this file.
    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(relative_, what); }

private:
    std::filesystem::path root_;
    std::string relative_;
};

class Resources {
public:
    // The content folder; set once at start-up (tests point it at fixtures).
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The manifest entry of a resource path; ContentError when the manifest lacks it.
    static std::string FileOf(const std::string& resourcePath);

    template <class T>
    static T Load(const std::string& resourcePath) {
        ResourceFile file(Root(), FileOf(resourcePath));
        return T::FromResource(file.ReadJson(file.Name()), file);
    }

    // Parses a JSON text as a resource would be parsed (fuzz targets and tests feed texts directly).
    static json::Json ParseText(const std::string& text, const std::string& name);
};

}  // namespace engine
