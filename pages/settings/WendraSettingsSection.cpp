#include "pages/settings/WendraSettingsSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/handle/MidiDevice.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/SmallestText.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/wendra/state/Wendra.h"

namespace
{
using TovinWendraSettingsTables::Kind;

bool smallScreen() { return TovinAppLayoutHelper::getInstance()->isSmallLayout(); }

constexpr int wendraPageButtonGroup = 12;
constexpr int largeColumns = 9, largeRows = 14;
constexpr int smallColumns = 8, smallRows = 9;
/** How far, in columns, a small row of one-column buttons keeps from each of its rounded ends. */
constexpr double smallRoundedEndClearance = 0.2;

/** The width of the widest line of `text` in `font` when its words are broken into at most `lines`
    lines (one or two) as evenly as they go. */
float widestLineOfCaption (const juce::Font& font, const juce::String& text, int lines)
{
    auto widest = font.getStringWidthFloat (text);
    if (lines < 2)
        return widest;

    const auto words = juce::StringArray::fromTokens (text, " ", {});
    for (int split = 1; split < words.size(); ++split)
    {
        const auto first = words.joinIntoString (" ", 0, split);
        const auto second = words.joinIntoString (" ", split);
        widest = juce::jmin (widest, juce::jmax (font.getStringWidthFloat (first), font.getStringWidthFloat (second)));
    }
    return widest;
}
} // namespace

/** A row's place in one screen mode: its page and grid row, the caption's column (large screen
    only), and its controls from `start`, each `width` wide, one every `step` columns (a selector
    or the firmware panel's version and button are controls too). The clock's row puts the source
    in use after its four buttons, `extraWidth` wide. */
struct WendraSettingsSection::Place
{
    struct Mode
    {
        int page, row, captionColumn;
        double start, step, width, extraWidth;
    };
    Mode small, large;
};

const WendraSettingsSection::Place& WendraSettingsSection::placeOf (int row)
{
    // In the order of the Wendra's rows.
    static const Place places[] {
        { { 0, 1, 0, 0, 4, 4, 0 }, { 0, 1, 0, 1, 4, 4, 0 } },  // firmware
        { { 0, 2, 0, 0, 0, 8, 0 }, { 0, 2, 0, 1, 0, 2, 0 } },  // MIDI CHANNEL
        { { 0, 3, 0, 0, 4, 4, 0 }, { 0, 3, 0, 1, 1, 1, 0 } },  // MIDI IN OMNI
        { { 0, 4, 0, 0, 1, 1, 0 }, { 0, 4, 0, 1, 1, 1, 0 } },  // DIN MIDI IN FILTERS
        { { 0, 5, 0, 0, 1, 1, 0 }, { 0, 5, 0, 1, 1, 1, 0 } },  // DIN MIDI OUT FILTERS
        { { 0, 6, 0, 0, 4, 4, 0 }, { 0, 6, 0, 1, 1, 1, 0 } },  // MIDI ROUTING
        { { 0, 7, 0, 0, 4, 4, 0 }, { 0, 7, 0, 1, 1, 1, 0 } },  // METRONOME
        { { 0, 8, 0, 0, 1, 1, 4 }, { 0, 8, 0, 1, 1, 1, 1 } },  // CLOCK SOURCE
        { { 1, 5, 0, 0, 0, 8, 0 }, { 0, 9, 0, 1, 0, 2, 0 } },  // PITCHBEND RANGE
        { { 1, 6, 0, 0, 4, 4, 0 }, { 0, 10, 0, 1, 1, 1, 0 } }, // SEQ TRANSPORT
        { { 1, 7, 0, 0, 4, 4, 0 }, { 0, 11, 0, 1, 1, 1, 0 } }, // LOCAL
        { { 1, 8, 0, 0, 4, 4, 0 }, { 0, 12, 0, 1, 1, 1, 0 } }, // ARP/SEQ OUT
        { { 1, 1, 0, 0, 4, 4, 0 }, { 0, 2, 3, 4, 1, 1, 0 } },  // MPE MODE
        { { 1, 2, 0, 0, 4, 4, 0 }, { 0, 2, 6, 7, 1, 1, 0 } },  // MPE MASTER CHAN
        { { 1, 3, 0, 0, 0, 8, 0 }, { 0, 3, 3, 4, 0, 2, 0 } },  // MPE NUM CHANS
        { { 1, 4, 0, 0, 0, 8, 0 }, { 0, 3, 6, 7, 0, 2, 0 } },  // MPE PB RANGE
        { { 2, 1, 0, 0, 4, 4, 0 }, { 0, 13, 0, 1, 1, 1, 0 } }, // MIDI-IN OCT OFFSET
        { { 2, 2, 0, 0, 0, 8, 0 }, { 1, 1, 0, 1, 0, 2, 0 } },  // GLOBAL TUNING
        { { 2, 3, 0, 0, 2, 2, 0 }, { 1, 2, 0, 1, 1, 1, 0 } },  // TOUCH SENSITIVITY
    };
    return places[juce::jlimit (0, (int) std::size (places) - 1, row)];
}

