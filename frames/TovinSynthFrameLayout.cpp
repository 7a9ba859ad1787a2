// The first Tovin synthesizer's frame on screen: the full layout shows every sound page at once
// around the volume, live and setup controls; the small layout shows one page at a time, chosen by
// a strip of page buttons. Both come in a landscape and a portrait arrangement.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/SmallestText.h"
#include "frames/TovinSynthFrame.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "pages/effects/TovinSynthFxSection.h"
#include "pages/envelopes/TovinSynthEnvelopeSections.h"
#include "pages/filter/TovinSynthFilterSection.h"
#include "pages/lfo/TovinSynthLfoSection.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "pages/oscillator/TovinSynthOscSection.h"
#include "pages/settings/TovinSynthSettingsSection.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"

namespace
{
/** A component's place in units of the layout's grid. */
struct SynthFrameCell
{
    // Must not be null: placeInGrid dereferences it for each cell.
    juce::Component* component;
    double x, y, width, height;
};

// The grid is given as rows, then columns, while a cell gives x in columns before y in rows. In
// the grid of 33 rows and 11 columns, the cell { &volumeBox, 7, 29, 1, 4 } is one column wide at
// column 7 and fills rows 29 to 32, the last four.
void placeInGrid (juce::Rectangle<int> area, int rows, int columns, std::initializer_list<SynthFrameCell> cells)
{
    ProportionalLayout layout (rows, columns);
    for (const auto& cell : cells)
        layout.addItem (*cell.component, cell.x, cell.y, cell.width, cell.height);
    layout.performLayout (area);
}

/** The first row of the small layout's bottom band, where the controls sit on their bar. */
int smallBandTop (int height, bool portrait)
{
    return TovinSynthPageCodes::roundHalfEven (2.0 * height / (portrait ? 26.0 : 14.0));
}

// Positions in pageButtons, which pageOfButton and the cells of the small layout share; a
// reordered strip has to change these too.
constexpr int filterButton = 2, keyboardButton = 3;
} // namespace

// Goes by way of the buttons, so it reaches just the pages that pageOfButton names. An index for
// which it returns null is skipped.
void TovinSynthSection::setSoundPagesVisible (bool visible)
{
    for (int i = 0; i < (int) pageButtons.size(); ++i)
        if (auto* page = pageOfButton (i))
            page->setVisible (visible);
}

// Sets the caption scale, runs one of the two layouts and then places the pages that cover the
// whole frame. The layouts also switch visibility, so a change between small and full takes effect
// here.
void TovinSynthSection::resized()
{
    // Strictly narrower than high, so a square frame takes the landscape arrangement. paint makes
    // the same test and has to agree with it.
    const auto portrait = getWidth() < getHeight();
    // The look's button captions are sized for a frame of this shorter side; another window shows
    // them in proportion, as its cells are. On a small screen the pixels are real ones: there the
    // captions keep at least their designed height.
    constexpr float designedShorterSide = 660.0f;
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    // With a shorter side of 990 the captions grow to 1.5 times their size. With 330 they shrink
    // to half in the full layout but stay at 1.0 in the small one.
    const auto scale = (float) juce::jmin (getWidth(), getHeight()) / designedShorterSide;
    look.setButtonFontScale (small ? juce::jmax (1.0f, scale) : scale);

    if (small)
        layOutSmall (portrait);
    else
        layOutFull (portrait);

    // These three get the whole frame even while hidden, so showing one later needs no new layout.
    for (auto* page : { (juce::Component*) settingsPage.get(), (juce::Component*) livePage.get(),
                        (juce::Component*) presetPage.get() })
        page->setBounds (getLocalBounds());
    coverKeyboardPage();
}

// Brings back what layOutSmall hid and hides the strip and the volume bar, because the same
// components serve both layouts and keep the visibility that the last one gave them.
void TovinSynthSection::layOutFull (bool portrait)
{
    for (auto& button : pageButtons)
        button.setVisible (false);
    volumeBar.setVisible (false);
    volumeBarCaption.setVisible (false);
    setSoundPagesVisible (true);
    for (auto* shown : { (juce::Component*) &volumeBox, (juce::Component*) &volumeCaption,
                         (juce::Component*) &liveCaption, (juce::Component*) &setupCaption })
        shown->setVisible (true);

    // Both grids hold the same components, and only the filter page changes its size in cells: 11
    // rows in portrait, 15 in landscape. The captions take one row and the controls the four below
    // it, ending on the last row: 39 + 1 + 4 = 44 and 28 + 1 + 4 = 33. A component left out of one
    // grid would keep its bounds from the other.
    if (portrait)
        placeInGrid (getLocalBounds(), 44, 8,
                     { { oscillatorPage.get(), 0, 0, 4, 17 },
                       { lfoPage.get(), 4, 0, 4, 17 },
                       { filterPage.get(), 0, 17, 3, 11 },
                       { keyboardPage.get(), 5, 17, 3, 11 },
                       { filterEnvelopePage.get(), 0, 28, 4, 11 },
                       { ampEnvelopePage.get(), 4, 28, 4, 11 },
                       { effectsPage.get(), 0, 39, 4, 5 },
                       { &volumeCaption, 4, 39, 1, 1 },
                       { &liveCaption, 5, 39, 2, 1 },
                       { &setupCaption, 7, 39, 1, 1 },
                       { &volumeBox, 4, 40, 1, 4 },
                       { &liveButton, 5, 40, 2, 4 },
                       { &setupButton, 7, 40, 1, 4 } });
    else
        placeInGrid (getLocalBounds(), 33, 11,
                     { { oscillatorPage.get(), 0, 0, 4, 17 },
                       { lfoPage.get(), 7, 0, 4, 17 },
                       { filterPage.get(), 4, 0, 3, 15 },
                       { keyboardPage.get(), 4, 22, 3, 11 },
                       { filterEnvelopePage.get(), 0, 17, 4, 11 },
                       { ampEnvelopePage.get(), 7, 17, 4, 11 },
                       { effectsPage.get(), 0, 28, 4, 5 },
                       { &volumeCaption, 7, 28, 1, 1 },
                       { &liveCaption, 8, 28, 2, 1 },
                       { &setupCaption, 10, 28, 1, 1 },
                       { &volumeBox, 7, 29, 1, 4 },
                       { &liveButton, 8, 29, 2, 4 },
                       { &setupButton, 10, 29, 1, 4 } });

    // Has to follow the grid, because the font comes from the height just given: a caption 40
    // pixels high gets a 20-pixel font, and a very low one stops at smallestTextHeight.
    for (auto* caption : { &volumeCaption, &liveCaption, &setupCaption })
        caption->setFont (juce::Font (juce::jmax (smallestTextHeight, (float) caption->getHeight() * 0.5f)));
}

