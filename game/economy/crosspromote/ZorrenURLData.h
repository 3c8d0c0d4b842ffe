#pragma once
// The two cross-promotion catalogues, as downloaded: the static one (one entry per series, for the
// more-series list) and the trends one (one animated banner per entry, for the end-of-episode screen).
// The files are these records as JSON, members in field order; ToJson writes them back indented.
//
// A downloaded text is untrusted: ParseStaticCatalogue / ParseTrendsCatalogue refuse a text that is not
// JSON, not an object, has a member of the wrong type or more than kMaxEntries entries, and say why.
// Entries are kept as given; whether a file name may be used is decided where it is used
// (DownloadGitAssets::IsUsableFileName).
#include "engine/storage/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

struct ZorrenFileData {
    std::string fileName;  // a plain file name: under the base address and in the cache folder
    std::string version;   // revision tag of that file

    template <class V>
    void Visit(V& v) {
        v("fileName", fileName);
        v("version", version);
    }
};

struct ZorrenItemStaticData {
    std::string epName;      // the series key
    ZorrenFileData imageFile;  // list picture
    ZorrenFileData bjFile;     // background picture
    std::string url;         // store link of the download button
    std::string getUrl;      // impression address

    const std::string& URL() const { return url; }
    const std::string& GetURL() const { return getUrl; }

    template <class V>
    void Visit(V& v) {
        v("epName", epName);
        v("imageFile", imageFile);
        v("bjFile", bjFile);
        v("url", url);
        v("getUrl", getUrl);
    }
};

struct ZorrenURLStaticData {
    std::vector<ZorrenItemStaticData> datas;

    std::string ToJson() const { return engine::json::ToJson(*this).dump(4); }

    template <class V>
    void Visit(V& v) {
        v("datas", datas);
    }
};

struct ZorrenItemTrendsData {
    std::string epName;        // the title under the banner
    ZorrenFileData imageFile;  // a sprite sheet
    int horizontal = 0;        // columns of the sheet
    int vertical = 0;          // rows of the sheet
    std::string url;
    std::string getUrl;

    const std::string& URL() const { return url; }
    const std::string& GetURL() const { return getUrl; }

    template <class V>
    void Visit(V& v) {
        v("epName", epName);
        v("imageFile", imageFile);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("url", url);
        v("getUrl", getUrl);
    }
};

struct ZorrenURLTrendsData {
    std::vector<ZorrenItemTrendsData> datas;

    std::string ToJson() const { return engine::json::ToJson(*this).dump(4); }

    template <class V>
    void Visit(V& v) {
        v("datas", datas);
    }
};

// A catalogue lists a handful of series; a longer list is not one.
inline constexpr std::size_t kMaxCatalogueEntries = 100;

std::optional<ZorrenURLStaticData> ParseStaticCatalogue(std::string_view text, std::string* error = nullptr);
std::optional<ZorrenURLTrendsData> ParseTrendsCatalogue(std::string_view text, std::string* error = nullptr);

}  // namespace orvo
