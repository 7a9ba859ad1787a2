/*
 * Edits a modulation matrix whose slots each route a source to a destination with a depth and a
 * switch, next to four fixed routes that have only a depth. User changes go out through the frame
 * link, and reports come back through setUiVal and are written without notification, so they are
 * not echoed. The remembered array links both directions: it holds source and destination ids that
 * were sent or reported, and a refused duplicate rolls back to them. The routing table translates
 * menu ids to wire values and says which destinations a source may reach.
 */
#include "pages/modulation/ZelkaDravikModPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
// Both the value sent for an enabled slot and the one value that nrpnReceived takes as on.
constexpr int switchOn = 0x7f;

const juce::String duplicateText ("DUPLICATE MODULATION ASSIGNMENT");
const juce::String invalidText ("INVALID MODULATION ASSIGNMENT");
const juce::String presetOnlyText ("PLEASE USE THE PRESET MOD ASSIGNMENTS");

/** The four fixed routes: the source named on the knob, the destination on the label, and whether
    the depth is bipolar (-63..64, sent + 63) or unipolar (0..127). */
struct PresetAssignment
{
    const char* source;
    const char* destination;
    bool bipolar;
};

// The position in this table is also the number on the wire: it goes out with the preset-depth
// NRPN and picks the knob on reception. Reordering the entries would change which route a knob
// controls.
constexpr PresetAssignment presetAssignments[ZelkaDravikModPage::numPresetAssignments] = {
    { "Note", "Cutoff", true },
    { "Y+", "LFO1-Depth", false },
    { "AftT", "Cutoff", true },
    { "Velo", "AEG-Depth", false },
};

// Added to a knob value when sending and subtracted when receiving. A bipolar -63 becomes 0, 0
// becomes 63 and 64 becomes 127; a unipolar depth passes unchanged.
constexpr int presetDepthOffset (int assignment) { return presetAssignments[assignment].bipolar ? 63 : 0; }

juce::Colour modProgramColour (const juce::LookAndFeel& look, int lowByte)
{
    return AppColourIds::find (look, AppColourIds::colourIdBase + lowByte);
}

constexpr juce::uint32 modDarkGrey = 0xff272727, modMidGrey = 0xff505050;
} // namespace

ZelkaDravikModPage::ZelkaDravikModPage (ZelkaDravikFrame& frame, int deviceIndex, const ModRoutingTable& routing,
                                        ZelkaFamilyLookAndFeel& modelLook, const Colours& colours,
                                        bool destinationsListedAtStart)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Mod-Matrix")
    , link (frame, PageFrameLink::matrixSource)
    , table (routing)
    , look (modelLook)
    , gridColour (colours.gridLines.value_or (juce::Colours::transparentBlack))
    , layoutHelper (*TovinAppLayoutHelper::getInstance())
{
    // The alpha of 0xe6 is 230 of 255, so the matrix stays faintly visible behind the message.
    errorLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xe6505050));
    errorLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    errorLabel.setJustificationType (juce::Justification::centred);
    // The label is added before the other controls, so without this they would be stacked over it.
    errorLabel.setAlwaysOnTop (true);
    // Shown for a moment over the whole matrix, it lets the clicks through to the routing it reports.
    errorLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (errorLabel);

    const auto programColour3 = modProgramColour (look, 0x03);
    for (int slot = 0; slot < numSlots; ++slot)
        buildSlot (slot, colours, programColour3);
    buildPresetAssignments (colours);

    // Each switch sits on the edge to the next slot's knob, made after it: the switch stays seen.
    for (auto& slotSwitch : slotSwitches)
        slotSwitch->toFront (false);

    titleLabel.setText ("Mod Matrix", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setFont (juce::Font (8.0f));
    titleLabel.setEditable (false);
    titleLabel.setInterceptsMouseClicks (false, false);
    titleLabel.setColour (juce::Label::outlineColourId, juce::Colour (0xffa8a8a9));
    addChildComponent (titleLabel);

    // Lists the destinations in full, whatever the source. The first updateDestinationList for a
    // slot replaces its list; where this is false, the menus stay empty until then.
    if (destinationsListedAtStart)
        for (int slot = 0; slot < numSlots; ++slot)
            for (const auto& option : table.getDestinations())
                destinationMenus[(size_t) slot]->addItem (option.text, option.itemId);
}

