// The live page's keyboard geometry and the pictures of the live and voice pages of the four
// models, in the normal layout at each zoom and in the small layout's two views.

#include "pages/live/LivePageRig.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

#include <set>

using namespace LivePageTest;

namespace
{
/** A fresh page on the rig's frame, so that its first layout is the test's. */
std::unique_ptr<ZelkaDravikLivePage> freshPage (LivePageRig& rig)
{
    // The caller owns this page, which is separate from the one the frame built. It stands on the
    // rig's frame and device state, so the tests declare it after the rig and it is destroyed
    // first.
    return std::make_unique<ZelkaDravikLivePage> (rig.frame(), 0, rig.device->getState());
}

int firstWhiteKey (ZelkaDravikLivePage& page)
{
    // The scroll offset is whole white keys times the key width, so the quotient is a white key's
    // index from note 0: 1988 / 71 gives 28. Rounding hides a pixel of drift.
    return juce::roundToInt ((float) page.getViewport().getViewPosition().x / page.getKeyboard().getKeyWidth());
}

void zoom (ZelkaDravikLivePage& page, int octaves)
{
    page.getZoomButton (octaves).triggerClick();
    // A triggered click is delivered as a posted message, so the new zoom is not in place until
    // the queue has run.
    pumpPendingMessages();
}
} // namespace

TEST (LivePageLayout, KeyWidthFollowsTheZoomAndTheFirstKeyStays)
{
    struct Row
    {
        int zoomOctaves;
        int pageWidth; // the keyboard area is two thirds of it
        int keyWidth, keyboardWidth, firstScroll;
    };
    // The key width is the visible width over seven white keys an octave, rounded down: 1500 shows
    // 1000, and 1000 / 14 gives 71. The 128 notes have 75 white keys, hence 75 * 71 = 5325. Note
    // 48 is white key 28, hence 28 * 71 = 1988.
    const Row rows[] {
        { 1, 1050, 100, 7500, 2800 },
        { 2, 1500, 71, 5325, 1988 },
        { 3, 1500, 47, 3525, 1316 },
    };

    LivePageRig rig (zelka8);
    for (const auto& row : rows)
    {
        auto page = freshPage (rig);
        // The zoom is set silently before the page has a size, so the first layout already uses it
        // and no click handler takes part.
        page->getZoomButton (row.zoomOctaves).setToggleState (true, juce::dontSendNotification);
        page->setSize (row.pageWidth, 300);

        EXPECT_EQ (page->getViewport().getWidth(), row.pageWidth * 2 / 3);
        EXPECT_EQ (page->getKeyboard().getKeyWidth(), (float) row.keyWidth) << row.zoomOctaves;
        EXPECT_EQ (page->getKeyboard().getWidth(), row.keyboardWidth) << row.zoomOctaves;
        EXPECT_EQ (page->getViewport().getViewPosition().x, row.firstScroll) << "note 48 at the left edge";
    }

    // Scrolled to white key 40, the key stays first across zooms and sizes.
    auto page = freshPage (rig);
    page->setSize (1500, 300);
    // A key width of 47 at this size is the three-octave zoom, which a fresh page starts with. Key
    // 40 can stay at the left edge in each zoom, because at most 21 of the 75 white keys are in
    // view.
    page->getViewport().setViewPosition (40 * 47, 0);
    for (const auto octaves : { 1, 2, 3, 2 })
    {
        zoom (*page, octaves);
        EXPECT_EQ (firstWhiteKey (*page), 40) << octaves;
    }
    // The loop ended on two octaves, so the 800 visible pixels change the key width again and the
    // scroll offset has to be worked out anew.
    page->setSize (1200, 300);
    EXPECT_EQ (firstWhiteKey (*page), 40) << "after a resize";
    EXPECT_EQ (rig.sentWithoutChannel(), Messages {}) << "zooming sends nothing";
}

TEST (LivePageLayout, ATinyKeyboardAreaKeepsAKeyWidthOfOne)
{
    LivePageRig rig (dravik5S);
    auto page = freshPage (rig);
    // At three octaves a page 30 wide shows 20 pixels for 21 white keys, which rounds down to a
    // width of 0. The floor of 1 keeps later divisions by the key width valid.
    for (const auto width : { 0, 20, 30, 1500 })
    {
        page->setSize (width, 200);
        EXPECT_GE (page->getKeyboard().getKeyWidth(), 1.0f) << width;
        EXPECT_GE (page->getViewport().getViewPosition().x, 0) << width;
    }
    EXPECT_EQ (page->getKeyboard().getKeyWidth(), 47.0f) << "a later layout is whole again";
}

