/*
 * Shows and edits the sound of one track, each control standing for one slot of the kit. An edit
 * runs from the slider or button to sendKitValue, which wraps it as a control change and hands it
 * to the frame. Incoming controllers run the other way, from setUiVal to showKitValue, and set the
 * controls without notification, so that nothing is sent back. The tune is the special case: its
 * raw value is kept in tuneWireValue because the layout in force decides how it is decoded. While
 * all tracks are selected, each kit value sent is mirrored to the other tracks.
 */
#include "rhythm/TovinRhythmChannelSection.h"
#include "rhythm/TovinRhythmPageLook.h"

#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "rhythm/TovinRhythmMixerSection.h"

using namespace TovinRhythmKit;
using namespace TovinRhythmPageLook;

namespace
{
constexpr int channelSendSource = 1;
using TovinRhythmMessages::selectTrackCc;
constexpr int channelAllTracks = 127;
// Track index t plays note 36 + t: track 3 sends note 39.
constexpr int firstTriggerNote = 36;
constexpr juce::uint8 triggerVelocity = 127;

constexpr juce::uint32 graphGround = 0xff1a1a1a, graphGrid = 0xff505050, curve = 0xfff47b20, curveFill = 0x30f47b20;
// The OFF overlay dims the pitch envelope as a whole; the heading (the tune layout kept) and the
// values it dims still read, as the values of any control out of use do.
constexpr juce::uint32 channelOverlayColour = 0x60000000, channelFrameColour = 0xff404040;

/** The boxes in the order the page adds them, with their captions, ranges and first values. */
struct BoxRow
{
    Slot slot;
    const char* caption;
    int minimum, maximum, initial;
};

// Row order decides only the order in which the boxes are added; afterwards they are found by
// slot. A slot without a row, such as sample or tuneMode, has no box, so getBox must not be asked
// for it.
const BoxRow boxRows[] = {
    { tune, "TUNE", -24, 24, 0 },          { pitchAmount, "EG", -63, 63, 0 },     { pitchAttack, "ATTACK", 0, 127, 0 },
    { pitchHold, "HOLD", 0, 127, 127 },    { pitchDecay, "DECAY", 0, 127, 127 },  { cutoff, "CUTOFF", 0, 127, 127 },
    { resonance, "RESO", 0, 127, 0 },      { level, "LEVEL", 0, 127, 100 },       { pan, "PAN", -63, 63, 0 },
    { filterAmount, "EG", -63, 63, 0 },    { filterAttack, "ATTACK", 0, 127, 0 }, { filterHold, "HOLD", 0, 127, 127 },
    { filterDecay, "DECAY", 0, 127, 127 }, { ampAttack, "ATTACK", 0, 127, 0 },    { ampHold, "HOLD", 0, 127, 127 },
    { ampDecay, "DECAY", 0, 127, 127 },
};

/** The mode buttons as on screen: texts, the mode each sends, the tune layout it chooses (OFF
    keeps the one before). */
struct ModeRow
{
    const char* text;
    const char* shortText;
    TuneMode mode;
    int layout;
};

// The position in this table is the index of modeButtons, so buttonClicked and applyModeButton
// depend on the order. A layout of -1 is what applyModeButton takes as OFF.
const ModeRow modeRows[] = {
    { "- OFF", "-", TuneMode::off, -1 },
    { ">>> SPEED", ">>>", TuneMode::speed, TovinRhythmChannelSection::speedLayout },
    { "<|> STRETCH", "<|>", TuneMode::stretch, TovinRhythmChannelSection::stretchLayout },
    { ">> SHIFT", ">>", TuneMode::shift, TovinRhythmChannelSection::shiftLayout },
};

// Indexed by group number, like tabButtons and the cases of showGroup.
const char* const tabTexts[] = { "SMPL", "MIX", "FIL", "FEG", "AEG", "PITCH" };

/** Per tune layout: the mode caption, the preset texts and the tune bar values they set. */
struct TuneLayoutRow
{
    const char* caption;
    std::array<const char*, TovinRhythmChannelSection::presetCount> presetTexts;
    std::array<int, TovinRhythmChannelSection::presetCount> presetValues;
    int minimum, maximum;
};

// Indexed by tuneLayout. A SPEED preset is counted in octaves but set in semitones: "+1" sets 12.
// SHIFT has no presets, and its texts are null pointers that setTuneLayout must not pass on.
const TuneLayoutRow tuneLayoutRows[] = {
    { "SPEED", { "-2", "-1", "0", "+1", "+2" }, { -24, -12, 0, 12, 24 }, -semitoneLimit, semitoneLimit },
    { "STRETCH", { "1", "2", "4", "8", "16" }, { 1, 2, 4, 8, 16 }, 0, stretchLimit },
    { "SHIFT", {}, {}, -semitoneLimit, semitoneLimit },
};

// Channel 1; the value is cut to seven bits, so 128 would wrap to 0 and not stop at 127.
juce::MidiMessage channelControlChange (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value & 0x7f);
}

