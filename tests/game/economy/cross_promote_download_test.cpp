/*
 * Runs DownloadGitAssets against a loopback web server and a scratch data folder, then judges it
 * by the requests made, the files left in the cache and the lines logged. Each call of Run stands
 * for one launch of the game. The folder survives from one call to the next inside a test, so a
 * later launch shows what an earlier one left behind. The downloader, the picture store and the
 * data folder are process-wide state, which the fixture resets after each test. The last test
 * needs none of this and checks the cutting of sprite sheets alone.
 */
#include "game/economy/crosspromote/DownloadGitAssets.h"
#include "game/economy/crosspromote/SpriteTools.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/files/DataFolder.h"
#include "engine/images/Picture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace orvo {
namespace {

using testing::LoopbackServer;
using testing::PngBytes;

// Both versions belong to the moonlit entry. Velkane stays at version 1 whatever is passed, so a
// test that raises a version can also prove that the untouched entry is left alone.
std::string StaticCatalogue(const std::string& imageVersion = "1", const std::string& bjVersion = "1") {
    return R"({"datas":[)"
           R"({"epName":"velkane","imageFile":{"fileName":"vel_list.png","version":"1"},)"
           R"("bjFile":{"fileName":"vel_bg.png","version":"1"},"url":"https://example.org/velkane","getUrl":""},)"
           R"({"epName":"moonlit","imageFile":{"fileName":"moon_list.png","version":")" +
           imageVersion + R"("},"bjFile":{"fileName":"moon_bg.png","version":")" + bjVersion +
           R"("},"url":"https://example.org/moonlit","getUrl":"https://example.org/seen"}]})";
}

// Only the Moonlit sheet has a variable version. Its grid of 3 by 2 fits the 30 by 20 picture from
// ServeAll, giving cells of 10 by 10.
std::string TrendsCatalogue(const std::string& sheetVersion = "1") {
    return R"({"datas":[)"
           R"({"epName":"Moonlit","imageFile":{"fileName":"moon_sheet.png","version":")" + sheetVersion +
           R"("},"horizontal":3,"vertical":2,"url":"https://example.org/moonlit","getUrl":""},)"
           R"({"epName":"Tide","imageFile":{"fileName":"tide_sheet.png","version":"1"},"horizontal":1,"vertical":1,)"
           R"("url":"https://example.org/tide","getUrl":""}]})";
}

class CrossPromoteDownload : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's cache.
        data_ = std::filesystem::temp_directory_path() /
                ("orvo-promo-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before TearDown may have left a folder of this name, and its cached
        // pictures would suppress downloads that the tests expect.
        std::filesystem::remove_all(data_);
        engine::DataFolder::SetPersistentDataPath(data_);
        ServeAll();
        // This capture spans the whole test, so it gathers the lines of several runs. A test that
        // must tie a message to one run makes its own capture.
        log_ = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        // These statics outlive the fixture. Without the resets the next test in the process would
        // start with this test's downloader, textures and data path.
        DownloadGitAssets::Reset();
        engine::PictureStore::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(data_);
    }

    // The healthy state of the server. It is also called in the middle of a test to put good
    // answers back over broken ones.
    void ServeAll() {
        server_.Serve("Zorrenvale_Static.json", StaticCatalogue());
        server_.Serve("Zorrenvale_Trends.json", TrendsCatalogue());
        for (const char* name : {"vel_list.png", "vel_bg.png", "moon_list.png", "moon_bg.png", "tide_sheet.png"}) {
            server_.Serve(name, PngBytes(4, 4));
        }
        server_.Serve("moon_sheet.png", PngBytes(30, 20));
    }

    // One run of the game: a downloader made, frames until every download has ended. `inspect` runs
    // before the run's objects go.
    std::vector<std::string> Run(const std::function<void(DownloadGitAssets&, engine::Runtime&)>& inspect = {},
                                 std::string base = "") {
        // Earlier launches of the same test have filled the request list, and the value returned
        // must cover this launch alone.
        server_.ClearRequests();
        engine::Runtime runtime;
        // The address is set before Load, so that the downloader made there works against it. An
        // empty argument selects the loopback server.
        DownloadGitAssets::DefaultBaseURL() = base.empty() ? server_.Base() : base;
        DownloadGitAssets& downloader = DownloadGitAssets::Load();
        // One frame goes by before the wait, because both counts tested below could still be zero
        // if nothing had started yet.
        runtime.Tick(0.02f);
        // Both conditions are needed: a chain between two pictures may have nothing in flight
        // while it still has work left. A timeout fails the test but does not stop it, so
        // `inspect` still runs.
        EXPECT_TRUE(testing::WaitFor(runtime, [&] {
            return engine::HttpClient::Main().InFlight() == 0 && downloader.ActiveChains() == 0;
        }));
        if (inspect) inspect(downloader, runtime);
        return server_.Requests();
    }

    std::filesystem::path Cache(const std::string& name) const { return data_ / "URLAssets" / name; }
    // Reads at most 1 MiB. A file that cannot be read gives "<missing>", so a failed comparison
    // shows the absence instead of an empty string.
    std::string CachedText(const std::string& name) const {
        return engine::ReadFile(Cache(name), 1u << 20).value_or("<missing>");
    }

    static std::string Text(const engine::LogCapture& capture) {
        std::string text;
        for (const engine::LogLine& line : capture.Lines()) text += line.text + "\n";
        return text;
    }

    std::filesystem::path data_;
    LoopbackServer server_;
    std::unique_ptr<engine::LogCapture> log_;
};

