// The keyed asset catalogue: later-frame completion, caching, test controls, instantiation, manifests.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Exercises a keyed catalogue whose loads return an operation at once and finish it during a later
// runtime tick. Tests start a load, advance frames with Tick, then read the operation's result and
// the captured log. Failures at load time show up as a result that is not alive plus an Error
// entry, whereas a bad manifest throws a ContentError. The first fixture registers templates in
// code, and the manifest fixture builds on it with a content folder and a JSON builder. Each test
// gets a new runtime and catalogue, so template caches and test controls do not carry over.
const std::string kEpisodeKey = "Assets/Project Folder/Orvo_MAC/Prefabs/Episodes/Tessaron/TimelinePrefabs/Ep01.prefab";

// Carries a value that tells copies apart: the template holds 5, one instance is later set to 99,
// and the others must still read 5.
class Price : public Cloneable<Price, Component> {
public:
    int value = 0;
};

// Starts a load from its update, before the frame's async completions run.
class LoadsInUpdate : public Cloneable<LoadsInUpdate, Behaviour> {
public:
    // Null until the first update. The check in OnUpdate keeps later frames from replacing the
    // operation the test is watching.
    std::shared_ptr<AssetOperation> load;
    void OnUpdate() override {
        if (!load) load = AssetCatalogue::Current().LoadAssetAsync("ShopPanel");
    }
};

// The constructor body runs after the members below are built, so it can register templates on a
// live catalogue. Tests rely on ShopPanel for structure and build counts, and on A, B and C where
// only the key matters.
class AssetCatalogueTest : public ::testing::Test {
protected:
    AssetCatalogueTest() {
        // The builder captures the fixture to count its runs, which is how tests tell a cached
        // template from a rebuilt one.
        catalogue.RegisterTemplate("ShopPanel", [this]() -> Object& {
            ++shopBuilds;
            // A builder has to return a root template. An ordinary scene object is rejected with
            // "not a root template", as the InScene case below shows.
            Object& root = Object::CreateTemplate("ShopPanel");
            root.AddComponent<Price>().value = 5;
            // The child lets the instantiation test check that the hierarchy is copied too, not
            // just the root and its components.
            Object::Create("Title", &root);
            return root;
        });
        for (const char* key : {"A", "B", "C"}) {
            // The key is captured by value because the builder runs long after this loop. The
            // pointer stays valid since it refers to a string literal.
            catalogue.RegisterTemplate(key, [key]() -> Object& { return Object::CreateTemplate(key); });
        }
    }

    // Ticks until `op` is done; the number of frames it took (0: done already, -1: not within `limit`).
    int FramesUntilDone(const std::shared_ptr<AssetOperation>& op, int limit = 10) {
        // Testing before ticking makes the result the number of ticks used: an operation finished
        // by the third tick returns 3. The inclusive bound means that completion on tick `limit`
        // still counts.
        for (int frame = 0; frame <= limit; ++frame) {
            if (op->isDone()) return frame;
            runtime.Tick(0.1f);
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the catalogue goes first, while the runtime and
    // the log capture still exist.
    LogCapture log;
    Runtime runtime;
    AssetCatalogue catalogue;
    int shopBuilds = 0;
};

// ---- completion timing and caching -------------------------------------------------------------------

TEST_F(AssetCatalogueTest, LoadsCompleteInTheNextFrameNeverSynchronously) {
    struct Case {
        const char* name;
        // Wrapping the call lets loads and instantiations, with good and missing keys, go through
        // the same checks.
        std::function<std::shared_ptr<AssetOperation>(AssetCatalogue&)> start;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"load", [](AssetCatalogue& c) { return c.LoadAssetAsync("ShopPanel"); }, true},
        {"instantiate", [](AssetCatalogue& c) { return c.InstantiateAsync("ShopPanel"); }, true},
        {"missing key", [](AssetCatalogue& c) { return c.LoadAssetAsync("NoSuchPanel"); }, false},
        {"missing key, instantiate", [](AssetCatalogue& c) { return c.InstantiateAsync("NoSuchPanel"); }, false},
    };
    // The catalogue is shared by the cases, so the instantiate case finds ShopPanel already built
    // by the load case and must still wait for a tick.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = c.start(catalogue);
        int completions = 0;
        op->OnCompleted([&] { ++completions; });
        // This holds for the missing keys too: a failure is not reported inside the call, so
        // callers can subscribe before anything happens.
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(completions, 0);
        runtime.Tick(0.1f);
        EXPECT_TRUE(op->isDone());
        // Callbacks also run for failed operations, exactly once, so a caller waiting on a missing
        // key is not left hanging.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(op->result().Alive(), c.succeeds);
        // Subscribing after completion runs the callback at once, with the result in place.
        bool late = false;
        // The flag stays false if the callback is skipped or postponed, or if it runs before the
        // result is set, so one check covers each of these.
        op->OnCompleted([&] { late = op->result().Alive() == c.succeeds; });
        EXPECT_TRUE(late);
    }
}