// The timer's callback captures this and writes to errorLabel, so the timer goes before the
// members do.
ZelkaDravikModPage::~ZelkaDravikModPage() { errorTimer.reset(); }

// Creates one slot's two menus, knob and switch. The destination menu gets no items here, as its
// contents depend on the source chosen later.
void ZelkaDravikModPage::buildSlot (int slot, const Colours& colours, juce::Colour programColour3)
{
    const auto menuColour = colours.menus.value_or (programColour3);
    const auto makeMenu = [&]
    {
        auto menu = std::make_unique<juce::ComboBox>();
        menu->addListener (this);
        menu->setColour (juce::ComboBox::backgroundColourId, menuColour);
        menu->setColour (juce::ComboBox::outlineColourId, menuColour);
        menu->setJustificationType (juce::Justification::centred);
        // Otherwise the mouse wheel over a menu would change the route and send it.
        menu->setScrollWheelEnabled (false);
        // JUCE shows this text when an empty list is opened and the next one in the box while
        // nothing is selected, so both states read "-".
        menu->setTextWhenNoChoicesAvailable ("-");
        menu->setTextWhenNothingSelected ("-");
        addAndMakeVisible (*menu);
        return menu;
    };

    destinationMenus[(size_t) slot] = makeMenu();
    sourceMenus[(size_t) slot] = makeMenu();
    for (const auto& option : table.getSources())
        sourceMenus[(size_t) slot]->addItem (option.text, option.itemId);

    auto knob = std::make_unique<ZelkaRotarySlider>();
    // 128 steps, one for each 7-bit data value once sliderValueChanged has added 63.
    knob->setRange (-63.0, 64.0, 1.0);
    knob->setValue (0.0, juce::dontSendNotification);
    knob->addListener (this);
    knob->hideNameLabel();
    knob->setNameColour (colours.menus.value_or (programColour3));
    if (colours.knobOutline)
        knob->setColour (juce::Slider::rotarySliderOutlineColourId, *colours.knobOutline);
    addAndMakeVisible (*knob);
    knobs[(size_t) slot] = std::move (knob);

    auto slotSwitch = std::make_unique<ZelkaLedButton> (juce::String());
    slotSwitch->hideCaption();
    if (colours.ledOutline)
        slotSwitch->setOutlineColour (*colours.ledOutline);
    slotSwitch->setClickingTogglesState (true);
    // A slot is shown as on until the instrument reports otherwise; nothing is sent for it.
    slotSwitch->setToggleState (true, juce::dontSendNotification);
    slotSwitch->addListener (this);
    addAndMakeVisible (*slotSwitch);
    slotSwitches[(size_t) slot] = std::move (slotSwitch);
}

