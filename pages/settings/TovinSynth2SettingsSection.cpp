#include "pages/settings/TovinSynth2SettingsSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/handle/MidiDevice.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/controls/WendraTextSlider.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/tovin/state/TovinSynth2.h"

namespace
{
using TovinWendraSettingsTables::Kind;

/** One frame over each control group: the version, the button, the channel, the omni pair, each
    filter row, the thru pair, the source in use, the clock buttons, the pitch-bend selector, the
    three pairs, the tune selector and BREATH. */
constexpr int settingsMaskCount = 15;
constexpr int rowCount = 13;
/** The least height of a small layout's row: a fingertip's, its text readable at a third of it. */
constexpr double smallestRow = 30.0;
} // namespace

TovinSynth2SettingsSection::TovinSynth2SettingsSection (TovinSynth2Section& frameToUse, int, juce::ValueTree tree)
    : TovinWendraSettingsPage (frameToUse, TovinWendraSettingsTables::tovinSynth2(), tree, "FIRMWARE VERSION")
    , owner (frameToUse)
{
    for (int row = 0; row < (int) tables.rows.size(); ++row)
        for (auto* component : componentsOf (row))
            content.addAndMakeVisible (component);
    getClockInUse().setVisible (false);
    getSelector (rowOf (Kind::channel)).setVisible (false);

    for (int i = 0; i < settingsMaskCount; ++i)
        content.addAndMakeVisible (masks.add (new WendraRoundRectangleMask()));

    viewport.setViewedComponent (&content, false);
    // The small layout's rows go on below the page: the bar shows that they do.
    viewport.setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (viewport);
}

TovinSynth2SettingsSection::~TovinSynth2SettingsSection() = default;

TovinWendraSettingsPage::StateFields TovinSynth2SettingsSection::stateFields() const
{
    auto* device = owner.getMidiDevice();
    auto* state = device != nullptr ? dynamic_cast<TovinSynth2*> (device->getState()) : nullptr;
    StateFields fields;
    if (state != nullptr)
        fields.midiChannel = &state->midiChannel;
    return fields;
}

void TovinSynth2SettingsSection::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                      bool newerAvailable)
{
    // Whole versions compared: 1.4 and later have BREATH, 0.4 does not.
    const auto breathRow = rowOf (Kind::choice);
    const auto hasBreath = QVT_Shared::compareVersionStrings (current, "1.4") >= 0;
    for (int i = 0; i < getButtonCount (breathRow); ++i)
        getButton (breathRow, i).setEnabled (hasBreath);

    TovinWendraSettingsPage::setFirmwareVersions (current, latest, newerAvailable);
}

void TovinSynth2SettingsSection::spread (const juce::Array<juce::Component*>& components, int x0, int x1, int y,
                                         int height)
{
    const auto count = components.size();
    const auto each = count > 0 ? (x1 - x0) / count : 0;
    for (int i = 0; i < count; ++i)
    {
        const auto left = x0 + i * each;
        components[i]->setBounds (left, y, i == count - 1 ? x1 - left : each, height);
    }
}

