// Controls and graphics: slider, dropdown, scroll view, canvas groups, rich text, particles, listeners.
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Material.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticles.h"

#include <vector>

namespace engine::testing {
namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, SliderClampsRoundsAndReportsOnlyChanges) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        float start;      // set without notifying
        float set;
        float expected;
        int reports;
    };
    // The new value is clamped and rounded first and compared with the current one afterwards. So
    // 250 on a slider standing at 100 becomes 100 and reports nothing, and 4.3 in whole numbers
    // becomes 4, which it already was. NAN needs its own check, because it compares unequal to
    // everything and would look like a change.
    const Case cases[] = {
        {"inside the range", 0, 100, false, 0, 42.5f, 42.5f, 1},
        {"above the maximum", 0, 100, false, 0, 130, 100, 1},
        {"below the minimum", 10, 20, false, 15, -5, 10, 1},
        {"whole numbers round", 0, 10, true, 0, 3.6f, 4, 1},
        {"the same value again", 0, 100, false, 50, 50, 50, 0},
        {"clamped onto the current value", 0, 100, false, 100, 250, 100, 0},
        {"rounded onto the current value", 0, 10, true, 4, 4.3f, 4, 0},
        {"not a number is ignored", 0, 1, false, 0.5f, NAN, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider& slider = Object::Create("slider").AddComponent<Slider>();
        // The range is set before the start value, because a value is clamped to the range in
        // force at the time.
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValueWithoutNotify(c.start);
        std::vector<float> reported;
        // The listener is added after the setup, since changing the range can move the value and
        // report it.
        slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); });
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected);
        EXPECT_EQ(static_cast<int>(reported.size()), c.reports);
        // Rows without a report leave the vector empty, and back() on an empty vector is
        // undefined.
        if (!reported.empty()) {
            EXPECT_EQ(reported.back(), c.expected);
        }
    }
}

TEST_F(ControlsTest, SliderRangeChangesMoveTheValue) {
    Slider& slider = Object::Create("slider").AddComponent<Slider>();
    slider.SetMaxValue(100);
    slider.SetValue(80);
    int reports = 0;
    slider.onValueChanged.AddListener([&](float) { ++reports; });
    // The value 80 no longer fits and is pulled down to 50. Unlike a silent correction, this is
    // reported to listeners.
    slider.SetMaxValue(50);
    EXPECT_EQ(slider.value(), 50);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
    // With the range 0 to 50, a quarter is 12.5.
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 12.5f);
}

TEST_F(ControlsTest, DropdownKeepsItsValueInTheListAndShowsIt) {
    Object& object = Object::Create("dropdown");
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    Text& caption = Object::Create("caption", &object).AddComponent<Text>();
    // The caption is linked before any options exist, so adding them can show the first one
    // straight away.
    dropdown.captionText = caption;
    std::vector<int> reported;
    dropdown.onValueChanged.AddListener([&](int v) { reported.push_back(v); });

    dropdown.SetValue(2);  // no options yet: ignored
    EXPECT_EQ(dropdown.value(), 0);
    dropdown.AddOptions(std::vector<std::string>{"English", "Français", "Deutsch"});
    EXPECT_EQ(caption.text(), "English");
    dropdown.SetValue(2);
    dropdown.SetValue(2);
    dropdown.SetValue(9);  // clamped to 2: no change
    dropdown.SetValue(-1);
    // Of the calls above only two changed anything: 2 the first time, then -1, which is clamped to
    // 0. Adding options and showing the first one was not reported either.
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(caption.text(), "Français");
    EXPECT_EQ(reported.size(), 2u);
    // With no options left the value falls back to 0 and the caption is emptied, so no old text
    // stays on screen.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text(), "");

    // A copy shows its own caption, not the template's.
    dropdown.AddOptions(std::vector<std::string>{"a", "b"});
    // The copy's caption reference must point at the copied child. If it still pointed at the
    // original, SetValue on the copy would change the template's text.
    Object& copy = Object::Instantiate(object);
    Dropdown& copied = *copy.GetComponent<Dropdown>();
    copied.SetValue(1);
    EXPECT_EQ(copy.child(0).GetComponent<Text>()->text(), "b");
    EXPECT_EQ(caption.text(), "a");
    // Listeners added in code stay with the original; a copy starts with none.
    EXPECT_EQ(copied.onValueChanged.listenerCount(), 0u);
}

