/*
 * Stacks two librarians and a sample page behind three radio tabs and shares incoming messages out
 * among them. A SysEx message goes to one librarian, chosen by its type byte, and to the sample
 * page as well; program changes go to the kits, and the pattern select controller, start and stop
 * to the patterns. A tab click changes visibility alone, so a hidden child still receives its
 * messages and is up to date when shown.
 */
#include "rhythm/TovinRhythmPresetPageSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinRhythmMessages.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
constexpr int tabRadioGroup = 4;

struct TabLook
{
    const char* caption;
    const char* image;
    int imageSize;
};

/** In the order of `TovinRhythmPresetPageSection::Tab`. */
const TabLook tabLooks[] = {
    { "PATTERNS", BinaryData::block_png, BinaryData::block_pngSize },
    { "KITS", BinaryData::param_png, BinaryData::param_pngSize },
    { "SAMPLES", BinaryData::sample_png, BinaryData::sample_pngSize },
};

// Rounds a fractional edge to whole pixels. Neighbours share the same computed edge, so the tabs
// and the page below them meet without a gap.
int presetPageEdge (double units) { return (int) std::nearbyint ((float) units); }

bool isKitSysEx (const juce::MidiMessage& message)
{
    // The type is byte 5, so a shorter message has none. It counts as not a kit message and goes
    // to the pattern librarian.
    if (message.getRawDataSize() <= 5)
        return false;
    const int type = message.getRawData()[5];
    return type == TovinRhythmMessages::kitDataType || type == TovinRhythmMessages::kitNameType ||
           type == TovinRhythmMessages::kitStoreType;
}
} // namespace

TovinRhythmPresetPageSection::TovinRhythmPresetPageSection (TovinRhythmSection& frame, int source)
    : TovinRhythmPage (frame)
    , patternSection (frame, source, TovinRhythmPresetSection::Kind::patterns)
    , kitSection (frame, source, TovinRhythmPresetSection::Kind::kits)
    , samplePage (frame)
{
    // Children are stacked in the order they are added: the sample page covers the kit librarian,
    // and the tabs and title, added later, stay above all three.
    addAndMakeVisible (patternSection);
    addChildComponent (kitSection);
    addChildComponent (samplePage);
    samplePage.onLockChanged = [this] (bool locked) { setTabsLocked (locked); };

    for (size_t i = 0; i < tabs.size(); ++i)
    {
        const auto& look = tabLooks[i];
        auto& tab = tabs[i];
        tab = std::make_unique<TovinImageTextButton> (look.caption,
                                                      juce::ImageCache::getFromMemory (look.image, look.imageSize));
        tab->setClickingTogglesState (true);
        tab->setRadioGroupId (tabRadioGroup);
        tab->addListener (this);
        addAndMakeVisible (*tab);
    }
    // Silent, because the visibility set above already matches this tab.
    getTab (Tab::patterns).setToggleState (true, juce::dontSendNotification);

    title.setJustificationType (juce::Justification::centred);
    title.setEditable (false);
    addAndMakeVisible (title);
}

TovinRhythmPresetPageSection::~TovinRhythmPresetPageSection()
{
    for (auto& tab : tabs)
        tab->removeListener (this);
}

void TovinRhythmPresetPageSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (message.isSysEx())
    {
        (isKitSysEx (message) ? kitSection : patternSection).setUiVal (message, source);
        samplePage.setUiVal (message, source);
    }
    else if (message.isProgramChange())
        kitSection.setUiVal (message, source);
    else if (message.isControllerOfType (TovinRhythmMessages::patternSelectCc) || message.isMidiStart() ||
             message.isMidiStop())
        patternSection.setUiVal (message, source);
}

void TovinRhythmPresetPageSection::refreshLocalBanks()
{
    // Besides refilling its list, a librarian whose instrument names are incomplete asks for them
    // here, so this can send MIDI.
    patternSection.refreshLocalBank();
    kitSection.refreshLocalBank();
}

void TovinRhythmPresetPageSection::setTabsLocked (bool locked)
{
    for (auto& tab : tabs)
        tab->setEnabled (!locked);
}

void TovinRhythmPresetPageSection::buttonClicked (juce::Button* button)
{
    // The tab being turned off reports a click as well and must not switch the pages.
    if (!button->getToggleState())
        return;

    // The sample page lies over the kit librarian, whose ground shows around it.
    const bool patterns = button == &getTab (Tab::patterns);
    patternSection.setVisible (patterns);
    kitSection.setVisible (!patterns);
    samplePage.setVisible (button == &getTab (Tab::samples));
}

void TovinRhythmPresetPageSection::resized()
{
    const int W = getWidth(), H = getHeight();
    patternSection.setBounds (getLocalBounds());
    kitSection.setBounds (getLocalBounds());

    auto& samples = getTab (Tab::samples);
    auto& patterns = getTab (Tab::patterns);
    auto& kits = getTab (Tab::kits);

    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
    {
        // The last tab takes what the division by three leaves over: W = 800 gives widths of 266,
        // 266 and 268.
        const int y0 = presetPageEdge (2.0 * H / 26), y1 = presetPageEdge (4.0 * H / 26), t = W / 3;
        title.setVisible (false);
        samples.setBounds (0, y0, t, y1 - y0);
        patterns.setBounds (t, y0, t, y1 - y0);
        kits.setBounds (2 * t, y0, W - 2 * t, y1 - y0);
        for (auto& tab : tabs)
            tab->setLabelText ({});
        samplePage.setBounds (0, y1, W, H - y1);
        return;
    }

    // The left margin m stays free of tabs. With W = 1100 and H = 580, m is 100, the tabs run from
    // y = 20 to 90, and their widths are 333, 333 and 334.
    const int m = presetPageEdge (W / 11.0), y0 = presetPageEdge (2.0 * H / 58), y1 = presetPageEdge (9.0 * H / 58),
              t = (W - m) / 3;
    title.setVisible (true);
    title.setBounds (m, 0, W - m, y0);
    title.setFont (juce::Font (0.5f * (float) title.getHeight()));
    samples.setBounds (m, y0, t, y1 - y0);
    patterns.setBounds (m + t, y0, t, y1 - y0);
    kits.setBounds (m + 2 * t, y0, W - m - 2 * t, y1 - y0);
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setLabelText (tabLooks[i].caption);
    samplePage.setBounds (m, y1, W - m, H - y1);
}
