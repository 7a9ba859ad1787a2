/*
 * Adds the shape knob, the mode LEDs and two layouts to the shared rate and depth handling. The
 * base class passes received shape, mode and sync values to the overrides here, which set the
 * controls silently. Shape moves and mode clicks are sent from here, and other slider moves go
 * back to the base. The page also listens to the device's Discovery node, whose version decides
 * whether the rate knob gets the texts of the twenty divisions.
 */
#include "pages/lfo/ZelkaLfoPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "pages/envelopes/PanelStyle.h"

namespace
{
constexpr int wavetableDrawerMode = 6;
const juce::Identifier versionProperty ("Version");

// A number other than 1 counts as LFO 2.
int zelkaLfoSource (int lfoNumber)
{
    return lfoNumber == 1 ? ZelkaDravikFrameTables::Source::lfo1 : ZelkaDravikFrameTables::Source::lfo2;
}
} // namespace

// The base gets a copy of device, not a moved one, because the Discovery child is still read from
// it afterwards. That child is looked up only once, so it must be in the tree before the page is
// built.
ZelkaLfoPage::ZelkaLfoPage (ZelkaDravikFrame& frame, juce::ValueTree device, int deviceIndex, int lfoNumber)
    : ZelkaDravikLfoPage (frame, deviceIndex, device, lfoNumber, LfoTables::RateScale { lfoNumber == 2, true }, false,
                          zelkaLfoSource (lfoNumber))
    , discoveryTree (device.getChildWithName ("Discovery"))
{
    // Promises JUCE that paint covers the whole area, so nothing behind the page is drawn first.
    setOpaque (true);
    // Behind the knobs and LEDs that overlap it.
    addAndMakeVisible (shapeSlider, 0);
    shapeSlider.setWaveform (0, wavetableDrawerMode);
    shapeSlider.nameLabel.setText ("Shape", juce::dontSendNotification);
    shapeSlider.setRange (0.0, 127.0, 1.0);
    shapeSlider.addListener (this);
    shapeSlider.setValueAndShape (0.0, juce::dontSendNotification);
    shapeSlider.placeLabelBeside();

    const char* const captions[] = { "Retrig", "Free", "Sngl" };
    for (size_t mode = 0; mode < modeButtons.size(); ++mode)
    {
        // The index is also the mode number used by modeIn and buttonClicked, so the captions must
        // stay in mode order.
        auto& button = *(modeButtons[mode] = std::make_unique<ZelkaLedButton> (captions[mode]));
        addAndMakeVisible (button);
        button.setClickingTogglesState (true);
        button.setRadioGroupId (1);
        button.addListener (this);
    }
    modeButtons[retrigger]->setToggleState (true, juce::dontSendNotification);
    // The base added the title before the LEDs existed, so it is raised above them here; false
    // leaves the keyboard focus alone.
    titleLabel.toFront (false);

    discoveryTree.addListener (this);
    // A window opened again after the handshake sees no change: the version known now counts too.
    compareVersion();
}

// JUCE ties a listener to the ValueTree object it was added to, so it is removed through the same
// member.
ZelkaLfoPage::~ZelkaLfoPage() { discoveryTree.removeListener (this); }

//==============================================================================
std::optional<bool> ZelkaLfoPage::syncIn (int controller, int value) const
{
    // No value means the controller isn't about sync and the state stays as it is, which differs
    // from false, a report of sync off.
    if (controller != lfo.zelka8SyncController)
        return std::nullopt;
    // Only 127 counts as on; 126 reads as off.
    return value == 127;
}

void ZelkaLfoPage::syncCrossed (bool nowSynced) { send (lfo.zelka8SyncController, nowSynced ? 127 : 0); }

void ZelkaLfoPage::shapeIn (int value) { shapeSlider.setValueAndShape (value, juce::dontSendNotification); }

// The mode indexes the buttons directly, so it has to lie within their range.
void ZelkaLfoPage::modeIn (int mode)
{
    // The radio group turns the others off without a notice either.
    modeButtons[(size_t) mode]->setToggleState (true, juce::dontSendNotification);
}

// Rate and depth must be forwarded, as this override hides the base's handling and they would
// otherwise send nothing.
void ZelkaLfoPage::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &shapeSlider)
        send (lfo.shapeController, (int) slider->getValue());
    else
        ZelkaDravikLfoPage::sliderValueChanged (slider);
}

void ZelkaLfoPage::buttonClicked (juce::Button* button)
{
    // Every click notice sends, the one of the button the radio group turns off included: a
    // click on another mode sends the old mode's value, then the new one's.
    for (size_t mode = 0; mode < modeButtons.size(); ++mode)
        if (button == modeButtons[mode].get())
            send (lfo.modeController, LfoTables::zelka8ModeValue ((int) mode));
}

void ZelkaLfoPage::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A ValueTree listener also hears of changes in child nodes, so the node is checked as well as
    // the property.
    if (node == discoveryTree && property == versionProperty)
        compareVersion();
}

void ZelkaLfoPage::compareVersion()
{
    QVT_Shared::compareVersionStrings (discoveryTree[versionProperty].toString(), twentyDivisionsVersion,
                                       [this] (int comparison) { relabelClockDivisions (comparison); });
}

void ZelkaLfoPage::relabelClockDivisions (int comparison)
{
    // Works in one direction: a negative comparison leaves the texts alone, so a page that has the
    // twenty divisions keeps them.
    if (comparison >= 0)
        useTwentyDivisions();
}

//==============================================================================
void ZelkaLfoPage::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void ZelkaLfoPage::layOutSmall()
{
    ProportionalLayout grid (36, 16);
    grid.addItem (titleLabel, 0, 0, getLfoNumber() == 1 ? 14 : 16, 8);
    grid.addItem (shapeSlider, 2, 11, 4, 16);
    grid.addItem (rateSlider, 7, 15, 4, 12);
    grid.addItem (depthSlider, 11, 15, 4, 12);
    // The step equals the item size of 5, so the LEDs start at 0.5, 5.5 and 10.5 and end at 15.5,
    // inside the 16 units of the grid.
    for (size_t mode = 0; mode < modeButtons.size(); ++mode)
        grid.addItem (*modeButtons[mode], 0.5 + 5.0 * (double) mode, 30, 5, 3);
    grid.performLayout (getLocalBounds());

    PanelStyle::dressSmallTitle (titleLabel, getLookAndFeel());
}

// The four numbers of a cell are its left, right, top and bottom edges, not a position and a size.
// The LEDs run from 0.25 to 1, 1.75 and 2.5, so each is 0.75 high and touches the next; moving one
// edge means moving its neighbour's too.
void ZelkaLfoPage::layOutNormal()
{
    // The title over the left half, the shape under it, the mode LEDs right of both, the knobs
    // below.
    PanelStyle::placeCells (*this, { { &titleLabel, 0, 2, 0, 1 },
                                     { &shapeSlider, 0.5f, 2.5f, 1, 3.25f },
                                     { &getModeButton (retrigger), 2.5f, 4, 0.25f, 1 },
                                     { &getModeButton (freeRunning), 2.5f, 4, 1, 1.75f },
                                     { &getModeButton (singleShot), 2.5f, 4, 1.75f, 2.5f },
                                     { &rateSlider, 0, 2, 3.25f, 6 },
                                     { &depthSlider, 2, 4, 3.25f, 6 } });

    PanelStyle::dressNormalTitle (titleLabel);
}

void ZelkaLfoPage::paint (juce::Graphics& g) { PanelStyle::paintPanel (g, *this, PanelStyle::pageOutlineColourId()); }