// The fixed routes share the knobs array with the slots and start at index numSlots. Received
// depths and the layout code use the same offset.
void ZelkaDravikModPage::buildPresetAssignments (const Colours& colours)
{
    for (int assignment = 0; assignment < numPresetAssignments; ++assignment)
    {
        const auto offset = presetDepthOffset (assignment);
        auto knob = std::make_unique<ZelkaRotarySlider>();
        // Gives -63..64 for an offset of 63 and 0..127 for an offset of 0, so both kinds cover 128
        // steps.
        knob->setRange (-offset, 127 - offset, 1.0);
        knob->setValue (0.0, juce::dontSendNotification);
        knob->addListener (this);
        knob->nameLabel.setText (presetAssignments[assignment].source, juce::dontSendNotification);
        knob->setNameColour (colours.presetKnobNames.value_or (modProgramColour (look, 0x16)));
        if (colours.knobOutline)
            knob->setColour (juce::Slider::rotarySliderOutlineColourId, *colours.knobOutline);
        addAndMakeVisible (*knob);
        knobs[(size_t) (numSlots + assignment)] = std::move (knob);
    }

    for (int assignment = 0; assignment < numPresetAssignments; ++assignment)
    {
        auto& label = presetLabels[(size_t) assignment];
        label.setText (presetAssignments[assignment].destination, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setInterceptsMouseClicks (false, false);
        // Lets JUCE squeeze a long caption to half its width before it shortens the text.
        label.setMinimumHorizontalScale (0.5f);
        if (colours.presetLabelText)
            label.setColour (juce::Label::textColourId, *colours.presetLabelText);
        addAndMakeVisible (label);
    }
}

//==============================================================================
void ZelkaDravikModPage::enableAllSlots()
{
    // Changes what is shown and nothing else: without notification buttonClicked does not run and
    // no NRPN goes out.
    for (auto& slotSwitch : slotSwitches)
        slotSwitch->setToggleState (true, juce::dontSendNotification);
}

// Rebuilds a slot's destination menu from the source menu's current selection, so a new source has
// to be selected before the call. It neither sends nor touches remembered; that is left to the
// callers.
void ZelkaDravikModPage::updateDestinationList (bool enabled, int slot)
{
    auto& destinations = *destinationMenus[(size_t) slot];
    auto& sources = *sourceMenus[(size_t) slot];
    const auto noDestination = table.getNoDestination().itemId;

    if (!enabled)
    {
        // A slot without a source shrinks to a single entry, its own number, under the
        // no-destination id: slot 2 shows "3". The source menu stays enabled, because choosing a
        // source there is how the user brings the slot back.
        destinations.clear (juce::dontSendNotification);
        destinations.addItem (juce::String (slot + 1), noDestination);
        destinations.setSelectedId (noDestination, juce::dontSendNotification);
        sources.setSelectedId (table.getNoSource().itemId, juce::dontSendNotification);
        destinations.setEnabled (false);
        knobs[(size_t) slot]->setEnabled (false);
        return;
    }

    // Has to be read before clear, which drops the selection.
    const auto previous = destinations.getSelectedId();
    destinations.clear (juce::dontSendNotification);
    for (const auto& entry : table.destinationMenuFor (table.sourceWireValue (sources.getSelectedId())))
    {
        destinations.addItem (entry.option->text, entry.option->itemId);
        // Destinations that the table does not allow for this source stay in the list but cannot
        // be picked.
        destinations.setItemEnabled (entry.option->itemId, entry.enabled);
    }

    // The old destination survives if the new list contains it, even as a disabled entry;
    // otherwise the slot falls back to no destination.
    const auto kept = destinations.indexOfItemId (previous) >= 0 ? previous : noDestination;
    destinations.setSelectedId (kept, juce::dontSendNotification);
    destinations.setEnabled (true);
    knobs[(size_t) slot]->setEnabled (true);
}

// Answers true when the slot's source and destination equal another slot's. By then the menus are
// rolled back and the message is up, so the caller must neither send nor remember the choice.
bool ZelkaDravikModPage::revertIfDuplicate (int slot, Choice which)
{
    const auto sourceOf = [this] (int s) { return sourceMenus[(size_t) s]->getSelectedId(); };
    const auto destinationOf = [this] (int s) { return destinationMenus[(size_t) s]->getSelectedId(); };

    // Emptying a slot is accepted however many others are empty too.
    if (which == Choice::source && sourceOf (slot) == table.getNoSource().itemId)
        return false;

    // Say slot 0 routes source id 5 to destination id 9, and slot 1 routes 6 to 9. Choosing 5 in
    // slot 1 matches slot 0, so its source returns to 6, the list for 6 is rebuilt and 9 is
    // selected again.
    bool duplicate = false;
    for (int other = 0; other < numSlots && !duplicate; ++other)
        duplicate =
            other != slot && sourceOf (other) == sourceOf (slot) && destinationOf (other) == destinationOf (slot);
    if (!duplicate)
        return false;

    // remembered keeps the sources in its first numSlots entries and the destinations after them.
    // An id of 0 means nothing is remembered, and selecting it leaves the menu showing "-".
    if (which == Choice::destination)
        destinationMenus[(size_t) slot]->setSelectedId (remembered[(size_t) (numSlots + slot)],
                                                        juce::dontSendNotification);
    else if (remembered[(size_t) slot] == 0)
        updateDestinationList (false, slot);
    else
    {
        // The slot goes back to the route the instrument has: its source, the destinations that
        // source reaches, and its destination, which the refused source's list may have dropped.
        sourceMenus[(size_t) slot]->setSelectedId (remembered[(size_t) slot], juce::dontSendNotification);
        // Must come before the destination is restored: an id can be selected only once the list
        // holds it, and rebuilding the list may change the selection.
        updateDestinationList (true, slot);
        if (const auto destination = remembered[(size_t) (numSlots + slot)]; destination != 0)
            destinationMenus[(size_t) slot]->setSelectedId (destination, juce::dontSendNotification);
    }

    showError (duplicateText);
    return true;
}

void ZelkaDravikModPage::showError (const juce::String& text)
{
    errorLabel.setText (text, juce::dontSendNotification);
    revealError();
}

// Shows whatever text the label holds, so the text has to be set first.
void ZelkaDravikModPage::revealError()
{
    errorLabel.setVisible (true);
    errorShown = true;

    // The timers of the instrument's device, once the frame has one: a test drives them.
    auto& timers = link.timers();
    // The timer is made on first use, and again when the link hands out a different timer source;
    // assigning the new one destroys the old.
    if (errorTimer == nullptr || timerSource != &timers)
    {
        errorTimer = timers.createTimer ([this] { errorTimeUp(); });
        timerSource = &timers;
    }
    errorTimer->start (errorMilliseconds);
}

void ZelkaDravikModPage::errorTimeUp()
{
    // Ignores a callback that comes after the message has been taken down.
    if (!errorShown)
        return;

    errorShown = false;
    errorLabel.setText ({}, juce::dontSendNotification);
    errorLabel.setVisible (false);
    errorTimer->stop();
}

//==============================================================================
void ZelkaDravikModPage::comboBoxChanged (juce::ComboBox* menu)
{
    // The page selects items without notification, so what arrives here is a choice made by the
    // user.
    for (int slot = 0; slot < numSlots; ++slot)
    {
        if (menu == sourceMenus[(size_t) slot].get())
            return sourceChosen (slot);
        if (menu == destinationMenus[(size_t) slot].get())
            return destinationChosen (slot);
    }
}

void ZelkaDravikModPage::sourceChosen (int slot)
{
    const auto id = sourceMenus[(size_t) slot]->getSelectedId();
    const auto wire = table.sourceWireValue (id);
    // An id without a wire value sends nothing and leaves the slot's list and remembered as they
    // were.
    if (wire == ModRoutingTable::none)
        return;

    // Comes before the duplicate test, because the new source's list may drop the old destination
    // and the test has to compare the one that will stand.
    updateDestinationList (id != table.getNoSource().itemId, slot);
    if (revertIfDuplicate (slot, Choice::source))
        return;

    // Reached only by an accepted source, so a refused one is neither sent nor remembered.
    sendSlotController (ZelkaDravikControllers::Cc::firstModSource + slot, wire);
    remembered[(size_t) slot] = id;
}

void ZelkaDravikModPage::destinationChosen (int slot)
{
    const auto id = destinationMenus[(size_t) slot]->getSelectedId();
    const auto wire = table.destinationWireValue (id);
    // The order of the two tests matters: revertIfDuplicate changes the menu and shows a message,
    // so it must not run for an id that has no wire value.
    if (wire == ModRoutingTable::none || revertIfDuplicate (slot, Choice::destination))
        return;

    sendSlotController (ZelkaDravikControllers::Cc::firstModDestination + slot, wire);
    remembered[(size_t) (numSlots + slot)] = id;
}

// Sources and destinations go out on MIDI channel 1, whereas sliderValueChanged sends the slot
// depths on the channel the link reports.
void ZelkaDravikModPage::sendSlotController (int controller, int value) const
{
    link.send (juce::MidiMessage::controllerEvent (1, controller, value & 0x7f));
}

void ZelkaDravikModPage::sliderValueChanged (juce::Slider* slider)
{
    for (int index = 0; index < (int) knobs.size(); ++index)
    {
        if (slider != knobs[(size_t) index].get())
            continue;

        const auto value = slider->getValue();
        // A slot's depth is shifted by 63 to fit a data byte: -63 leaves as 0, 0 as 63 and 64 as
        // 127.
        if (index < numSlots)
        {
            // The depth goes out on the instrument's channel; nothing while it is gone.
            if (const auto channel = link.channelIndex (false))
                link.send (juce::MidiMessage::controllerEvent (
                    *channel + 1, ZelkaDravikControllers::Cc::firstModDepth + index, (int) (value + 63.0) & 0x7f));
        }
        else
        {
            // The knob's index becomes the assignment number sent with the depth. "Note" at 10
            // sends assignment 0 with 10 + 63 = 73, while "Velo" at 10 sends assignment 3 with
            // plain 10.
            const auto assignment = index - numSlots;
            link.sendNrpn (ZelkaDravikControllers::Nrpn::modulation, ZelkaDravikControllers::Nrpn::presetDepthLsb,
                           assignment, (int) (value + presetDepthOffset (assignment)));
        }
        return;
    }
}

void ZelkaDravikModPage::buttonClicked (juce::Button* button)
{
    // The slot number travels with the state in one NRPN. JUCE has already flipped the button, so
    // the state read is the new one.
    for (int slot = 0; slot < numSlots; ++slot)
        if (button == slotSwitches[(size_t) slot].get())
            link.sendNrpn (ZelkaDravikControllers::Nrpn::modulation, ZelkaDravikControllers::Nrpn::slotSwitchLsb, slot,
                           button->getToggleState() ? switchOn : 0);
}

//==============================================================================
void ZelkaDravikModPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    // Each test accepts a block of numSlots consecutive controllers, and the distance from the
    // block's first controller is the slot index.
    if (juce::isPositiveAndBelow (controller - ZelkaDravikControllers::Cc::firstModSource, numSlots))
        sourceReceived (controller - ZelkaDravikControllers::Cc::firstModSource, value);
    else if (juce::isPositiveAndBelow (controller - ZelkaDravikControllers::Cc::firstModDestination, numSlots))
        destinationReceived (controller - ZelkaDravikControllers::Cc::firstModDestination, value);
    else if (juce::isPositiveAndBelow (controller - ZelkaDravikControllers::Cc::firstModDepth, numSlots))
        depthReceived (controller - ZelkaDravikControllers::Cc::firstModDepth, value);

    // The slot controllers 100 and 101 also select registered parameters here.
    juce::MidiRPNMessage parameter;
    // An NRPN is built from several controllers, so the detector has to see each of them, even one
    // that was taken as a slot value above.
    if (nrpnDetector.parseControllerMessage (message.getChannel(), controller, value, parameter))
        nrpnReceived (parameter);
}