TEST_F(AssetCatalogueTest, ALoadStartedDuringAFrameCompletesInALaterFrame) {
    // From an update (before the frame's completions run) ...
    Object::Create("loader").AddComponent<LoadsInUpdate>();
    // The update starts the load early in this tick. If the completions step later in the same
    // tick accepted it, the isDone check below would fail.
    runtime.Tick(0.1f);
    // The component is looked up after the tick because its operation does not exist until
    // OnUpdate has run.
    auto fromUpdate = Object::Find("loader")->GetComponent<LoadsInUpdate>()->load;
    ASSERT_NE(fromUpdate, nullptr);
    EXPECT_FALSE(fromUpdate->isDone());
    // ... and from another load's completion (inside the completions step).
    std::shared_ptr<AssetOperation> chained;
    // The callback starts a second load while the completions step is being worked through. That
    // load must not join the pass already under way, so it needs the third tick.
    fromUpdate->OnCompleted([&] { chained = catalogue.InstantiateAsync("A"); });
    runtime.Tick(0.1f);
    EXPECT_TRUE(fromUpdate->isDone());
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(chained->isDone());
    runtime.Tick(0.1f);
    EXPECT_TRUE(chained->isDone());
    EXPECT_TRUE(chained->result().Alive());
}

TEST_F(AssetCatalogueTest, TheTemplateIsBuiltOnceAndSharedByEveryLoadOfTheKey) {
    auto first = catalogue.LoadAssetAsync("ShopPanel");
    // Requested before any template exists, so this checks that two pending loads share one build
    // instead of each running the builder.
    auto concurrent = catalogue.LoadAssetAsync("ShopPanel");
    EXPECT_EQ(shopBuilds, 0);  // nothing is built inside the call
    runtime.Tick(0.1f);
    ASSERT_TRUE(first->result().Alive());
    // Equal results mean both loads hand out the same template object, not equal copies. Callers
    // must therefore not modify what LoadAssetAsync gives them.
    EXPECT_EQ(concurrent->result(), first->result());
    EXPECT_TRUE(first->result()->isTemplate());

    auto later = catalogue.LoadAssetAsync("ShopPanel");
    EXPECT_FALSE(later->isDone());  // cached, yet still in a later frame
    runtime.Tick(0.1f);
    EXPECT_EQ(later->result(), first->result());
    // Instantiating draws on the same cached template as loading, so the build count is still 1
    // after four requests.
    auto instance = catalogue.InstantiateAsync("ShopPanel");
    runtime.Tick(0.1f);
    EXPECT_EQ(shopBuilds, 1);

    // A template destroyed behind the catalogue's back is built again rather than handed out dead.
    Object::Destroy(*first->result());
    runtime.Tick(0.1f);
    auto rebuilt = catalogue.LoadAssetAsync("ShopPanel");
    runtime.Tick(0.1f);
    EXPECT_TRUE(rebuilt->result().Alive());
    // The count going from 1 to 2 shows that the builder really ran again for the dead template.
    EXPECT_EQ(shopBuilds, 2);
}