void TovinSynth2SettingsSection::resized()
{
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    useTexts (small);

    // The frame places a small page below its header rows: it has all its height, and its rows scroll.
    const auto firstRowTop = small ? 0.5 : 2.0;
    // The list shows whole rows where it starts: its unit is stretched so that the last row in view
    // ends at the page's bottom edge, and the next starts below it. A short small page shows fewer
    // rows, each still tall enough to touch and to read.
    const auto units = small ? 20.0 : 30.0;
    auto rowsInView = std::floor ((units - firstRowTop) / 2.0);
    if (small)
        rowsInView = juce::jlimit (1.0, rowsInView, std::floor ((2.0 * getHeight() / smallestRow - firstRowTop) / 2.0));
    const auto u = getHeight() / (firstRowTop + 2.0 * rowsInView);
    const auto rowTop = [&] (int row) { return juce::roundToInt ((firstRowTop + 2.0 * (row - 1)) * u); };
    const auto rowHeight = [&] (int row) { return rowTop (row + 1) - rowTop (row); };

    viewport.setBounds (getLocalBounds());
    // As much room below the last row as above the first; narrower by the scroll bar, which stands
    // beside the rows, not over their right ends.
    const auto contentHeight = (int) (rowTop (rowCount) + rowHeight (rowCount) + firstRowTop * u);
    const auto width = getWidth() - (contentHeight > getHeight() ? viewport.getScrollBarThickness() : 0);
    content.setSize (width, contentHeight);
    const auto c = width / (small ? 6.0 : 11.0);
    const auto x = [&] (double columns) { return juce::roundToInt (columns * c); };

    const auto fontHeight = 0.3f * (float) rowHeight (1);
    int mask = 0;
    const auto frameOver = [&] (juce::Rectangle<int> area) { masks[mask++]->setBounds (area); };
    const auto buttonsOf = [this] (int row)
    {
        juce::Array<juce::Component*> buttons;
        for (int i = 0; i < getButtonCount (row); ++i)
            buttons.add (&getButton (row, i));
        return buttons;
    };

    for (int index = 0; index < rowCount; ++index)
    {
        const auto row = index + 1;
        const auto y = rowTop (row), h = rowHeight (row);
        auto& caption = getCaption (index);
        caption.setBounds (0, y, x (1), h);
        caption.setFont (juce::Font (fontHeight));

        const auto pairWidth = small ? 2.0 : 1.0;
        switch (tables.rows[(size_t) index].kind)
        {
            case Kind::firmware:
            {
                const auto split = x (small ? 3 : 6);
                firmware.getVersionLabel().setBounds (x (1), y, split - x (1), h);
                firmware.getVersionLabel().setFont (juce::Font (fontHeight));
                firmware.getUpdateButton().setBounds (split, y, width - split, h);
                frameOver (firmware.getVersionLabel().getBounds());
                frameOver (firmware.getUpdateButton().getBounds());
                break;
            }
            case Kind::channel:
            {
                auto& selector = getSelector (index);
                for (auto* button : buttonsOf (index))
                    button->setVisible (!small);
                selector.setVisible (small);
                spread (buttonsOf (index), x (1), width, y, h);
                selector.setBounds (x (1), y, width - x (1), h);
                frameOver ({ x (1), y, width - x (1), h });
                break;
            }
            case Kind::omni:
            case Kind::thru:
                spread (buttonsOf (index), x (1), x (1 + 2 * pairWidth), y, h);
                frameOver ({ x (1), y, x (1 + 2 * pairWidth) - x (1), h });
                break;
            case Kind::pair:
                spread (buttonsOf (index), x (1), x (3), y, h);
                frameOver ({ x (1), y, x (3) - x (1), h });
                break;
            case Kind::filters:
            {
                // Seven switches share a phone's row: its first and last keep clear of the frame's
                // rounded ends, which would otherwise cut into their texts.
                const auto layout = TovinAppLayoutHelper::getInstance();
                const auto clearOfEnds = small ? juce::roundToInt (juce::jmax (0.0f, layout->getCornerRadius() -
                                                                                         2.0f * layout->getEdgeWidth()))
                                               : 0;
                spread (buttonsOf (index), x (1) + clearOfEnds, width - clearOfEnds, y, h);
                frameOver ({ x (1), y, width - x (1), h });
                break;
            }
            case Kind::clock:
                if (small)
                {
                    // The page shows no clock in use: the sources take the whole row, so "INTERNAL"
                    // stays clear of the row's rounded end.
                    spread (buttonsOf (index), x (1), width, y, h);
                    frameOver ({});
                    frameOver ({ x (1), y, width - x (1), h });
                    break;
                }
                getClockInUse().setBounds (x (5), y, x (6) - x (5), h);
                getClockInUse().setFont (juce::Font (fontHeight));
                frameOver (getClockInUse().getBounds());
                [[fallthrough]];
            case Kind::choice:
            case Kind::touch:
                spread (buttonsOf (index), x (1), x (5), y, h);
                frameOver ({ x (1), y, x (5) - x (1), h });
                break;
            case Kind::slider:
                getSelector (index).setBounds (x (1), y, x (1 + pairWidth) - x (1), h);
                frameOver (getSelector (index).getBounds());
                break;
        }
    }
}

void TovinSynth2SettingsSection::paint (juce::Graphics& g)
{
    g.fillAll (AppColourIds::find (getLookAndFeel(), AppColourIds::editorBackgroundColourId));
}