// Group 0 makes a plain push button; any other group makes a toggle of which one sibling at most
// is lit.
std::unique_ptr<juce::TextButton> makeChannelButton (const juce::String& text, int radioGroup)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setClickingTogglesState (radioGroup != 0);
    button->setRadioGroupId (radioGroup);
    return button;
}

// The first must stay 0, which JUCE reads as no radio group. Groups act among siblings, so equal
// numbers on another page do not interfere.
enum ChannelRadioGroups
{
    noChannelGroup,
    channelSlotGroup,
    channelBankGroup,
    channelModeGroup,
    channelTabGroup
};

// A template, so that envelopes, filter graph and pad can share it: it asks only for the three
// colour setters.
template <typename Graph>
void colourGraph (Graph& graph)
{
    graph.setBackgroundColour (juce::Colour (graphGround));
    graph.setGridColour (juce::Colour (graphGrid));
    graph.setCurveColours (juce::Colour (curve), juce::Colour (curveFill));
}
} // namespace

// The order of the add calls matters: the graphs take pointers to the boxes, and setTuneLayout
// touches controls from several of the steps before it. No message goes out, since the starting
// values are set without notification.
TovinRhythmChannelSection::TovinRhythmChannelSection (TovinRhythmMixerSection& mixerToUse,
                                                      TovinRhythmSection& frameToUse, int trackNumber)
    : mixer (mixerToUse)
    , frame (frameToUse)
    , track (trackNumber)
    , pitchGraph (createTovinAHDEnvelopeGraph())
    , fegGraph (createTovinAHDEnvelopeGraph())
    , aegGraph (createTovinAHDEnvelopeGraph())
    , filterGraph (*this)
    , xyPad (createTovinXYPad())
{
    const std::pair<juce::Label*, const char*> captions[] = { { &sampleCaption, "SAMPLE" }, { &modeCaption, "SHIFT" },
                                                              { &filterCaption, "FILTER" }, { &mixerCaption, "MIXER" },
                                                              { &fegCaption, "FEG" },       { &aegCaption, "AEG" } };
    for (auto [caption, text] : captions)
    {
        makeCaption (*caption, text);
        addAndMakeVisible (*caption);
    }

    addButtons();
    addBars();
    addBoxes();
    addGraphs();

    // Added last, so it lies in front of the pitch controls and takes the clicks meant for them
    // while OFF is chosen.
    makeCaption (offOverlay, {});
    offOverlay.setColour (juce::Label::backgroundColourId, juce::Colour (channelOverlayColour));
    offOverlay.setInterceptsMouseClicks (true, true);
    addAndMakeVisible (offOverlay);

    // The OFF button is lit at the start, and OFF has no layout of its own, so SHIFT's is laid out
    // beneath the overlay.
    setTuneLayout (shiftLayout);
}

TovinRhythmChannelSection::~TovinRhythmChannelSection() = default;