TEST_F(ControlsTest, VisibleTextStripsKnownRichTags) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // Only known tags are removed, in either letter case, and a line break tag becomes a newline.
    // Anything else in angle brackets stays as written, such as comparisons, unknown names and a
    // tag that is never closed, so ordinary text is not lost.
    const Case cases[] = {
        {"Episode  <color=red>3</color>", "Episode  3"},
        {"<color=#22D3EC>4</color>/10", "4/10"},
        {"<b>Bold</b> and <i>it</i><size=40>big</size>", "Bold and itbig"},
        {"<B>caps</B>", "caps"},
        {"line<br>break", "line\nbreak"},
        {"<#FF00FF>shorthand</color>", "shorthand"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<b unterminated", "<b unterminated"},
        {"<>", "<>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::StripRichTags(c.text), c.visible) << c.text;
    Text& text = Object::Create("label").AddComponent<Text>();
    text.SetText("<b>x</b>");
    // With rich text off, the tags are plain characters and remain visible.
    text.richText = false;
    EXPECT_EQ(text.VisibleText(), "<b>x</b>");
}

TEST_F(ControlsTest, CanvasGroupsCombineDownTheHierarchy) {
    Object& outer = Object::Create("outer");
    Object& inner = Object::Create("inner", &outer);
    // The leaf has no group of its own, so what it gets comes entirely from its ancestors.
    Object& leaf = Object::Create("leaf", &inner);
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    outerGroup.interactable = false;
    // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, while a single group that is not
    // interactable switches off everything below it.
    EXPECT_FLOAT_EQ(CanvasGroup::Combined(leaf).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::Combined(leaf).interactable);
    EXPECT_TRUE(CanvasGroup::Combined(leaf).blocksRaycasts);
    // This cuts off the groups above but not the inner group itself: its own alpha of 0.5 remains,
    // and the outer interactable flag no longer counts.
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::Combined(leaf).alpha, 0.5f);
    EXPECT_TRUE(CanvasGroup::Combined(leaf).interactable);
    // Alpha is held to at most 1 when it is set, so the combined product cannot grow past it.
    innerGroup.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(innerGroup.alpha(), 1.0f);
}

TEST_F(ControlsTest, ScrollViewPositionReadsAndMovesTheContent) {
    Canvas& canvas = MakeCanvas("canvas");
    Object& view = Object::Create("view", &canvas.object());
    AddRect(view, {0, 0}, {100, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    Object& content = Object::Create("content", &view);
    RectTransform& contentRect = AddRect(content, {0, 0}, {100, 300});
    // The content is stretched along the top edge of the view and hangs from its own top, so an
    // anchored y of 0 means the list is at its start and a larger y moves it up.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    // With anchors stretched across the width, the size delta is added to the parent's width. It
    // must go from 100 to 0, or the content would be 200 wide.
    contentRect.SetSizeDelta({0, 300});
    scroll.content = contentRect;
    scroll.horizontal = false;

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // top edges aligned
    std::vector<Vec2> reported;
    scroll.onValueChanged.AddListener([&](Vec2 v) { reported.push_back(v); });
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 200.0f);  // moved up by the hidden 200
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-5f);
    // Position 1 is the top and 0 the bottom, so the offset is (1 - 0.25) * 200 = 150.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 150.0f);
    scroll.SetVerticalNormalizedPosition(7.0f);  // held within 0..1
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 0.0f);
    scroll.SetVerticalNormalizedPosition(1.0f);  // no move, no report
    // The moves to 0, to 0.25 and to the clamped 1 are reported; the last call asks for the
    // position already held.
    EXPECT_EQ(reported.size(), 3u);
    scroll.SetHorizontalNormalizedPosition(0.5f);  // not horizontal: ignored
    EXPECT_EQ(contentRect.anchoredPosition().x, 0.0f);
}