// ---- test controls -----------------------------------------------------------------------------------

TEST_F(AssetCatalogueTest, LatencyIsPerKeyInFrames) {
    struct Case {
        int latency;
        int frames;
    };
    // A latency of 3 is still pending after ticks 1 and 2 and finishes on tick 3. Zero and
    // negative values behave like 1, so no setting can make a load synchronous.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-5, 1}}) {
        SCOPED_TRACE(c.latency);
        catalogue.SetLatency("A", c.latency);
        auto slow = catalogue.LoadAssetAsync("A");
        // Started alongside the slow load to show that a latency set for A does not delay another
        // key.
        auto other = catalogue.LoadAssetAsync("B");
        EXPECT_EQ(FramesUntilDone(slow), c.frames);
        EXPECT_TRUE(other->isDone());  // B keeps the default of one frame
        EXPECT_TRUE(slow->result().Alive());
    }
}

TEST_F(AssetCatalogueTest, FailuresCompleteEmptyWithAnErrorNamingTheKey) {
    // An exception from a builder must not escape through Tick. It becomes a failed operation, and
    // its message is expected in the log.
    catalogue.RegisterTemplate("Throws", []() -> Object& { throw std::runtime_error("no canvas in template"); });
    catalogue.RegisterTemplate("InScene", []() -> Object& { return Object::Create("stray"); });
    struct Case {
        const char* key;
        // Makes an otherwise healthy key fail through SetFailure. The remaining cases fail on
        // their own, because of the key or its builder.
        bool forced;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"NoSuchPanel", false, "no such key"},
        {"ShopPanel", true, "failure set by the test controls"},
        {"Throws", false, "no canvas in template"},
        {"InScene", false, "not a root template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        catalogue.SetFailure(c.key, c.forced);
        for (bool instantiate : {false, true}) {
            // Without clearing, the instantiate pass could succeed on messages left behind by the
            // load pass for the same key.
            log.Clear();
            auto op = instantiate ? catalogue.InstantiateAsync(c.key) : catalogue.LoadAssetAsync(c.key);
            // Failures keep the timing of successes: one frame at the default latency.
            EXPECT_EQ(FramesUntilDone(op), 1);
            EXPECT_FALSE(op->result().Alive());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + std::string(c.key) + "\""));
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault));
        }
        // ShopPanel has to be released from its forced failure here, or the retry after the loop
        // would fail as well.
        catalogue.SetFailure(c.key, false);
    }
    // A failure is not cached: the next load tries again.
    auto retry = catalogue.InstantiateAsync("ShopPanel");
    runtime.Tick(0.1f);
    EXPECT_TRUE(retry->result().Alive());
}

TEST_F(AssetCatalogueTest, HeldCompletionsCompleteInTheOrderTheyAreReleased) {
    catalogue.HoldCompletions(true);
    // With latency 2, B comes due on the second tick, after A and C on the first. The due order is
    // thus A, C, B, which differs from the order of the calls.
    catalogue.SetLatency("B", 2);
    std::vector<std::string> order;
    auto start = [&](const std::string& key) {
        auto op = catalogue.LoadAssetAsync(key);
        // The key is copied into the callback because the parameter is a reference that is gone by
        // the time the load completes.
        op->OnCompleted([&order, key] { order.push_back(key); });
        return op;
    };
    auto a = start("A");
    auto b = start("B");
    auto c = start("C");
    // Three ticks exceed the longest latency, so by now all the loads are due and only the hold
    // keeps them back.
    runtime.Tick(0.1f);
    runtime.Tick(0.1f);
    runtime.Tick(0.1f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(catalogue.heldCount(), 3u);

    // Released against the order in which they were started, so the expected C, A can only come
    // from the order of release.
    catalogue.Release("C");
    catalogue.Release("A");
    EXPECT_TRUE(order.empty());  // released completions wait for the next frame too
    runtime.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
    EXPECT_FALSE(b->isDone());
    EXPECT_TRUE(c->result().Alive());

    auto again = start("A");  // still holding: a new load is held as well
    runtime.Tick(0.1f);
    // The two are B, held since the second tick, and the new load of A. B came due earlier, so
    // lifting the hold completes B and then A.
    EXPECT_EQ(catalogue.heldCount(), 2u);
    catalogue.HoldCompletions(false);  // releases the rest in the order they came due
    runtime.Tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "B", "A"}));
    EXPECT_EQ(again->result(), a->result());
    EXPECT_EQ(catalogue.heldCount(), 0u);
}