void ZelkaDravikModPage::sourceReceived (int slot, int value)
{
    // A value the table does not cover names no source the page can show: the slot shows none, as
    // for "-", rather than the source of the patch before.
    const auto id = table.sourceItemId (value);
    if (value == ModRoutingTable::noValue || id == ModRoutingTable::none)
    {
        // The depth goes back to the centre along with the route, so the disabled knob does not
        // keep the former patch's value.
        knobs[(size_t) slot]->setValueAndRefresh (0.0, juce::dontSendNotification);
        updateDestinationList (false, slot);
        return;
    }

    // The source is selected first because updateDestinationList reads it to build the list. A
    // report skips the duplicate test: what the instrument says is shown, and becomes the state to
    // roll back to.
    sourceMenus[(size_t) slot]->setSelectedId (id, juce::dontSendNotification);
    updateDestinationList (true, slot);
    remembered[(size_t) slot] = id;
}

void ZelkaDravikModPage::destinationReceived (int slot, int value)
{
    const auto id = table.destinationItemId (value);
    // An unknown destination leaves the slot as it is, unlike an unknown source, which empties it.
    if (value == ModRoutingTable::noValue || id == ModRoutingTable::none)
        return;

    // Only a real source has a column: after a reset the source menu shows "-".
    const auto source = sourceMenus[(size_t) slot]->getSelectedId();
    // The message does not stop the report: the destination is still selected and remembered
    // below.
    if (table.isRealSource (source) &&
        table.permission (value, table.sourceWireValue (source)) == ModRoutingTable::Permission::presetOnly)
        showError (presetOnlyText);

    // The id is looked up in the list built for the slot's present source, so the result depends
    // on the source report having come first.
    destinationMenus[(size_t) slot]->setSelectedId (id, juce::dontSendNotification);
    remembered[(size_t) (numSlots + slot)] = id;
}