TEST_F(ControlsTest, ParticlesStopAfterTheirLifetimeOnTheirClock) {
    // Both rows run the same steps. Only the unscaled burst may end while game time stands still.
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "game time");
        UIParticles& burst = Object::Create("burst").AddComponent<UIParticles>();
        burst.burstCount = 20;
        burst.lifetime = 0.5f;
        burst.useUnscaledTime = unscaled;
        int stopped = 0;
        burst.onStopped.AddListener([&] { ++stopped; });
        runtime.Tick(0.1f);  // its first frame
        runtime.time().SetTimeScale(0.0f);
        burst.Play();
        EXPECT_EQ(burst.particleCount(), 20);
        // Six ticks of 0.1 s go past the 0.5 s lifetime, with a margin so that rounding does not
        // matter.
        for (int i = 0; i < 6; ++i) runtime.Tick(0.1f);
        EXPECT_EQ(stopped, unscaled ? 1 : 0);
        runtime.time().SetTimeScale(1.0f);
        // Now the game-time burst lives out its time and stops. The unscaled one has already
        // stopped and must not report again.
        for (int i = 0; i < 6; ++i) runtime.Tick(0.1f);
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(burst.isPlaying());
        burst.Stop();  // not playing: no second report
        EXPECT_EQ(stopped, 1);
    }
}

TEST_F(ControlsTest, ListenersChangedDuringInvokeApplyFromTheNextInvoke) {
    Button& button = Object::Create("button").AddComponent<Button>();
    std::vector<std::string> log;
    button.onClick.AddListener([&] {
        log.push_back("first");
        // The list is cleared while this very listener is running, and it goes on using its
        // captures afterwards. The invoke must therefore keep the running callbacks alive until it
        // is done.
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([&] { log.push_back("rebound"); });
    });
    button.onClick.AddListener([&] { log.push_back("second"); });
    button.onClick.Invoke();
    button.onClick.Invoke();
    // The first invoke still calls "second", although it was removed in the middle, and leaves out
    // "rebound", which was added in the middle. The second invoke sees only "rebound".
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "rebound"}));
    const ListenerId id = button.onClick.AddListener([&] { log.push_back("removed"); });
    button.onClick.RemoveListener(id);
    button.onClick.Invoke();
    // The removed listener was added last and would have logged last, so the final entry shows
    // that it did not run.
    EXPECT_EQ(log.back(), "rebound");
}

TEST_F(ControlsTest, ImagesShareTheirMaterialWithCopies) {
    Object& mask = Object::Create("mask");
    Image& image = mask.AddComponent<Image>();
    image.SetMaterial(std::make_shared<Material>("UI/Mask"));
    image.material()->SetFloat("_MaskType", 1);
    image.material()->SetVector("_Origin", {1, 2, 3, 20});
    Image& copy = *Object::Instantiate(mask).GetComponent<Image>();
    // Instantiate copies the object but not the material, so a change made through the copy shows
    // on the original as well. Give a copy its own material before changing it alone.
    copy.material()->SetFloat("_MaskType", 0);
    EXPECT_EQ(image.material()->GetFloat("_MaskType"), 0.0f);
    EXPECT_EQ(image.material()->GetVector("_Origin"), (Vec4{1, 2, 3, 20}));
    EXPECT_EQ(image.material()->GetFloat("_Missing"), 0.0f);
    // A missing property reads as 0, just like one that was set to 0; only HasProperty tells the
    // two apart.
    EXPECT_FALSE(image.material()->HasProperty("_Missing"));
}

}  // namespace
}  // namespace engine::testing
