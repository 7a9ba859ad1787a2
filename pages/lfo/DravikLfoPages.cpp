/*
 * Adds a shape knob, a mode selector and the sync bit to the LFO page it derives from, and lays
 * all of it out for several models. Values from the device come in through the small hooks
 * (syncIn, shapeIn, modeIn), which set the controls silently; user edits go out through the
 * listener calls. The sync state takes its own way through the frame, and the model id settles the
 * small layout.
 */
#include "pages/lfo/DravikLfoPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "pages/envelopes/PanelStyle.h"

namespace
{
constexpr int lfoShapesDrawerMode = 7;

// LFO 3 gets the code of LFO 2, since anything but 1 falls to the second case.
int dravikLfoSource (int lfoNumber)
{
    // The Dravik frames do not read the code; the Zelka 5S echoes both LFO pages' alike.
    return lfoNumber == 1 ? ZelkaDravikFrameTables::Source::lfo1 : ZelkaDravikFrameTables::Source::lfo2;
}
} // namespace

DravikLfoPage::DravikLfoPage (ZelkaDravikFrame& frame, int deviceIndex, int lfoNumber)
    : ZelkaDravikLfoPage (frame, deviceIndex, {}, lfoNumber, LfoTables::RateScale { false }, true,
                          dravikLfoSource (lfoNumber))
    , modelId (frame.getFrameModel().modelId)
{
    setOpaque (true);
    addAndMakeVisible (shapeSlider, 0);
    shapeSlider.setWaveform (0, lfoShapesDrawerMode);
    shapeSlider.nameLabel.setText ({}, juce::dontSendNotification);
    shapeSlider.setRange (0.0, 127.0, 1.0);
    shapeSlider.placeLabelsAbove();
    shapeSlider.showShapeNames();
    shapeSlider.addListener (this);
    // The listener is already attached, so the starting value must be set without a notification
    // or it would be sent.
    shapeSlider.setParameter (0.0, juce::dontSendNotification, 0);

    addAndMakeVisible (modeBox, 1);
    // JUCE keeps id 0 for no selection, so the ids run from 1 to 3 and the modes 0 to 2 are one
    // lower.
    modeBox.addItemList ({ "Retrig", "Free", "Single" }, 1);
    modeBox.setSelectedId (1, juce::dontSendNotification);
    modeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour());
    modeBox.addListener (this);
}

//==============================================================================
std::optional<bool> DravikLfoPage::syncIn (int controller, int value) const
{
    // An empty result says that the controller has nothing to do with sync, which differs from
    // false, sync off.
    if (controller != LfoTables::syncBitsController)
        return std::nullopt;
    // One value carries a bit for each LFO. With syncBit 1 the mask is 2, so a value of 3 reads as
    // on and a value of 1 as off.
    return (value & (1 << lfo.syncBit)) != 0;
}

// The page knows its own bit alone, so the frame has to merge it with the others before sending.
void DravikLfoPage::syncCrossed (bool nowSynced) { getFrame().setLfoModeBit (lfo.syncBit, nowSynced); }

void DravikLfoPage::shapeIn (int value) { shapeSlider.setParameter (value, juce::dontSendNotification, 0); }

void DravikLfoPage::modeIn (int mode) { modeBox.setSelectedId (mode + 1, juce::dontSendNotification); }

void DravikLfoPage::sliderValueChanged (juce::Slider* slider)
{
    // Sliders this class does not own are left to the base class, so their handling must not be
    // cut off here.
    if (slider == &shapeSlider)
        send (lfo.shapeController, (int) slider->getValue());
    else
        ZelkaDravikLfoPage::sliderValueChanged (slider);
}

void DravikLfoPage::comboBoxChanged (juce::ComboBox* box)
{
    // The choice "Single" has id 3 and goes into modeValue as mode 2, which gives the value to
    // send.
    if (box == &modeBox)
        send (lfo.modeController, LfoTables::modeValue (modeBox.getSelectedId() - 1));
}

//==============================================================================
void DravikLfoPage::resized()
{
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

void DravikLfoPage::layOutSmall()
{
    // The 5S pages stand taller in their tab: six more rows, the controls lower.
    const auto fiveS = modelId != 25;
    const auto rows = fiveS ? 18 : 12;
    const auto down = fiveS ? 2.0 : 0.0, downControls = fiveS ? 3.0 : 0.0;

    // Items are given by column, row, width and height. The mode box starts at row 6 of 12 with
    // model 25 and at row 8 of 18 with the others.
    ProportionalLayout grid (rows, 16);
    grid.addItem (titleLabel, 0, 0, 16, 4);
    grid.addItem (modeBox, 1, 6 + down, 3, 4);
    grid.addItem (shapeSlider, 4, 4 + down, 4, 7);
    grid.addItem (rateSlider, 8, 5 + downControls, 4, 6);
    grid.addItem (depthSlider, 12, 5 + downControls, 4, 6);
    grid.performLayout (getLocalBounds());

    PanelStyle::dressSmallTitle (titleLabel, getLookAndFeel());
}

void DravikLfoPage::layOutNormal()
{
    titleLabel.setFont (PanelStyle::familyLookOf (modelId).getLabelFont (titleLabel));

    // Six rows here: the shape knob fills the upper three on the right, and rate and depth share
    // the lower three in halves.
    ProportionalLayout grid (6, 16);
    grid.addItem (titleLabel, 0, 0, 4, 1);
    grid.addItem (modeBox, 0, 1, 5, 1);
    grid.addItem (shapeSlider, 7, 0, 8, 3);
    grid.addItem (rateSlider, 0, 3, 8, 3);
    grid.addItem (depthSlider, 8, 3, 8, 3);
    grid.performLayout (getLocalBounds());
}

void DravikLfoPage::paint (juce::Graphics& g) { PanelStyle::paintPanel (g, *this, PanelStyle::panelOutlineColourId()); }