WendraSettingsSection::WendraSettingsSection (WendraSection& frameToUse, int, juce::ValueTree tree)
    : TovinWendraSettingsPage (frameToUse, TovinWendraSettingsTables::wendra(), tree,
                               smallScreen() ? "FW VERSION" : "FIRMWARE VERSION")
    , owner (frameToUse)
{
    const auto small = smallScreen();

    for (int row = 0; row < (int) tables.rows.size(); ++row)
        for (auto* component : componentsOf (row))
            addAndMakeVisible (component);
    getClockInUse().setVisible (false);
    const auto channelRow = rowOf (Kind::channel);
    for (int i = 0; i < getButtonCount (channelRow); ++i)
        getButton (channelRow, i).setVisible (false);

    for (auto* label : { &titleCaption, &touchNote })
    {
        label->setColour (juce::Label::textColourId, juce::Colour (0xff373737));
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
        label->setEditable (false);
    }
    titleCaption.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (titleCaption);

    for (const auto* text : { "PAGE 1", "PAGE 2", "PAGE 3" })
    {
        auto* button = pageButtons.add (new juce::TextButton (text));
        button->setClickingTogglesState (true);
        button->setRadioGroupId (wendraPageButtonGroup, juce::dontSendNotification);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    pageButtons[0]->setToggleState (true, juce::dontSendNotification);

    touchNote.setText ("*TOUCH SENSITIVITY CHANGES ARE APPLIED AFTER REBOOTING YOUR WENDRA",
                       juce::dontSendNotification);
    touchNote.setJustificationType (juce::Justification::centred);
    addChildComponent (touchNote);

    useLayoutTexts (small);

    // Over everything else, letting clicks through.
    for (size_t i = 0; i < tables.rows.size() + 2; ++i)
        addAndMakeVisible (masks.add (new WendraRoundRectangleMask()));

    showPage (0);
}

WendraSettingsSection::~WendraSettingsSection() = default;

TovinWendraSettingsPage::StateFields WendraSettingsSection::stateFields() const
{
    auto* device = owner.getMidiDevice();
    auto* state = device != nullptr ? dynamic_cast<Wendra*> (device->getState()) : nullptr;
    if (state == nullptr)
        return {};
    return { &state->midiChannel, &state->mpeEnabled, &state->mpeMasterChannel, &state->mpeChannelCount,
             &state->omniEnabled };
}

void WendraSettingsSection::decodeTouchSensitivity (const juce::MidiMessage& report, juce::Array<juce::uint8>& values)
{
    std::array<juce::uint8, 16> decoded {};
    if (!TovinWendraSettingsTables::decodeTouchSensitivity (report.getRawData(), report.getRawDataSize(), decoded))
        return;

    values.clearQuick();
    for (const auto value : decoded)
        values.add (value);
}

void WendraSettingsSection::touchSent()
{
    touchNoteShown = true;
    touchNote.setVisible (true);
}

void WendraSettingsSection::buttonClicked (juce::Button* button)
{
    if (const auto page = pageButtons.indexOf (dynamic_cast<juce::TextButton*> (button)); page >= 0)
    {
        if (button->getToggleState())
            showPage (page);
        return;
    }
    TovinWendraSettingsPage::buttonClicked (button);
}

int WendraSettingsSection::pageOf (int row, bool small) const
{
    return small ? placeOf (row).small.page : placeOf (row).large.page;
}

void WendraSettingsSection::showPage (int page)
{
    const auto small = smallScreen();
    shownPage = page;
    pageButtons[page]->setToggleState (true, juce::dontSendNotification);
    const auto channelRow = rowOf (Kind::channel);
    const auto clockRow = rowOf (Kind::clock);
    const auto touchRow = rowOf (Kind::touch);

    for (int row = 0; row < (int) tables.rows.size(); ++row)
    {
        const auto shown = pageOf (row, small) == page;
        for (auto* component : componentsOf (row))
            component->setVisible (shown);
        masks[row + 1]->setVisible (shown);
    }

    // The channel buttons stay hidden; the source in use shows only while AUTO is chosen, and the
    // touch note only beside the touch buttons once a setting left.
    for (int i = 0; i < getButtonCount (channelRow); ++i)
        getButton (channelRow, i).setVisible (false);
    getClockInUse().setVisible (pageOf (clockRow, small) == page &&
                                onButton (clockRow) == TovinWendraSettingsTables::autoClockSource);
    masks.getLast()->setVisible (pageOf (clockRow, small) == page);
    touchNote.setVisible (touchNoteShown && pageOf (touchRow, small) == page);
    repaint();
}

void WendraSettingsSection::useLayoutTexts (bool small)
{
    useTexts (small);
    titleCaption.setText (small ? "PAGE" : "SETTINGS PAGE", juce::dontSendNotification);
}

void WendraSettingsSection::resized()
{
    // The window may have moved between the full and the small layouts since the texts were chosen.
    const auto small = smallScreen();
    useLayoutTexts (small);
    pageButtons[2]->setVisible (small);
    if (!small && shownPage == 2)
    {
        pageButtons[1]->setToggleState (true, juce::dontSendNotification);
        shownPage = 1;
    }

    auto area = getLocalBounds();
    const auto captionWidth = small ? juce::jmin (area.getWidth(), juce::roundToInt (area.getWidth() * 0.125)) : 0;
    const auto captionArea = area.removeFromLeft (captionWidth);

    ProportionalLayout captions (smallRows, 1);
    ProportionalLayout grid (small ? smallRows : largeRows, small ? smallColumns : largeColumns);
    auto& captionGrid = small ? captions : grid;

    captionGrid.addComponent (titleCaption, 0, 0, 1, 1);
    const double pageButtonStart = small ? 2 : 1, pageButtonWidth = small ? 2 : 4;
    for (int i = 0; i < pageButtons.size(); ++i)
        grid.addComponent (*pageButtons[i], 0, pageButtonStart + pageButtonWidth * i, pageButtonWidth, 1);
    grid.addComponent (*masks[0], 0, pageButtonStart, small ? 6 : 8, 1);

    for (int row = 0; row < (int) tables.rows.size(); ++row)
    {
        const auto& place = small ? placeOf (row).small : placeOf (row).large;
        auto components = componentsOf (row);
        captionGrid.addComponent (*components[0], place.row, small ? 0 : place.captionColumn, 1, 1);
        components.remove (0);

        const auto& kind = tables.rows[(size_t) row].kind;
        if (kind == Kind::channel)
            components = { &getSelector (row) };
        if (kind == Kind::clock)
            components.removeFirstMatchingValue (&getClockInUse());

        // The small layout's rows are as high as their rounded ends are wide: a row of one-column
        // buttons keeps them clear of the ends, so no text lies under them.
        const auto span = place.step * (components.size() - 1) + place.width;
        const auto clearance = small && place.width <= 1.0 ? smallRoundedEndClearance : 0.0;
        const auto scale = (span - 2.0 * clearance) / span;
        auto x = place.start + clearance;
        for (auto* component : components)
        {
            grid.addComponent (*component, place.row, x, place.width * scale, 1);
            x += place.step * scale;
        }
        grid.addComponent (*masks[row + 1], place.row, place.start, span, 1);

        if (kind == Kind::clock)
        {
            const auto textStart = place.start + 4 * place.step;
            grid.addComponent (getClockInUse(), place.row, textStart, place.extraWidth, 1);
            grid.addComponent (*masks.getLast(), place.row, textStart, place.extraWidth, 1);
        }
    }

    if (small)
        grid.addComponent (touchNote, 4, 0, 8, 1);
    else
        grid.addComponent (touchNote, 2, 5, 4, 1);

    captions.performLayout (captionArea);
    grid.performLayout (area);
    sizeTexts (area.getHeight() / (double) (small ? smallRows : largeRows));
    showPage (shownPage);
}

void WendraSettingsSection::sizeTexts (double rowHeight)
{
    // One size for every caption and value text, as high as the other family's page makes them,
    // and lower when the longest caption would otherwise not fit its cell on one line, but never
    // under the smallest text.
    juce::Array<juce::Label*> captions { &titleCaption };
    for (int row = 0; row < (int) tables.rows.size(); ++row)
        captions.add (&getCaption (row));

    // The small layout's narrow caption column takes two lines a caption.
    const auto lines = smallScreen() ? 2 : 1;
    auto height = 0.3f * (float) rowHeight;
    for (auto* caption : captions)
    {
        const auto area = caption->getBorderSize().subtractedFrom (caption->getLocalBounds());
        const auto unitFont = getLookAndFeel().getLabelFont (*caption).withHeight (1.0f);
        const auto perPixel = widestLineOfCaption (unitFont, caption->getText(), lines);
        if (perPixel > 0.0f && area.getWidth() > 0)
            height = juce::jmin (height, (float) area.getWidth() / perPixel, (float) area.getHeight() / (float) lines);
    }

    const juce::Font font (juce::jmax (smallestTextHeight, height));
    for (auto* label : captions)
        label->setFont (font);
    for (auto* label : { &firmware.getVersionLabel(), &getClockInUse(), &touchNote })
        label->setFont (font);
}

void WendraSettingsSection::paint (juce::Graphics& g)
{
    g.fillAll (AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId));

    // A row of buttons kept clear of its rounded ends keeps its ends in the buttons' grey.
    if (!smallScreen())
        return;
    g.setColour (AppColourIds::find (getLookAndFeel(), AppColourIds::buttonOffColourId));
    for (int row = 0; row < (int) tables.rows.size(); ++row)
        if (placeOf (row).small.width <= 1.0 && masks[row + 1]->isVisible())
            g.fillRect (masks[row + 1]->getBounds());
}