void TovinRhythmChannelSection::addButtons()
{
    triggerButton.setClickingTogglesState (true);
    triggerButton.addListener (this);
    addAndMakeVisible (triggerButton);

    for (int i = 0; i < 8; ++i)
    {
        slotButtons[(size_t) i] = makeChannelButton (juce::String (i + 1), channelSlotGroup);
        bankButtons[(size_t) i] = makeChannelButton (bankCaption (i), channelBankGroup);
        bankButtons[(size_t) i]->setColour (juce::TextButton::buttonColourId, juce::Colours::black);
        for (auto* button : { slotButtons[(size_t) i].get(), bankButtons[(size_t) i].get() })
        {
            button->addListener (this);
            addAndMakeVisible (*button);
        }
    }
    slotButtons[0]->setToggleState (true, juce::dontSendNotification);
    bankButtons[0]->setToggleState (true, juce::dontSendNotification);

    for (int group = 0; group < groupCount; ++group)
    {
        auto& tab = tabButtons[(size_t) group];
        tab = makeChannelButton (tabTexts[group], channelTabGroup);
        tab->addListener (this);
        addChildComponent (*tab);
    }
    tabButtons[sampleGroup]->setToggleState (true, juce::dontSendNotification);

    for (int k = 0; k < modeButtonCount; ++k)
    {
        auto& mode = modeButtons[(size_t) k];
        mode = makeChannelButton (modeRows[k].text, channelModeGroup);
        mode->addListener (this);
        addAndMakeVisible (*mode);
    }
    modeButtons[0]->setToggleState (true, juce::dontSendNotification);

    for (auto& preset : presetButtons)
    {
        preset = makeChannelButton ({}, noChannelGroup);
        preset->addListener (this);
        addChildComponent (*preset);
    }

    // The cells are added before the bars and so lie behind tuneBar, whose background is
    // transparent in STRETCH and lets them show.
    for (auto& cell : stretchGrid)
    {
        cell.setJustificationType (juce::Justification::centred);
        cell.setColour (juce::Label::backgroundColourId, juce::Colour (graphGround));
        addChildComponent (cell);
    }
}

void TovinRhythmChannelSection::addBars()
{
    for (auto* bar : { &tuneBar, &pitchAmountBar, &fegAmountBar })
    {
        bar->setSliderStyle (juce::Slider::LinearBarVertical);
        bar->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::black);
        bar->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        bar->setComponentID ("MID");
        bar->setRange (-63.0, 63.0, 1.0);
        bar->setValue (0.0, juce::dontSendNotification);
        bar->addListener (this);
        addAndMakeVisible (*bar);
    }
    tuneBar.setRange (-semitoneLimit, semitoneLimit, 1.0);
}

void TovinRhythmChannelSection::addBoxes()
{
    for (const auto& row : boxRows)
    {
        auto* box = boxes.add (std::make_unique<TovinBoxSlider>());
        box->setName (row.caption);
        box->nameLabel.setText (row.caption, juce::dontSendNotification);
        box->setRange (row.minimum, row.maximum, 1.0);
        box->setValueAndRefresh (row.initial, juce::dontSendNotification);
        box->addListener (this);
        addAndMakeVisible (*box);
        boxBySlot[(size_t) row.slot] = box;
    }
}

void TovinRhythmChannelSection::addGraphs()
{
    const std::pair<TovinAHDEnvelopeGraph*, Slot> envelopes[] = { { pitchGraph.get(), pitchAttack },
                                                                  { fegGraph.get(), filterAttack },
                                                                  { aegGraph.get(), ampAttack } };
    for (auto [graph, attack] : envelopes)
    {
        // Each envelope's hold and decay must follow its attack directly in the slot numbering, as
        // the + 1 and + 2 rely on it.
        graph->setAttackSlider (boxBySlot[(size_t) attack]);
        graph->setHoldSlider (boxBySlot[(size_t) attack + 1]);
        graph->setDecaySlider (boxBySlot[(size_t) attack + 2]);
        colourGraph (*graph);
        addAndMakeVisible (*graph);
    }

    filterGraph.setCutoffSlider (&getBox (cutoff));
    filterGraph.setResonanceSlider (&getBox (resonance));
    colourGraph (filterGraph);
    // The graph keeps its own copy of the values: it takes the boxes' starting ones here.
    filterGraph.refreshFromSliders();
    addAndMakeVisible (filterGraph);

    xyPad->setXSlider (&getBox (pan));
    xyPad->setYSlider (&getBox (level));
    colourGraph (*xyPad);
    xyPad->updatePath();
    addAndMakeVisible (*xyPad);

    // The pictures reach 20 pixels past their cells, over the captions and the boxes' name bands.
    for (auto* box : boxes)
        box->toFront (false);
    for (auto* caption : { &sampleCaption, &modeCaption, &filterCaption, &mixerCaption, &fegCaption, &aegCaption })
        caption->toFront (false);
    // An envelope draws nothing past its cell but its handles, which sit on the cell's top and
    // bottom edges: in front, they show whole over the caption above and the boxes below.
    for (auto [graph, attack] : envelopes)
        graph->toFront (false);
}