TEST (LivePageLayout, SmallViewsShowTheirControlsAndPassClicksInTheVoiceView)
{
    LivePageRig rig (zelka8);
    auto& page = rig.live();
    // Hit testing finds nothing in a hidden component, so without this the null result expected
    // below would prove nothing.
    page.setVisible (true);
    {
        // The small screen lasts as long as this object; the closing brace brings the large one
        // back for the second half of the test.
        SmallScreen small;
        page.setSize (360, 640);

        page.setViewMode (0);
        EXPECT_EQ (page.getTitle().getText(), "Keyboard");
        EXPECT_TRUE (page.getViewport().isVisible() && page.getOctaveSlider().isVisible());
        EXPECT_FALSE (page.getDirectionSlider().isVisible());

        page.setViewMode (1);
        EXPECT_EQ (page.getTitle().getText(), "Voice");
        EXPECT_TRUE (page.getDirectionSlider().isVisible() && page.getArpButton().isVisible());
        EXPECT_FALSE (page.getViewport().isVisible() || page.getOctaveSlider().isVisible());
        // Null means that neither the page nor a child takes the point. The next check shows that
        // the controls themselves still do.
        EXPECT_EQ (page.getComponentAt (1, 300), nullptr) << "a click beside the controls reaches the voice page";
        EXPECT_EQ (page.getComponentAt (page.getDirectionSlider().getBounds().getCentre()), &page.getDirectionSlider());
    }

    // Back on a large screen while the voice view was shown: every control shows again.
    page.resized();
    for (auto* control : std::initializer_list<juce::Component*> { &page.getOctaveSlider(), &page.getSustainButton(),
                                                                   &page.getViewport(), &page.getDirectionSlider() })
        EXPECT_TRUE (control->isVisible());
    // The arpeggiator button belongs to the small voice view, so the large layout has to hide it
    // again.
    EXPECT_FALSE (page.getArpButton().isVisible());
    // The page takes clicks on its own background again; pass-through must not outlive the small
    // voice view.
    EXPECT_NE (page.getComponentAt (1, 1), nullptr);
}

TEST (LivePageLayout, TheWheelsShowWhereTheyStand)
{
    // The brightest row down a wheel's middle is its marker: a share of the height from the top.
    const auto markerHeight = [] (juce::Slider& wheel)
    {
        const auto picture = snapshotOf (wheel);
        const auto x = picture.getWidth() / 2;
        auto brightest = 0;
        // The comparison is strict, so the topmost of equally bright rows wins.
        for (int y = 1; y < picture.getHeight(); ++y)
            if (picture.getPixelAt (x, y).getPerceivedBrightness() >
                picture.getPixelAt (x, brightest).getPerceivedBrightness())
                brightest = y;
        return 1.0f - (float) brightest / (float) picture.getHeight();
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        auto& page = rig.live();
        page.setBounds (0, 0, 1200, 330);
        auto& mod = page.getModWheel();
        auto& bend = page.getPitchBendWheel();
        // The bend runs from -8192 to 8191, so its rest value 0 stands at half height, while the
        // modulation wheel's 0 is at the bottom. The tolerance of 0.08 leaves room for the
        // marker's own thickness.
        const struct
        {
            juce::Slider& wheel;
            double value;
            float height;
        } cases[] = { { mod, 0, 0.0f },  { mod, 127, 1.0f },   { mod, 64, 0.5f },
                      { bend, 0, 0.5f }, { bend, 8191, 1.0f }, { bend, -8192, 0.0f } };
        for (const auto& c : cases)
        {
            c.wheel.setValue (c.value, juce::dontSendNotification);
            EXPECT_NEAR (markerHeight (c.wheel), c.height, 0.08f) << model << " " << c.value;
        }

        // A wheel, not a flat panel: its face is shaded from the middle to its ends.
        const auto picture = snapshotOf (mod);
        // Distinct colours down the middle column are counted. A flat face with a marker would
        // give just a few.
        std::set<juce::uint32> shades;
        for (int y = 0; y < picture.getHeight(); ++y)
            shades.insert (picture.getPixelAt (picture.getWidth() / 2, y).getARGB());
        EXPECT_GT (shades.size(), 20u) << model;
    }
}

TEST (LivePageLayout, Pictures)
{
    ContactSheet live, voice;
    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        auto& page = rig.live();

        for (const auto octaves : { 1, 2, 3 })
        {
            page.setBounds (0, 0, 1200, 330);
            zoom (page, octaves);
            const auto where = juce::String (model) + " zoom " + juce::String (octaves);
            live.push_back ({ where, LayoutCheck::checkedSnapshotOf (page, where) });
            // One zoom per model is also written as a picture of its own; the others appear on the
            // contact sheet.
            if (octaves == 2)
                Pictures::writeForReview (live.back().second, "zelka_dravik_live", juce::String (model) + "_zoom2");
        }
        auto& voicePage = rig.voice();
        voicePage.setBounds (0, 0, 240, 600);
        voice.push_back ({ juce::String (model) + " voice",
                           LayoutCheck::checkedSnapshotOf (voicePage, juce::String (model) + " voice") });

        // Declared after the large pictures and gone at the end of this pass, so the next model is
        // built and drawn on a large screen first.
        SmallScreen small;
        for (const auto view : { 0, 1 })
        {
            page.setBounds (0, 0, 360, 640);
            page.setViewMode (view);
            const auto where = juce::String (model) + " small view " + juce::String (view);
            live.push_back ({ where, LayoutCheck::checkedSnapshotOf (page, where) });
            Pictures::writeForReview (live.back().second, "zelka_dravik_live",
                                      juce::String (model) + "_small" + juce::String (view));
        }
        voicePage.setBounds (0, 0, 360, 640);
        voice.push_back ({ juce::String (model) + " voice small",
                           LayoutCheck::checkedSnapshotOf (voicePage, juce::String (model) + " voice small") });
    }
    // Each model adds five live pictures, three zooms and two small views, and two voice pictures.
    Pictures::expectWritten (writeContactSheet ("zelka_dravik_live_pages", live, 5));
    Pictures::expectWritten (writeContactSheet ("zelka_dravik_voice_pages", voice, 4));
}