TEST_F(CrossPromoteDownload, FirstRunFetchesEveryPictureInCatalogueOrderAndCachesBothCatalogues) {
    bool drained = false;
    std::vector<std::string> asked;  // in the order the downloader asked (two chains race on the wire)
    const auto requests = Run([&](DownloadGitAssets& downloader, engine::Runtime&) {
        for (const std::string& url : engine::HttpClient::Main().RequestedUrls()) {
            // The base address ends in a slash, and cutting one character early keeps it. With a
            // base of 23 characters the cut is at 22, which leaves "/vel_list.png", the form the
            // server's own list uses.
            asked.push_back(url.substr(server_.Base().size() - 1));
        }
        EXPECT_TRUE(downloader.isLoadingEnd);
        downloader.Callback([&] { drained = true; });  // after the drain: runs at once
        ASSERT_NE(downloader.GetLocalStaticData(), nullptr);
        ASSERT_NE(downloader.GetLocalTrendsData(), nullptr);
        EXPECT_EQ(downloader.GetLocalStaticData()->datas.size(), 2u);
        EXPECT_EQ(downloader.GetLocalTrendsData()->datas[0].horizontal, 3);
        const engine::Texture sheet = downloader.GetTexture("moon_sheet.png");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(engine::PictureStore::Find(sheet)->width, 30);
        // A second lookup must return the same handle, so asking repeatedly for a picture does not
        // register it again.
        EXPECT_EQ(downloader.GetTexture("moon_sheet.png"), sheet);
        EXPECT_FALSE(downloader.GetTexture("never.png"));
    });
    EXPECT_TRUE(drained);
    // Two catalogues and six pictures, each requested once.
    ASSERT_EQ(requests.size(), 8u);
    // Static pictures: list then background per entry; the trends sheets after them or interleaved,
    // each catalogue's pictures in its own order.
    const auto position = [&](const std::string& path) {
        // A path that was never requested gives asked.size(), beyond every real index, so it fails
        // as the left side of the comparisons below.
        return std::find(asked.begin(), asked.end(), path) - asked.begin();
    };
    EXPECT_LT(position("/vel_list.png"), position("/vel_bg.png"));
    EXPECT_LT(position("/vel_bg.png"), position("/moon_list.png"));
    EXPECT_LT(position("/moon_list.png"), position("/moon_bg.png"));
    EXPECT_LT(position("/moon_sheet.png"), position("/tide_sheet.png"));
    // The cache holds the served text byte for byte, not a catalogue written out again from parsed
    // data.
    EXPECT_EQ(CachedText("Zorrenvale_Static.json"), StaticCatalogue());
    EXPECT_EQ(CachedText("Zorrenvale_Trends.json"), TrendsCatalogue());
    for (const char* name : {"vel_list.png", "vel_bg.png", "moon_list.png", "moon_bg.png", "moon_sheet.png", "tide_sheet.png"}) {
        EXPECT_TRUE(std::filesystem::exists(Cache(name))) << name;
    }
}