// ---- instantiation -----------------------------------------------------------------------------------

TEST_F(AssetCatalogueTest, InstancesAreIndependentCopiesUnderTheRightParent) {
    Object& canvas = Object::Create("canvas");
    // Takes sibling index 0, so the instance's index of 1 shows that it is appended after existing
    // children.
    Object::Create("background", &canvas);
    auto underCanvas = catalogue.InstantiateAsync("ShopPanel", &canvas);
    auto atRoot = catalogue.InstantiateAsync("ShopPanel");
    auto loaded = catalogue.LoadAssetAsync("ShopPanel");
    runtime.Tick(0.1f);
    // Assertions that stop the test are used before the results are dereferenced, since a failed
    // operation has nothing to point to.
    ASSERT_TRUE(underCanvas->result().Alive());
    ASSERT_TRUE(atRoot->result().Alive());
    Object& first = *underCanvas->result();
    Object& second = *atRoot->result();
    const Object& templ = *loaded->result();

    EXPECT_EQ(first.parent(), &canvas);
    EXPECT_EQ(first.siblingIndex(), 1);
    EXPECT_EQ(second.parent(), nullptr);
    // Without a parent, the instance becomes a root of the active scene.
    EXPECT_EQ(second.scene(), &runtime.scenes().activeScene());
    for (Object* instance : {&first, &second}) {
        EXPECT_EQ(instance->name(), "ShopPanel");
        EXPECT_FALSE(instance->isTemplate());
        EXPECT_TRUE(instance->activeInHierarchy());
        ASSERT_EQ(instance->childCount(), 1u);
        EXPECT_EQ(instance->child(0).name(), "Title");
        EXPECT_NE(instance, &templ);
    }
    // Changes both a component field and a child's name in one instance. Neither may reach the
    // second instance or the template, or later instances would inherit the edits.
    first.GetComponent<Price>()->value = 99;
    first.child(0).SetName("Changed");
    EXPECT_EQ(second.GetComponent<Price>()->value, 5);
    EXPECT_EQ(templ.GetComponent<Price>()->value, 5);
    EXPECT_EQ(second.child(0).name(), "Title");
    EXPECT_EQ(templ.child(0).name(), "Title");
    EXPECT_TRUE(templ.isTemplate());
}

TEST_F(AssetCatalogueTest, AParentDestroyedBeforeCompletionFailsTheInstantiation) {
    Object& canvas = Object::Create("canvas");
    auto op = catalogue.InstantiateAsync("ShopPanel", &canvas);
    // The parent was valid when requested but is gone when the operation completes. The request
    // fails rather than falling back to placing the instance at the scene root.
    Object::Destroy(canvas);
    runtime.Tick(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->result().Alive());
    EXPECT_EQ(Object::Find("ShopPanel"), nullptr);  // no stray root in the scene either
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"ShopPanel\""));
}