void ZelkaDravikModPage::depthReceived (int slot, int value)
{
    // A depth is dropped while the source menu has nothing selected. Otherwise 0 shows as -63, 63
    // as 0 and 127 as 64, the reverse of what sliderValueChanged sends.
    if (sourceMenus[(size_t) slot]->getSelectedId() != 0)
        knobs[(size_t) slot]->setValueAndRefresh (value - 63, juce::dontSendNotification);
}

void ZelkaDravikModPage::nrpnReceived (const juce::MidiRPNMessage& message)
{
    // Registered parameters are logged and go no further.
    if (!message.isNRPN)
    {
        juce::Logger::writeToLog ("NOT VALID NRPN");
        return;
    }

    const auto bytes = PageFrameLink::dataBytesOf (message);
    if (bytes.parameterMsb != ZelkaDravikControllers::Nrpn::modulation)
        return;

    if (bytes.parameterLsb == ZelkaDravikControllers::Nrpn::assignmentErrorLsb)
    {
        // Holds for a value without a data LSB, and for a 14-bit one whose MSB is 0. Value 0
        // stands for a duplicate and 1 for an invalid assignment.
        if (message.value < 128)
        {
            if (message.value == 0)
                errorLabel.setText (duplicateText, juce::dontSendNotification);
            else if (message.value == 1)
                errorLabel.setText (invalidText, juce::dontSendNotification);
            revealError();
        }
        return;
    }

    // A switch or a preset depth names its slot in the value's MSB, so it needs all 14 bits.
    if (!message.is14BitValue)
        return;

    // The value's MSB is checked against the array size before it is used as an index. As a
    // switch, 511 is 3 * 128 + 127 and turns slot 3 on; as a preset depth, 319 is 2 * 128 + 63 and
    // sets the "AftT" knob to 63 - 63 = 0.
    if (bytes.parameterLsb == ZelkaDravikControllers::Nrpn::slotSwitchLsb && bytes.valueMsb < numSlots)
        slotSwitches[(size_t) bytes.valueMsb]->setToggleState (bytes.valueLsb == switchOn, juce::dontSendNotification);
    else if (bytes.parameterLsb == ZelkaDravikControllers::Nrpn::presetDepthLsb &&
             bytes.valueMsb < numPresetAssignments)
        knobs[(size_t) (numSlots + bytes.valueMsb)]->setValueAndRefresh (
            bytes.valueLsb - presetDepthOffset (bytes.valueMsb), juce::dontSendNotification);
}