// After a good run, a change on the server fetches exactly the pictures it makes new.
TEST_F(CrossPromoteDownload, LaterRunsFetchOnlyMissingOrNewVersions) {
    Run();
    struct Case {
        const char* what;
        std::string staticText;
        std::string trendsText;
        const char* removeFromCache;
        std::vector<std::string> pictures;
    };
    // The cases build on each other, since each starts from the cache the one before it left. The
    // third case therefore keeps the background at version 2 and moves only the list picture from
    // 1 to 3. The versions do not act alike: a new background fetches both pictures of the entry,
    // while a new list picture fetches itself only.
    const Case cases[] = {
        {"unchanged", StaticCatalogue(), TrendsCatalogue(), nullptr, {}},
        {"new background version: the entry in full", StaticCatalogue("1", "2"), TrendsCatalogue(), nullptr,
         {"/moon_list.png", "/moon_bg.png"}},
        {"new list-picture version only", StaticCatalogue("3", "2"), TrendsCatalogue(), nullptr, {"/moon_list.png"}},
        {"new sheet version", StaticCatalogue("3", "2"), TrendsCatalogue("2"), nullptr, {"/moon_sheet.png"}},
        {"a picture lost from the cache", StaticCatalogue("3", "2"), TrendsCatalogue("2"), "vel_bg.png", {"/vel_bg.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.Serve("Zorrenvale_Static.json", c.staticText);
        server_.Serve("Zorrenvale_Trends.json", c.trendsText);
        // The version still matches here, so the download can only come from noticing that the
        // file itself is gone.
        if (c.removeFromCache != nullptr) std::filesystem::remove(Cache(c.removeFromCache));
        std::vector<std::string> pictures = Run();
        // The catalogues must be requested for a new version to be seen at all, so they are
        // dropped and even the unchanged case can expect an empty list.
        std::erase_if(pictures, [](const std::string& path) { return path.ends_with(".json"); });
        std::sort(pictures.begin(), pictures.end());  // two chains: the arrival order may vary
        std::vector<std::string> expected = c.pictures;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pictures, expected);
    }
}

TEST_F(CrossPromoteDownload, AtMostTwoPicturesAreFetchedAtOnce) {
    for (const char* name : {"vel_list.png", "vel_bg.png", "moon_list.png", "moon_bg.png", "tide_sheet.png", "moon_sheet.png"}) {
        server_.ServeRoute(name, LoopbackServer::Route{200, PngBytes(4, 4), 0, 150});
    }
    server_.ServeRoute("Zorrenvale_Static.json", LoopbackServer::Route{200, StaticCatalogue(), 0, 0});
    server_.ServeRoute("Zorrenvale_Trends.json", LoopbackServer::Route{200, TrendsCatalogue(), 0, 0});
    const auto requests = Run();
    EXPECT_EQ(requests.size(), 8u);
    // Equality is stricter than the test's name: a run that fetched strictly one at a time would
    // fail too, so this also proves that two downloads overlap.
    EXPECT_EQ(server_.MaxActive(), 2);
}

// What the server sends for the static catalogue; each leaves the cache and the catalogue in use as
// the good run left them, and logs why.
TEST_F(CrossPromoteDownload, AFailedOrHostileCatalogueKeepsTheCache) {
    Run();
    // Kept as the yardstick for every case, because none of the bad answers may change a byte of
    // it.
    const std::string cachedStatic = CachedText("Zorrenvale_Static.json");
    struct Case {
        const char* what;
        LoopbackServer::Route route;
        const char* logHas;
    };
    // Each row reaches a different check. The wrong member type is valid JSON and is refused as a
    // whole for one number where text belongs. The truncated answer announces 4000 bytes and
    // delivers 40. The huge one is 10 bytes over the limit and all spaces, so it would not parse
    // either; the expected message shows that the size is what stopped it.
    const Case cases[] = {
        {"not found", {404, "nope", 0, 0}, "HTTP status 404"},
        {"not JSON", {200, "<html>", 0, 0}, "not a catalogue"},
        {"wrong member type", {200, R"({"datas":[{"epName":5}]})", 0, 0}, "not a catalogue"},
        {"not an object", {200, "[1,2]", 0, 0}, "not a catalogue"},
        {"truncated", {200, StaticCatalogue().substr(0, 40), 4000, 0}, "ended after 40 bytes"},
        {"huge", {200, std::string(DownloadGitAssets::kMaxCatalogueBytes + 10, ' '), 0, 0}, "passes the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.ServeRoute("Zorrenvale_Static.json", c.route);
        // Three cases expect the same words, "not a catalogue". With the fixture's capture a later
        // case could pass on a line logged by an earlier one.
        engine::LogCapture capture;
        Run([&](DownloadGitAssets& downloader, engine::Runtime&) {
            ASSERT_NE(downloader.GetLocalStaticData(), nullptr);
            // Two entries means the catalogue from the good run is still in use, since none of the
            // bad answers holds two complete entries.
            EXPECT_EQ(downloader.GetLocalStaticData()->datas.size(), 2u);
        });
        EXPECT_EQ(CachedText("Zorrenvale_Static.json"), cachedStatic);
        EXPECT_NE(Text(capture).find(c.logHas), std::string::npos) << Text(capture);
    }
}

TEST_F(CrossPromoteDownload, HostilePictureNamesAreNeverRequestedNorWritten) {
    // The names cover a step up out of the cache, a catalogue's own file name, a subfolder and an
    // empty name; the trends catalogue adds "..". The second is a plain name, yet storing a
    // picture under it would overwrite a catalogue.
    server_.Serve("Zorrenvale_Static.json",
                  R"({"datas":[{"epName":"x","imageFile":{"fileName":"../escape.png","version":"1"},)"
                  R"("bjFile":{"fileName":"Zorrenvale_Trends.json","version":"1"},"url":"","getUrl":""},)"
                  R"({"epName":"y","imageFile":{"fileName":"a/b.png","version":"1"},)"
                  R"("bjFile":{"fileName":"","version":"1"},"url":"","getUrl":""}]})");
    server_.Serve("Zorrenvale_Trends.json",
                  R"({"datas":[{"epName":"z","imageFile":{"fileName":"..","version":"1"},"horizontal":1,"vertical":1,"url":"","getUrl":""}]})");
    const auto requests = Run([](DownloadGitAssets& downloader, engine::Runtime&) {
        EXPECT_FALSE(downloader.GetTexture("../escape.png"));
        EXPECT_FALSE(downloader.GetTexture("Zorrenvale_Static.json"));
        // Loading must still finish when every picture is refused, or whoever waits for the end
        // would wait forever.
        EXPECT_TRUE(downloader.isLoadingEnd);
    });
    std::vector<std::string> sorted = requests;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"/Zorrenvale_Static.json", "/Zorrenvale_Trends.json"}));
    // From the URLAssets folder "../escape.png" leads one level up, which is exactly this path.
    EXPECT_FALSE(std::filesystem::exists(data_ / "escape.png"));
    EXPECT_NE(Text(*log_).find("not a plain file name"), std::string::npos);
}