// Hides the sound pages first and then shows those whose button is on, so the result follows the
// toggle states and not what was visible before.
void TovinSynthSection::layOutSmall (bool portrait)
{
    for (auto& button : pageButtons)
        button.setVisible (true);
    volumeBar.setVisible (true);
    volumeBarCaption.setVisible (true);
    setSoundPagesVisible (false);
    for (auto* hidden : { (juce::Component*) &volumeBox, (juce::Component*) &volumeCaption,
                          (juce::Component*) &liveCaption, (juce::Component*) &setupCaption })
        hidden->setVisible (false);

    for (int i = 0; i < (int) pageButtons.size(); ++i)
    {
        auto* page = pageOfButton (i);
        // The filter button can still be on while the live page is open. Without this test a
        // resize would show the filter page along with it.
        const auto filterUnderLivePage = i == filterButton && livePage->isVisible();
        if (pageButtons[(size_t) i].getToggleState() && page != nullptr && !filterUnderLivePage)
            page->setVisible (true);
    }

    auto& b = pageButtons;
    // The keyboard page is not in this list: it gets the whole frame further down instead of the
    // shared page cell.
    const std::initializer_list<juce::Component*> soundPages { oscillatorPage.get(),  lfoPage.get(),
                                                               filterPage.get(),      filterEnvelopePage.get(),
                                                               ampEnvelopePage.get(), effectsPage.get() };

    if (portrait)
    {
        // Two rows of four buttons take grid rows 0 to 3, the page rows 4 to 16 and the controls
        // the last two. At a height of 1300 a row is 50 pixels, so the page starts at 200.
        placeInGrid (getLocalBounds(), 26, 8,
                     { { &b[0], 0, 0, 2, 2 },
                       { &b[1], 2, 0, 2, 2 },
                       { &b[2], 4, 0, 2, 2 },
                       { &b[keyboardButton], 6, 0, 2, 2 },
                       { &b[4], 0, 2, 2, 2 },
                       { &b[5], 2, 2, 2, 2 },
                       { &b[6], 4, 2, 2, 2 },
                       { &b[7], 6, 2, 2, 2 },
                       { &liveButton, 0, 24, 2, 2 },
                       { &volumeBar, 2, 24, 4, 2 },
                       { &setupButton, 6, 24, 2, 2 } });
        // They all get the same cell, so two of them visible at once would lie on top of each
        // other.
        for (auto* page : soundPages)
            placeInGrid (getLocalBounds(), 26, 8, { { page, 0, 4, 8, 13 } });
    }
    else
    {
        // The page fills the four left columns from top to bottom. The three right columns hold
        // the buttons, three to a row with the live button ninth, and the volume and setup
        // controls on the last two rows.
        placeInGrid (getLocalBounds(), 14, 7,
                     { { &b[0], 4, 0, 1, 2 },
                       { &b[1], 5, 0, 1, 2 },
                       { &b[2], 6, 0, 1, 2 },
                       { &b[keyboardButton], 4, 2, 1, 2 },
                       { &b[4], 5, 2, 1, 2 },
                       { &b[5], 6, 2, 1, 2 },
                       { &b[6], 4, 4, 1, 2 },
                       { &b[7], 5, 4, 1, 2 },
                       { &liveButton, 6, 4, 1, 2 },
                       { &volumeBar, 4, 12, 2, 2 },
                       { &setupButton, 6, 12, 1, 2 } });
        for (auto* page : soundPages)
            placeInGrid (getLocalBounds(), 14, 7, { { page, 0, 0, 4, 14 } });
    }

    keyboardPage->setBounds (getLocalBounds());
    // The caption lies on the bar itself, so its bounds can be copied only after the grid has
    // placed the bar.
    volumeBarCaption.setBounds (volumeBar.getBounds());
    volumeBarCaption.setFont (juce::Font ((float) volumeBarCaption.getHeight() * 0.3f));
}

void TovinSynthSection::paint (juce::Graphics& g)
{
    if (!TovinAppLayoutHelper::getInstance()->isSmallLayout())
        return;

    const auto portrait = getWidth() < getHeight();
    const auto band = getLocalBounds().withTop (smallBandTop (getHeight(), portrait));
    g.setColour (juce::Colour (barColour));
    g.fillRect (band);
    g.setColour (juce::Colour (outlineColour));
    g.drawRect (band, 1);

    // This setting belongs to the whole desktop and is renewed with each paint of the small
    // layout, so it follows the live page at the next repaint after that page opens or closes.
    juce::Desktop::getInstance().setOrientationsEnabled (
        livePage->isVisible() ? TovinAppLayoutHelper::landscapeOrientations
                              : TovinAppLayoutHelper::getInstance()->getAllowedOrientations());
}