// Uses no fixture because the catalogue has to die in the middle of the test, and a fixture's own
// catalogue would still be registered as the current one.
TEST(AssetCatalogueLifetime, ALoadOutlivingItsCatalogueCompletesEmpty) {
    LogCapture log;
    Runtime runtime;
    std::shared_ptr<AssetOperation> op;
    {
        AssetCatalogue catalogue;
        catalogue.RegisterTemplate("A", []() -> Object& { return Object::CreateTemplate("A"); });
        op = catalogue.LoadAssetAsync("A");
        // Only one catalogue may exist at a time. The rejected one must leave the first usable and
        // registered until the scope ends.
        EXPECT_THROW(AssetCatalogue second, std::logic_error);
    }
    EXPECT_FALSE(AssetCatalogue::Exists());
    // The runtime still completes the operation after its catalogue is gone, so waiting callers
    // get an empty result and a logged error instead of waiting forever.
    runtime.Tick(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->result().Alive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"A\""));
}

// ---- manifests of content files ----------------------------------------------------------------------

// A content folder of its own, with a "scene" builder: {"name": text, "children": [text, ...]}.
class AssetManifestTest : public AssetCatalogueTest {
protected:
    AssetManifestTest() {
        // The running test's name becomes part of the folder, so tests in this fixture do not see
        // each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(ORVO_TEST_BINARY_DIR) / "asset_manifest_fixtures" / info->name();
        // Files left by an earlier run could make a missing-file case pass or fail wrongly, so the
        // folder starts empty.
        fs::remove_all(root_);
        fs::create_directories(root_ / "story");
        // The content root is shared by the whole process, so the old value is saved before it is
        // replaced and put back in the destructor.
        previousRoot_ = Resources::Root();
        Resources::SetRoot(root_);
        catalogue.RegisterBuilder("scene", [](const json::Json& content, const ResourceFile& file) -> Object& {
            auto name = content.find("name");
            // Fail is relied on not to return, since the code below reads the name without
            // checking again. The end test must come first because an end iterator cannot be
            // dereferenced.
            if (name == content.end() || !name->is_string()) file.Fail("lacks the text \"name\"");
            Object& root = Object::CreateTemplate(name->get<std::string>());
            // A missing "children" member counts as an empty list, so a file with just a name
            // builds a lone root.
            for (const auto& child : content.value("children", json::Json::array())) {
                Object::Create(child.get<std::string>(), &root);
            }
            return root;
        });
    }
    ~AssetManifestTest() override { Resources::SetRoot(previousRoot_); }

    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the catalogue reads it. Missing folders are not created, which is why the
        // constructor makes "story".
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(AssetManifestTest, AManifestEntryLoadsItsFileThroughItsBuilder) {
    // The key contains slashes and a space and differs from the file's path: the manifest alone
    // links the two.
    Write("assets.json", R"({")" + kEpisodeKey + R"(": {"builder": "scene", "file": "story/Ep01.json"}})");
    Write("story/Ep01.json", R"({"name": "Ep01", "children": ["Director", "Controller"]})");
    catalogue.RegisterManifest();
    EXPECT_TRUE(catalogue.Has(kEpisodeKey));

    auto op = catalogue.InstantiateAsync(kEpisodeKey);
    runtime.Tick(0.1f);
    ASSERT_TRUE(op->result().Alive());
    // The name comes from the content file through the builder, not from the long key.
    EXPECT_EQ(op->result()->name(), "Ep01");
    ASSERT_EQ(op->result()->childCount(), 2u);
    EXPECT_EQ(op->result()->child(1).name(), "Controller");
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(AssetManifestTest, AnEntryWhoseFileIsMissingOrFaultyCompletesEmptyNamingTheFile) {
    Write("assets.json", R"({
        "Missing": {"builder": "scene", "file": "story/missing.json"},
        "Malformed": {"builder": "scene", "file": "story/malformed.json"},
        "Nameless": {"builder": "scene", "file": "story/nameless.json"},
        "Escapes": {"builder": "scene", "file": "../outside.json"}
    })");
    Write("story/malformed.json", R"({"name": "Ep01", )");
    Write("story/nameless.json", R"({"children": []})");
    // Registration succeeds although none of these entries can load. Their files are not examined
    // until a load asks for them.
    catalogue.RegisterManifest();
    struct Case {
        const char* key;
        const char* file;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"Missing", "story/missing.json", "file not found"},
        {"Malformed", "story/malformed.json", "does not parse"},
        {"Nameless", "story/nameless.json", "lacks the text \"name\""},
        {"Escapes", "../outside.json", "leaves the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        auto op = catalogue.LoadAssetAsync(c.key);
        runtime.Tick(0.1f);
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->result().Alive());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + std::string(c.key) + "\""));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.file));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault));
        const std::string why = catalogue.FailureOf(c.key);
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // reason begins with the file name, such as "story/missing.json: ".
        EXPECT_EQ(why.rfind(std::string(c.file) + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(c.fault), std::string::npos) << why;
    }

    // The failure is the latest load's: a mended file clears it, and the source stays what the
    // manifest declared.
    Write("story/malformed.json", R"({"name": "Ep01"})");
    // Loads the same key without registering again, so the mended file is read afresh and the
    // earlier failure is not remembered.
    auto op = catalogue.LoadAssetAsync("Malformed");
    runtime.Tick(0.1f);
    EXPECT_TRUE(op->result().Alive());
    EXPECT_EQ(catalogue.FailureOf("Malformed"), "");
    const std::optional<ContentSource> source = catalogue.ContentSourceOf("Malformed");
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->kind, "scene");
    EXPECT_EQ(source->file.Name(), "story/malformed.json");
    EXPECT_FALSE(catalogue.ContentSourceOf("Unknown").has_value());
}