TovinBoxSlider& TovinRhythmChannelSection::getBox (Slot slot) const { return *boxBySlot[(size_t) slot]; }

juce::Slider& TovinRhythmChannelSection::getBar (Slot slot) const
{
    // Precondition: only these three slots have a bar besides their box, and the check is present
    // in debug builds only.
    jassert (slot == tune || slot == pitchAmount || slot == filterAmount);
    const juce::Slider& bar = slot == tune ? tuneBar : slot == pitchAmount ? pitchAmountBar : fegAmountBar;
    return const_cast<juce::Slider&> (bar);
}

int TovinRhythmChannelSection::slotOf (const juce::Slider* slider) const
{
    // A box and its bar lead to the same slot: the tune box is found in this loop, tuneBar just
    // below, and both give tune. -1 means the slider is none of the page's.
    for (int slot = 0; slot < slotsPerSound; ++slot)
        if (boxBySlot[(size_t) slot] == slider)
            return slot;

    if (slider == &tuneBar)
        return tune;
    if (slider == &pitchAmountBar)
        return pitchAmount;
    if (slider == &fegAmountBar)
        return filterAmount;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Sending

void TovinRhythmChannelSection::sliderValueChanged (juce::Slider* slider)
{
    const int slot = slotOf (slider);
    if (slot < 0)
        return;

    const int value = juce::roundToInt (slider->getValue());
    // Box and bar are set without notification, or the twin would call back here and send the
    // value a second time.
    if (slot == tune || slot == pitchAmount || slot == filterAmount)
    {
        // The box and its bar show one value.
        if (slider == &getBox ((Slot) slot))
            getBar ((Slot) slot).setValue (value, juce::dontSendNotification);
        else
            getBox ((Slot) slot).setValueAndRefresh (value, juce::dontSendNotification);
    }

    // The raw tune is kept so that setTuneLayout can decode it again under another coding.
    if (slot == tune)
    {
        tuneWireValue = tuneToWire (value, tuneCoding());
        sendKitValue (tune, tuneWireValue);
    }
    else
    {
        sendKitValue (slot, toWire (slot, value));
    }
}

// This and sendResonance take a value that is already in wire form and send it as it is; the boxes
// are not moved.
void TovinRhythmChannelSection::sendCutoff (int value) { sendKitValue (cutoff, value); }

void TovinRhythmChannelSection::sendResonance (int value) { sendKitValue (resonance, value); }

void TovinRhythmChannelSection::sendKitValue (int slot, int wireValue)
{
    // One message goes out for the track in hand, even with all tracks selected.
    frame.sendMidi (channelSendSource, channelControlChange (controllerOf (track, slot), wireValue));
    if (!allTracks)
        return;

    // The instrument applies the one message to every track; the other pages and the kit image
    // are told as if each track's own controller had come in.
    for (int other = 0; other < TovinRhythmMixerSection::trackCount; ++other)
    {
        // This track's own message has already gone to the frame, so mirroring it would only
        // repeat it.
        if (other == track)
            continue;
        const auto mirrored = channelControlChange (controllerOf (other, slot), wireValue);
        mixer.tellTrack (other, mirrored);
        frame.storeInPatchImage (mirrored);
    }
}

void TovinRhythmChannelSection::buttonClicked (juce::Button* button)
{
    const bool on = button->getToggleState();

    if (button == &triggerButton)
    {
        mixer.setTriggerOn (on);
        return;
    }

    for (int k = 0; k < modeButtonCount; ++k)
    {
        if (button != modeButtons[(size_t) k].get())
            continue;
        // A radio button that another one switches off also reports a click, with its state off;
        // only the one switched on counts.
        if (on)
        {
            applyModeButton (k);
            // Only the mode is sent: applyModeButton decodes the stored tune anew but sends no
            // tune.
            sendKitValue (tuneMode, (int) modeRows[k].mode);
            resized();
            repaint();
        }
        return;
    }

    for (int k = 0; k < presetCount; ++k)
    {
        if (button != presetButtons[(size_t) k].get())
            continue;
        const int shown = modeButtonOn();
        // Indexes of SPEED and STRETCH in modeRows. The notification leads to sliderValueChanged,
        // which updates the box and sends: preset index 3 in SPEED sets the bar to 12, but nothing
        // is sent when it already stands there.
        if (shown == 1 || shown == 2)
            tuneBar.setValue (tuneLayoutRows[modeRows[shown].layout].presetValues[(size_t) k],
                              juce::sendNotificationSync);
        return;
    }

    if (!on)
        return;

    for (int i = 0; i < 8; ++i)
    {
        // A bank click only changes which samples the slots offer; the sample in use stays until a
        // slot is clicked.
        if (button == bankButtons[(size_t) i].get() && i != bank)
            showBank (i);

        if (button == slotButtons[(size_t) i].get())
        {
            // With eight samples to a bank, bank 2 and slot index 3 give sample 19.
            sample = bank * samplesPerBank + i;
            // Qualified because the member sample hides the slot of the same name.
            sendKitValue (TovinRhythmKit::sample, sample);
            // The note comes after the sample message, so the track is asked to play only once its
            // new sample has gone out.
            if (triggerButton.getToggleState())
                frame.sendMidi (channelSendSource,
                                juce::MidiMessage::noteOn (1, firstTriggerNote + track, triggerVelocity));
        }
    }

    for (int group = 0; group < groupCount; ++group)
    {
        // No layout pass is needed: layOutSmall has placed the hidden groups too.
        if (button == tabButtons[(size_t) group].get() && group != currentTab)
        {
            showGroup (currentTab, false);
            currentTab = group;
            showGroup (group, true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Showing

const PlainValueControllers& TovinRhythmChannelSection::plainValueControllers()
{
    // Built once, on the first call, and shared from then on. Left out are sample and tune mode,
    // which switch buttons, banks or the layout rather than set one plain value.
    static const auto controllers = []
    {
        PlainValueControllers plain;
        for (int controller = 0; controller < (int) plain.size(); ++controller)
            if (const auto position = positionOf (controller))
                plain.set ((size_t) controller, position->slot != TovinRhythmKit::sample && position->slot != tuneMode);
        return plain;
    }();
    return controllers;
}

void TovinRhythmChannelSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const int controller = message.getControllerNumber();
    const int value = message.getControllerValue();

    if (controller == selectTrackCc)
    {
        // 127 selects all tracks, and any other value ends that state; sendKitValue reads the
        // flag.
        allTracks = value == channelAllTracks;
        return;
    }

    const auto position = positionOf (controller);
    // A negative sound belongs to no single track and is taken by this page whatever its track; a
    // controller of another track is dropped.
    if (!position || (position->sound >= 0 && position->sound != track))
        return;

    showKitValue (position->slot, value);
}

void TovinRhythmChannelSection::showKitValue (int slot, int wireValue)
{
    switch (slot)
    {
        case TovinRhythmKit::sample:
            // A number past the last sample is ignored and the old one stays shown.
            if (wireValue < sampleCount)
                showSample (wireValue);
            return;
        case tuneMode:
            showTuneMode (tuneModeOf (wireValue));
            return;
        case spare:
            return;
        case tune:
            // Stored before decoding, so that a later change of layout starts from the raw value
            // and not from the number on screen.
            tuneWireValue = wireValue;
            getBox (tune).setValueAndRefresh (tuneFromWire (wireValue, tuneCoding()), juce::dontSendNotification);
            tuneBar.setValue (getBox (tune).getValue(), juce::dontSendNotification);
            return;
        default:
            break;
    }

    auto& box = getBox ((Slot) slot);
    box.setValueAndRefresh (fromWire (slot, wireValue), juce::dontSendNotification);
    if (slot == pitchAmount || slot == filterAmount)
        getBar ((Slot) slot).setValue (box.getValue(), juce::dontSendNotification);
    // The values were set without notification, so the picture has to be told here.
    refreshPictureOf (slot);
}

void TovinRhythmChannelSection::refreshPictureOf (int slot)
{
    switch (slot)
    {
        case level:
        case pan:
            xyPad->updatePath();
            xyPad->repaint();
            break;
        case cutoff:
        case resonance:
            filterGraph.refreshFromSliders();
            break;
        case pitchAttack:
        case pitchHold:
        case pitchDecay:
            pitchGraph->updatePath();
            pitchGraph->repaint();
            break;
        case filterAttack:
        case filterHold:
        case filterDecay:
            fegGraph->updatePath();
            fegGraph->repaint();
            break;
        case ampAttack:
        case ampHold:
        case ampDecay:
            aegGraph->updatePath();
            aegGraph->repaint();
            break;
        default:
            break;
    }
}

void TovinRhythmChannelSection::showSample (int newSample)
{
    // Must be set first: showBank compares it with the bank to light the right slot. Sample 19, at
    // eight to a bank, gives bank 2 and slot index 3, whose button reads 20.
    sample = newSample;
    showBank (sample / samplesPerBank);
    bankButtons[(size_t) bank]->setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmChannelSection::showBank (int newBank)
{
    bank = newBank;
    for (int i = 0; i < 8; ++i)
    {
        auto& slotButton = *slotButtons[(size_t) i];
        slotButton.setToggleState (false, juce::dontSendNotification);
        slotButton.setButtonText (juce::String (bank * samplesPerBank + i + 1));
    }
    // While another bank is browsed no slot is lit.
    if (sample / samplesPerBank == bank)
        slotButtons[(size_t) (sample % samplesPerBank)]->setToggleState (true, juce::dontSendNotification);
}

void TovinRhythmChannelSection::showTuneMode (TuneMode mode)
{
    for (int k = 0; k < modeButtonCount; ++k)
    {
        if (modeRows[k].mode == mode)
        {
            modeButtons[(size_t) k]->setToggleState (true, juce::dontSendNotification);
            applyModeButton (k);
        }
    }
    // Needed for more than the tune bar's width: applyModeButton may have made pitch controls
    // visible while another tab is open in the small layout, and the layout pass hides them again.
    resized();
    repaint();
}

// Sets overlay, enabled state and layout for a mode without sending. OFF has layout -1: the
// overlay comes up, the controls are disabled and the current tuneLayout is kept.
void TovinRhythmChannelSection::applyModeButton (int index)
{
    const int layout = modeRows[index].layout;
    offOverlay.setVisible (layout < 0);
    // Under the overlay the pitch controls are out of use: it takes their clicks and dims them.
    for (auto* control : pitchControls())
        control->setEnabled (layout >= 0);
    setTuneLayout (layout < 0 ? tuneLayout : layout);
}

// The controls of all three tune layouts together, shown or not, so that disabling or hiding them
// misses none.
std::vector<juce::Component*> TovinRhythmChannelSection::pitchControls()
{
    std::vector<juce::Component*> controls { &tuneBar,
                                             &pitchAmountBar,
                                             pitchGraph.get(),
                                             &getBox (tune),
                                             &getBox (pitchAmount),
                                             &getBox (pitchAttack),
                                             &getBox (pitchHold),
                                             &getBox (pitchDecay) };
    for (auto& preset : presetButtons)
        controls.push_back (preset.get());
    for (auto& cell : stretchGrid)
        controls.push_back (&cell);
    return controls;
}

int TovinRhythmChannelSection::modeButtonOn() const
{
    for (int k = 0; k < modeButtonCount; ++k)
        if (modeButtons[(size_t) k]->getToggleState())
            return k;
    // With no button lit the page counts as OFF.
    return 0;
}

TuneMode TovinRhythmChannelSection::tuneCoding() const
{
    // The tune is coded as the layout shows it; OFF keeps the layout, and with it the coding.
    return tuneLayout == stretchLayout ? TuneMode::stretch : TuneMode::speed;
}

void TovinRhythmChannelSection::setTuneLayout (int layout)
{
    tuneLayout = layout;
    const auto& row = tuneLayoutRows[layout];
    const bool shift = layout == shiftLayout, stretch = layout == stretchLayout;

    modeCaption.setText (row.caption, juce::dontSendNotification);
    for (int k = 0; k < presetCount; ++k)
    {
        presetButtons[(size_t) k]->setVisible (!shift);
        if (!shift)
            presetButtons[(size_t) k]->setButtonText (row.presetTexts[(size_t) k]);
    }

    tuneBar.setSliderStyle (shift ? juce::Slider::LinearBarVertical : juce::Slider::LinearBar);
    tuneBar.setTextBoxStyle (shift ? juce::Slider::NoTextBox : juce::Slider::TextBoxLeft, true, 0, 0);
    // The ID goes with ranges centred on zero; STRETCH starts at 0 and has none.
    tuneBar.setComponentID (stretch ? juce::String() : juce::String ("MID"));
    // The range has to be in place before the value below, or the value would be held to the old
    // limits.
    tuneBar.setRange (row.minimum, row.maximum, 1.0);
    tuneBar.setColour (juce::Slider::backgroundColourId,
                       stretch ? juce::Colours::transparentBlack : juce::Colour (graphGround));

    for (juce::Component* pitchControl :
         { (juce::Component*) &getBox (tune), (juce::Component*) &getBox (pitchAmount),
           (juce::Component*) &getBox (pitchAttack), (juce::Component*) &getBox (pitchHold),
           (juce::Component*) &getBox (pitchDecay), (juce::Component*) pitchGraph.get(),
           (juce::Component*) &pitchAmountBar })
        pitchControl->setVisible (shift);
    for (auto& cell : stretchGrid)
        cell.setVisible (stretch);

    // The same raw value is read under the coding of the new layout, so the shown number may
    // change while nothing is sent.
    getBox (tune).setValueAndRefresh (tuneFromWire (tuneWireValue, tuneCoding()), juce::dontSendNotification);
    tuneBar.setValue (getBox (tune).getValue(), juce::dontSendNotification);
}

void TovinRhythmChannelSection::showGroup (int group, bool visible)
{
    std::vector<juce::Component*> members;
    switch (group)
    {
        case sampleGroup:
            members.push_back (&triggerButton);
            for (int i = 0; i < 8; ++i)
            {
                members.push_back (bankButtons[(size_t) i].get());
                members.push_back (slotButtons[(size_t) i].get());
            }
            break;
        case mixGroup:
            members = { xyPad.get(), &getBox (level), &getBox (pan) };
            break;
        case filterGroup:
            members = { &filterGraph, &getBox (cutoff), &getBox (resonance) };
            break;
        case filterEnvelopeGroup:
            members = { &fegAmountBar,          fegGraph.get(),       &getBox (filterAmount),
                        &getBox (filterAttack), &getBox (filterHold), &getBox (filterDecay) };
            break;
        case ampEnvelopeGroup:
            members = { aegGraph.get(), &getBox (ampAttack), &getBox (ampHold), &getBox (ampDecay) };
            break;
        case pitchGroup:
            // Showing leaves the choice to applyModeButton, since the layout decides what appears;
            // only the caption and the tune bar are visible in every layout. Hiding has to name
            // everything, the overlay included.
            if (visible)
            {
                applyModeButton (modeButtonOn());
                members = { &modeCaption, &tuneBar };
            }
            else
            {
                members = pitchControls();
                members.push_back (&modeCaption);
                members.push_back (&offOverlay);
            }
            for (auto& mode : modeButtons)
                members.push_back (mode.get());
            break;
        default:
            return;
    }

    for (auto* member : members)
        member->setVisible (visible);
}

void TovinRhythmChannelSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colour (channelFrameColour));
    g.drawRect (getLocalBounds(), 1);
}