TEST_F(CrossPromoteDownload, APictureThatDoesNotDecodeOrFailsIsNotCachedAndFetchedNextRun) {
    server_.Serve("moon_bg.png", "<html>an error page</html>");
    server_.Serve("tide_sheet.png", "gone", 500);
    // The answer announces 400 bytes but carries 30, so this picture breaks off on the way, while
    // moon_bg.png arrives whole and is no picture and tide_sheet.png gets an error status.
    server_.ServeRoute("vel_bg.png", LoopbackServer::Route{200, PngBytes(8, 8).substr(0, 30), 400, 0});
    Run();
    for (const char* name : {"moon_bg.png", "tide_sheet.png", "vel_bg.png"}) EXPECT_FALSE(std::filesystem::exists(Cache(name))) << name;
    // The background of the same entry failed, so pictures are stored one by one and not per
    // entry.
    EXPECT_TRUE(std::filesystem::exists(Cache("moon_list.png")));
    ServeAll();
    std::vector<std::string> pictures = Run();
    std::erase_if(pictures, [](const std::string& path) { return path.ends_with(".json"); });
    std::sort(pictures.begin(), pictures.end());
    // No version changed between the runs; the missing files alone cause the downloads.
    // Moon_list.png is not fetched along with its background, unlike when the background's version
    // is new.
    EXPECT_EQ(pictures, (std::vector<std::string>{"/moon_bg.png", "/tide_sheet.png", "/vel_bg.png"}));
}