TEST_F(AssetManifestTest, ABadManifestIsAContentErrorNamingItAndRegistersNothing) {
    struct Case {
        const char* name;
        // A std::string, unlike the other members, because most texts are joined from the good
        // entry and a bad one.
        std::string text;
        const char* fault;
    };
    // Each bad entry follows a good one, which must not be registered either.
    const std::string good = R"("Good": {"builder": "scene", "file": "story/good.json"}, )";
    const std::vector<Case> cases = {
        {"does not parse", R"({"Good": {"builder": )", "does not parse"},
        {"not an object", R"(["Good"])", "expected an object"},
        {"entry not an object", "{" + good + R"("Bad": "story/bad.json"})", "entry \"Bad\" is not an object"},
        {"no builder", "{" + good + R"("Bad": {"file": "story/bad.json"}})", "lacks the text \"builder\""},
        {"no file", "{" + good + R"("Bad": {"builder": "scene"}})", "lacks the text \"file\""},
        {"empty file", "{" + good + R"("Bad": {"builder": "scene", "file": ""}})", "lacks the text \"file\""},
        {"unknown builder", "{" + good + R"("Bad": {"builder": "sceen", "file": "story/bad.json"}})",
         "unknown builder \"sceen\""},
        {"key registered in code", "{" + good + R"("ShopPanel": {"builder": "scene", "file": "story/bad.json"}})",
         "registered already"},
    };
    // One catalogue serves all the cases, so an entry registered by mistake would remain and show
    // up in the checks that follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("assets.json", c.text);
        try {
            catalogue.RegisterManifest();
            // Records the failure without leaving the test, so the remaining manifests are still
            // tried.
            ADD_FAILURE() << "no ContentError";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "assets.json");
            EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.what();
        }
        // A manifest is taken whole or not at all: the good entry comes before the faulty one, yet
        // must not have been registered.
        EXPECT_FALSE(catalogue.Has("Good"));
    }
    try {
        catalogue.RegisterManifest("no-such-manifest.json");
        ADD_FAILURE() << "no ContentError";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "no-such-manifest.json");
    }
}

}  // namespace
}  // namespace engine