//==============================================================================
void ZelkaDravikModPage::resized()
{
    errorLabel.setBounds (getLocalBounds());
    // A tenth of the page's height, but no smaller than 8.
    errorLabel.setFont (juce::Font (juce::jmax (8.0f, (float) getHeight() / 10.0f), juce::Font::bold));

    if (layoutHelper.isSmallLayout())
        layOutSmall();
    else
        layOutNormal();
}

// Rounds each column's edge from the full width, so neighbours share an edge and rounding errors
// do not add up. At a width of 1000 the edges are 0, 83, 167 and so on, and column 12 ends exactly
// at 1000.
int ZelkaDravikModPage::columnX (int column) const { return juce::roundToInt (column * getWidth() / 12.0); }

void ZelkaDravikModPage::layOutNormal()
{
    titleLabel.setVisible (false);

    const auto height = getHeight();
    const auto quarter = juce::roundToInt (height / 4.0);
    const auto threeQuarters = juce::roundToInt (3.0 * height / 4.0);
    const auto top = juce::roundToInt (layoutHelper.getEdgeWidth());

    // A slot's switch sits on its column's right edge, so every knob keeps half a switch clear on
    // both sides and the dials stay centred in their columns; the switch takes at most a quarter
    // of a column, so the knobs keep the rest.
    const auto switchSide = juce::jmin (quarter, columnX (1) / 4);
    // At 1200 by 200 a column is 100 wide and a quarter is 50, so the switch is min(50, 25) = 25
    // and its half is 12. The first knob then spans x 12 to 88, and its switch starts at 100 - 12
    // = 88.
    const auto switchHalf = switchSide / 2;
    const auto knobArea = [&] (int column, int bottom)
    {
        // The bottom differs by kind: slot knobs stop at three quarters to leave room for the
        // source menu, while preset knobs have none and run down to the page's edge.
        return juce::Rectangle<int>::leftTopRightBottom (columnX (column) + switchHalf, quarter,
                                                         columnX (column + 1) - switchHalf, bottom);
    };

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto left = columnX (slot), right = columnX (slot + 1), columnWidth = right - left;
        destinationMenus[(size_t) slot]->setBounds (juce::Rectangle<int> (left, top, columnWidth, quarter).reduced (2));
        knobs[(size_t) slot]->setBounds (knobArea (slot, threeQuarters));
        sourceMenus[(size_t) slot]->setBounds (
            juce::Rectangle<int> (left, threeQuarters, columnWidth, height - threeQuarters).reduced (2));
        slotSwitches[(size_t) slot]->setBounds (right - switchHalf, height / 2 - switchHalf, switchSide, switchSide);
    }

    // One height taken from the first label keeps the four captions alike.
    const auto labelFont = look.getLabelFont (presetLabels[0]).getHeight();
    for (int assignment = 0; assignment < numPresetAssignments; ++assignment)
    {
        const auto left = columnX (numSlots + assignment), columnWidth = columnX (numSlots + assignment + 1) - left;
        // The caption ends where its knob starts.
        presetLabels[(size_t) assignment].setBounds (left, top, columnWidth, quarter - top);
        presetLabels[(size_t) assignment].setFont (juce::Font (labelFont));
        knobs[(size_t) (numSlots + assignment)]->setBounds (knobArea (numSlots + assignment, height));
    }
}