TEST_F(CrossPromoteDownload, OfflineAfterAGoodRunEverythingComesFromTheCache) {
    Run();
    // The address stays that of the stopped server, so requests are still made and fail.
    server_.Stop();
    bool staticAtStart = false;
    Run(
        [&](DownloadGitAssets& downloader, engine::Runtime&) {
            ASSERT_NE(downloader.GetLocalTrendsData(), nullptr);
            EXPECT_EQ(downloader.GetLocalTrendsData()->datas.size(), 2u);
            EXPECT_TRUE(downloader.GetTexture("moon_sheet.png"));
            EXPECT_TRUE(downloader.GetTexture("vel_list.png"));
        });
    // The static catalogue is there before the first frame's downloads end.
    {
        // This launch is written out by hand because Run would wait for the downloads to end, and
        // the state after a single frame is what matters.
        engine::Runtime runtime;
        DownloadGitAssets& downloader = DownloadGitAssets::Load();
        runtime.Tick(0.02f);
        staticAtStart = downloader.GetLocalStaticData() != nullptr;
        // The trends catalogue is not available this early, though the run above had it from the
        // cache once its downloads had ended. Callers must expect null at first.
        EXPECT_EQ(downloader.GetLocalTrendsData(), nullptr);
    }
    EXPECT_TRUE(staticAtStart);
    EXPECT_NE(Text(*log_).find("DownloadGitAssets: Zorrenvale_Trends.json:"), std::string::npos);
}

TEST_F(CrossPromoteDownload, ADamagedCachedCatalogueCountsAsNone) {
    Run();
    // Cut off in the middle of the array, so the file exists but cannot be parsed.
    std::ofstream(Cache("Zorrenvale_Static.json"), std::ios::trunc) << "{\"datas\": [";
    std::vector<std::string> pictures = Run([](DownloadGitAssets& downloader, engine::Runtime&) {
        ASSERT_NE(downloader.GetLocalStaticData(), nullptr);
    });
    std::erase_if(pictures, [](const std::string& path) { return path.ends_with(".json"); });
    // The picture files are all still there, but without a readable old catalogue there are no
    // versions to compare them with. The trends catalogue is intact, so its two sheets are not
    // fetched and the count is four, not six.
    EXPECT_EQ(pictures.size(), 4u);  // every static picture again
    EXPECT_EQ(CachedText("Zorrenvale_Static.json"), StaticCatalogue());
}

TEST(SpriteTools, CutsASheetRowByRowFromTheTop) {
    // Only the size is filled in: cutting works on width and height and needs no pixels.
    engine::DecodedImage image;
    image.width = 1000;
    image.height = 300;
    const engine::Texture texture = engine::PictureStore::AddTexture("sheet", std::move(image));
    const auto sprites = SpriteTools::Texture2DToSprites(texture, 3, 2);
    ASSERT_EQ(sprites.size(), 6u);
    // The vertical origin is at the bottom, so the top row comes first with y = 300 / 2 = 150. The
    // width is 1000 / 3 = 333 in whole numbers, which puts the columns at 0, 333 and 666 and
    // leaves the last pixel column unused.
    const engine::PixelRect expected[] = {{0, 150, 333, 150}, {333, 150, 333, 150}, {666, 150, 333, 150},
                                          {0, 0, 333, 150},   {333, 0, 333, 150},   {666, 0, 333, 150}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(engine::PictureStore::Find(sprites[i])->rect, expected[i]) << i;
    EXPECT_EQ(SpriteTools::Texture2DToSprites(texture, 3, 2), sprites);  // the same handles again
    const engine::Sprite whole = SpriteTools::Texture2DToSprite(texture);
    EXPECT_EQ(engine::PictureStore::Find(whole)->rect, (engine::PixelRect{0, 0, 1000, 300}));

    // Zero and negative counts are refused, and so are 1001 columns or 301 rows, where a cell
    // would be less than one pixel. A grid of 1000 by 2 would still have cells of 1 by 150 and is
    // refused as well, so a cell of at least one pixel is not the only condition.
    const std::pair<int, int> uncuttable[] = {{0, 2}, {3, 0}, {-1, 1}, {1001, 1}, {1, 301}, {1000, 2}};
    for (const auto& [h, v] : uncuttable) EXPECT_TRUE(SpriteTools::Texture2DToSprites(texture, h, v).empty()) << h << "x" << v;
    EXPECT_TRUE(SpriteTools::Texture2DToSprites(engine::Texture{}, 1, 1).empty());
    // There is no fixture here to clean up, and the sheet would otherwise stay in the shared store
    // for later tests.
    engine::PictureStore::Reset();
}

}  // namespace
}  // namespace orvo