void ZelkaDravikModPage::layOutSmall()
{
    const auto unit = layoutHelper.getEdgeWidth();

    titleLabel.setVisible (true);
    ProportionalLayout titleLayout (72, 16);
    // The title has its own grid over the full bounds, because the grid for the controls below is
    // inset on both sides.
    titleLayout.addItem (titleLabel, 0, 0, 14, 8);
    titleLayout.performLayout (getLocalBounds());
    titleLabel.setColour (juce::Label::outlineColourId, modProgramColour (getLookAndFeel(), 0x09));
    titleLabel.setBorderSize ({ 0, juce::roundToInt (8.0f * unit), 0, juce::roundToInt (8.0f * unit) });
    titleLabel.setFont (juce::Font (smallTextHeight (titleLabel, 0.25f)));

    ProportionalLayout layout (72, 16);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Four slots make a row, and the rows are 20 grid units apart. Slot 5 gets column 4 and
        // row 20, so its switch is at 30, its destination at 34, its knob at 38 and its source at
        // 46, ending at 50.
        const auto column = 4 * (slot % 4), row = 20 * (slot / 4);
        layout.addItem (*slotSwitches[(size_t) slot], column, 10 + row, 4, 4);
        layout.addItem (*destinationMenus[(size_t) slot], column, 14 + row, 4, 4);
        layout.addItem (*knobs[(size_t) slot], column, 18 + row, 4, 8);
        layout.addItem (*sourceMenus[(size_t) slot], column, 26 + row, 4, 4);
    }
    for (int assignment = 0; assignment < numPresetAssignments; ++assignment)
    {
        // The fixed routes fill the bottom of the 72-row grid, with captions from 54 to 58 and
        // knobs from 58 to 70.
        layout.addItem (presetLabels[(size_t) assignment], 4 * assignment, 54, 4, 4);
        layout.addItem (*knobs[(size_t) (numSlots + assignment)], 4 * assignment, 58, 4, 12);
    }
    const auto inset = juce::roundToInt (4.0f * unit);
    layout.performLayout (getLocalBounds().withTrimmedLeft (inset).withTrimmedRight (inset));

    const auto labelFont = smallTextHeight (presetLabels[0], 0.5f);
    for (auto& label : presetLabels)
        label.setFont (juce::Font (labelFont));
}

void ZelkaDravikModPage::paint (juce::Graphics& g)
{
    g.fillAll (modProgramColour (getLookAndFeel(), 0x03));
    // The small layout has no twelve columns to outline, so it gets the plain fill.
    if (layoutHelper.isSmallLayout())
        return;

    const auto height = getHeight();
    // Transparent means that the model gave no grid colour, since the constructor stores it for an
    // empty gridLines; the program colour then takes its place.
    g.setColour (gridColour.isTransparent() ? modProgramColour (getLookAndFeel(), 0x19) : gridColour);
    for (int column = 0; column < 12; ++column)
        g.drawRect (columnX (column), 0, columnX (column + 1) - columnX (column), height, 1);

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto left = columnX (slot), right = columnX (slot + 1);
        // Draws a two-pixel line from the middle of the column to its right edge, where the switch
        // sits. The width is the remainder after the halved part, so an odd column still reaches
        // the edge: 83 starts at 41 and draws 42.
        g.fillRect (left + (right - left) / 2, height / 2 - 1, right - left - (right - left) / 2, 2);
    }
}

//==============================================================================
namespace
{
ZelkaFamilyLookAndFeel& zelkaLook() { return TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel; }
ZelkaFamilyLookAndFeel& dravikLook() { return TovinAppLayoutHelper::getInstance()->dravikLookAndFeel; }

// The Zelka 8 page keeps a dark grey for its menus and the look's own colours elsewhere; the
// others take program colours and grey outlines. The preset knobs' names take program colour 0x16
// on every model: in the dark grey they would vanish into the Zelka look's page fill.
const ZelkaDravikModPage::Colours& zelka8Colours()
{
    static const ZelkaDravikModPage::Colours colours { juce::Colour (modDarkGrey), {}, {}, {}, {}, {} };
    return colours;
}

// The result is a temporary that lasts through the page's construction. That is enough, because
// the constructor copies the grid colour and uses the rest only while it builds the controls.
ZelkaDravikModPage::Colours programColours (ZelkaFamilyLookAndFeel& look)
{
    // Without a menu colour buildSlot falls back to program colour 0x03, the same number that
    // paint fills the page with.
    return { std::nullopt,
             juce::Colour (modMidGrey),
             juce::Colour (modMidGrey),
             modProgramColour (look, 0x16),
             modProgramColour (look, 0x13),
             juce::Colour (modMidGrey) };
}
} // namespace

// The one page here that passes true, so its destination menus are filled before a source is
// known.
ZelkaModSection::ZelkaModSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikModPage (frame, deviceIndex, ModRoutingTables::zelka8(), zelkaLook(), zelka8Colours(), true)
{
}

DravikModSection::DravikModSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikModPage (frame, deviceIndex, ModRoutingTables::dravik8(), dravikLook(), programColours (dravikLook()),
                          false)
{
}

Zelka5SModSection::Zelka5SModSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikModPage (frame, deviceIndex, ModRoutingTables::zelka5S(), zelkaLook(), programColours (zelkaLook()),
                          false)
{
}

Dravik5SModSection::Dravik5SModSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikModPage (frame, deviceIndex, ModRoutingTables::dravik5S(), dravikLook(), programColours (dravikLook()),
                          false)
{
}

// Here too the 5S classes are given with Dravik first, the reverse of the 8 models. The compiler
// accepts any order of these related classes, so a swap would go unnoticed.
std::unique_ptr<ZelkaDravikModPage> ZelkaDravikModPage::create (ZelkaDravikFrame& frame, int deviceIndex)
{
    return createTwinPage<ZelkaDravikModPage, ZelkaModSection, DravikModSection, Dravik5SModSection,
                          Zelka5SModSection> (frame.getFrameModel().modelId, frame, deviceIndex);
}
