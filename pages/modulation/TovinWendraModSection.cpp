/*
 * Turns edits on the matrix controls into instrument messages, and instrument reports back into
 * control positions. Outwards, the listener callbacks find the slot from the control's index in
 * its array, build a message with ModMessages and pass it to send. Inwards, setUiVal hands
 * controller messages to the reader, and apply puts the resulting event on the controls with
 * notifications off, which keeps the two paths from feeding each other. Construction takes two
 * steps: the constructor makes the controls, then the derived constructor calls assemble once its
 * source selectors exist. In resized the slots are split into one band or two.
 */
#include "pages/modulation/TovinWendraModSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinWendraFrame.h"

namespace
{
namespace ModTables = TovinWendraModTables;
namespace ModMessages = TovinWendraModMessages;
using Kind = ModMessages::Event::Kind;

// The top byte is the alpha: 0xe6 is 230 of 255, so the error overlay covers what lies under it at
// about 90 %; 0x50 is 80 of 255, so an off slot is darkened by about 31 % and still shows through.
constexpr juce::uint32 overlayArgb = 0xe6505050, slotOffArgb = 0x50000000, fillArgb = 0xff373737;
constexpr double depthLimit = 63.0;
// Error text height as a share of one layout unit: a unit of 50 pixels gives text 30 pixels high.
constexpr double errorTextOfUnit = 0.6;

void prepareDepthKnob (WendraBoxSlider& knob)
{
    // Steps of 1 keep the value whole, so the rounding in sliderValueChanged loses nothing.
    knob.setRange (-depthLimit, depthLimit, 1.0);
    knob.setValueAndRefresh (0.0, juce::dontSendNotification);
}

/** A slot's on/off switch, lying over its whole slot: switched off, it shades the slot. Its depth
    value, which tells what the slot does when it is switched on again, keeps its full colour: the
    knob lays the shade under the digits, and the switch leaves them out. */
class SlotSwitch : public juce::TextButton
{
public:
    explicit SlotSwitch (WendraBoxSlider& knob)
        : depthKnob (knob)
    {
    }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        // The label sits inside the knob, so its bounds are converted to this button's coordinates
        // before they are cut out of the clip region. Without the cut the shade would be painted
        // over the digits as well.
        const auto& value = depthKnob.getValueLabel();
        g.excludeClipRegion (getLocalArea (&value, value.getLocalBounds()));
        juce::TextButton::paintButton (g, highlighted, down);
    }

    // JUCE calls this on a toggle change even when setToggleState is told not to notify, so the
    // shade under the digits also follows instrument reports and enableAllSlots.
    void buttonStateChanged() override
    {
        depthKnob.shadeUnderValue (findColour (getToggleState() ? buttonOnColourId : buttonColourId));
    }

private:
    // Owned by slotDepthKnobs, which is declared before slotSwitches and therefore destroyed after
    // it, so the reference outlives the switch.
    WendraBoxSlider& depthKnob;
};
} // namespace

// Makes the controls without adding them as children: sourceSelector is pure virtual here and
// can't be called until the derived constructor runs. The timer's callback uses the overlay and
// errorShown; errorTimer is the last member declared, so it is destroyed before them.
TovinWendraModSection::TovinWendraModSection (TovinWendraFrame& owner, int number, const ModTables::Model& modelToUse)
    : model (modelToUse)
    , frame (owner)
    , deviceNumber (number)
    , reader (modelToUse)
    , errorTimer (owner.getTimers().createTimer ([this] { hideError(); }))
{
    errorOverlay.setColour (juce::Label::backgroundColourId, juce::Colour (overlayArgb));
    errorOverlay.setColour (juce::Label::textColourId, juce::Colours::white);
    errorOverlay.setJustificationType (juce::Justification::centred);
    errorOverlay.setAlwaysOnTop (true);
    // Shown for a moment over the whole matrix, it lets the clicks through to the routing it reports.
    errorOverlay.setInterceptsMouseClicks (false, false);

    for (int slot = 0; slot < ModTables::slotCount; ++slot)
    {
        auto* box = destinationBoxes.add (new juce::ComboBox());
        box->setTextWhenNothingSelected (juce::String (slot + 1));
        box->setJustificationType (juce::Justification::centred);

        auto* depth = slotDepthKnobs.add (new WendraBoxSlider());
        prepareDepthKnob (*depth);
        depth->hideNameLabel();

        auto* sourceDepth = sourceDepthKnobs.add (new WendraBoxSlider());
        prepareDepthKnob (*sourceDepth);
        // The index here counts sources, not slots. Both share this loop, so the source table
        // needs at least slotCount entries.
        sourceDepth->nameLabel.setText (ModTables::sources()[(size_t) slot].name, juce::dontSendNotification);

        // It lies over its whole slot: the shade of a slot switched off, and the click target in MUTE.
        auto* slotSwitch = slotSwitches.add (new SlotSwitch (*depth));
        slotSwitch->setName ("SLOT " + juce::String (slot + 1) + " SWITCH");
        // The button flips its state before it reports the click, so buttonClicked reads the new
        // state.
        slotSwitch->setClickingTogglesState (true);
        slotSwitch->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        slotSwitch->setColour (juce::TextButton::buttonColourId, juce::Colour (slotOffArgb));
        // Comes after the two colours are set: this first change to "on" runs buttonStateChanged,
        // which looks the colour up and passes it to the knob.
        slotSwitch->setToggleState (true, juce::dontSendNotification);
        // Matches the initial muteMode of false; setMuteMode changes both together.
        slotSwitch->setInterceptsMouseClicks (false, false);
    }

    // The masks and the error overlay are all always on top. Among those the later added lies
    // higher, so assemble puts the masks above the overlay and their rounded corners frame it too.
    pageMask.setAlwaysOnTop (true);
    secondBandMask.setAlwaysOnTop (true);
}

TovinWendraModSection::~TovinWendraModSection() = default;

// Called from the derived constructor's body, where the virtual sourceSelector already resolves to
// the derived class. A call before all the source selectors exist would index an empty array.
void TovinWendraModSection::assemble()
{
    addChildComponent (errorOverlay);

    for (int slot = 0; slot < ModTables::slotCount; ++slot)
    {
        for (auto* control : std::initializer_list<juce::Component*> { destinationBoxes[slot], &sourceSelector (slot),
                                                                       slotDepthKnobs[slot] })
            addAndMakeVisible (control);
        addChildComponent (sourceDepthKnobs[slot]);
        // Added after the slot's other controls and so above them, which lets it shade them and,
        // in MUTE, take their clicks.
        addAndMakeVisible (slotSwitches[slot]);

        // The source selectors get no listener here; a derived class whose selectors can be edited
        // adds its own.
        destinationBoxes[slot]->addListener (this);
        slotDepthKnobs[slot]->addListener (this);
        sourceDepthKnobs[slot]->addListener (this);
        slotSwitches[slot]->addListener (this);
    }

    addAndMakeVisible (pageMask);
    addChildComponent (secondBandMask);
}

//==============================================================================
void TovinWendraModSection::fillDestinations (int slot, int source)
{
    // The clear drops the old selection along with the items, so a destination must be selected
    // after this call, not before it.
    auto& box = *destinationBoxes[slot];
    box.clear (juce::dontSendNotification);

    // The item id is the position in the model's whole destination list plus 1, since JUCE keeps
    // id 0 for "nothing selected". Positions 0, 3 and 7 become ids 1, 4 and 8, so an id means the
    // same destination whichever source filtered the list.
    for (const auto position : model.destinations.positionsFor (source))
        box.addItem (model.destinations.at (position).name, position + 1);
}

void TovinWendraModSection::send (const juce::MidiMessage& message) { frame.sendMidi (sendSource, message); }

void TovinWendraModSection::comboBoxChanged (juce::ComboBox* box)
{
    const auto slot = destinationBoxes.indexOf (box);
    // A box that is not a destination box gives index -1 and is treated like an empty selection:
    // nothing is sent.
    const auto id = slot >= 0 ? box->getSelectedId() : 0;
    if (id == 0)
        return;

    const auto position = id - 1;
    // The message carries the destination's own number, looked up by position; position and number
    // are not interchangeable.
    send (ModMessages::destination (slot, model.destinations.at (position).number));
    // "-" leaves the box showing its slot number.
    if (position == 0)
        box->setSelectedId (0, juce::dontSendNotification);
}

void TovinWendraModSection::sliderValueChanged (juce::Slider* slider)
{
    const auto value = juce::roundToInt (slider->getValue());

    // The two knob arrays hold the same type, so the array in which the knob is found decides
    // between the slot's depth and the source's depth.
    if (const auto slot = slotDepthKnobs.indexOf (dynamic_cast<WendraBoxSlider*> (slider)); slot >= 0)
        send (ModMessages::slotDepth (slot, value));
    else if (const auto source = sourceDepthKnobs.indexOf (dynamic_cast<WendraBoxSlider*> (slider)); source >= 0)
        send (ModMessages::sourceDepth (source, value));
}

void TovinWendraModSection::buttonClicked (juce::Button* button)
{
    const auto slot = slotSwitches.indexOf (dynamic_cast<juce::TextButton*> (button));
    if (slot < 0)
        return;

    // One switch change takes a sequence of messages, sent in the order they are built. Unlike the
    // other edits, it needs the instrument's channel.
    for (const auto& part : ModMessages::slotSwitch (frame.instrumentChannel(), slot, button->getToggleState()))
        send (part);
}

//==============================================================================
void TovinWendraModSection::setUiVal (const juce::MidiMessage& message, int)
{
    // Other message types are dropped before they reach the reader.
    if (message.isController())
        apply (reader.read (message));
}

// Event indexes go straight into the control arrays, so the reader must deliver them within 0 to
// slotCount - 1.
void TovinWendraModSection::apply (const ModMessages::Event& event)
{
    const auto slot = event.index;

    switch (event.kind)
    {
        case Kind::slotSource:
            // Does nothing in the base class. An override that refills the destination box also
            // clears its selection, so a source has to be applied before its slot's destination.
            showSource (slot, event.value);
            break;
        case Kind::slotDestination:
            // The value is a position in the destination list, and + 1 makes it the item id used
            // in fillDestinations: value 3 selects id 4. An id missing from the filtered list
            // leaves the box without a selection.
            destinationBoxes[slot]->setSelectedId (event.value + 1, juce::dontSendNotification);
            break;
        case Kind::slotDepth:
            // A slot without a source ignores reported depths and keeps the value it shows.
            if (sourceOf (slot) >= 0)
                slotDepthKnobs[slot]->setValueAndRefresh (event.value, juce::dontSendNotification);
            break;
        case Kind::sourceDepth:
            sourceDepthKnobs[event.index]->setValueAndRefresh (event.value, juce::dontSendNotification);
            break;
        case Kind::slotSwitch:
            slotSwitches[slot]->setToggleState (event.value != 0, juce::dontSendNotification);
            break;
        case Kind::error:
            showError (event.value);
            break;
        case Kind::registeredParameter:
            juce::Logger::writeToLog (juce::String (model.tag) + " NOT VALID NRPN");
            break;
        case Kind::nothing:
            break;
    }
}

void TovinWendraModSection::showError (int code)
{
    static const char* const texts[] = { "DUPLICATE MODULATION ASSIGNMENT", "INVALID MODULATION ASSIGNMENT" };
    // Another code keeps the current text.
    if (code == 0 || code == 1)
        errorOverlay.setText (texts[code], juce::dontSendNotification);

    // The overlay stays up until the timer calls hideError after errorShowMs.
    errorOverlay.setVisible (true);
    errorShown = true;
    errorTimer->start (errorShowMs);
}

void TovinWendraModSection::hideError()
{
    // A call with no error on display leaves the overlay and the timer alone.
    if (!errorShown)
        return;

    errorShown = false;
    errorOverlay.setText ({}, juce::dontSendNotification);
    errorOverlay.setVisible (false);
    errorTimer->stop();
}

//==============================================================================
void TovinWendraModSection::setMuteMode (bool clicksToggleSlots)
{
    muteMode = clicksToggleSlots;
    // With clicks off, JUCE passes the mouse through the switch to the box or knob beneath it.
    for (auto* slotSwitch : slotSwitches)
        slotSwitch->setInterceptsMouseClicks (muteMode, muteMode);
}

void TovinWendraModSection::setDepthView (bool showSourceDepths)
{
    depthView = showSourceDepths;

    for (int slot = 0; slot < ModTables::slotCount; ++slot)
    {
        // Visibility alone changes: hidden controls still take instrument reports, and muteMode
        // survives a visit to the depth view.
        for (auto* control : std::initializer_list<juce::Component*> { destinationBoxes[slot], slotDepthKnobs[slot],
                                                                       &sourceSelector (slot), slotSwitches[slot] })
            control->setVisible (!depthView);
        sourceDepthKnobs[slot]->setVisible (depthView);
    }
}

void TovinWendraModSection::enableAllSlots()
{
    for (auto* slotSwitch : slotSwitches)
        slotSwitch->setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
void TovinWendraModSection::paint (juce::Graphics& g)
{
    // Under the controls, and right of the last column up to the masks' rounded corners.
    g.setColour (juce::Colour (fillArgb));
    // The second mask is visible in the small layout alone, so the normal layout fills one band.
    // The rows below the small layout's bands stay unpainted.
    for (const auto* band : { &pageMask, &secondBandMask })
        if (band->isVisible())
            g.fillRect (band->getBounds());
}

void TovinWendraModSection::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    // The small layout counts ten rows, four for each of two bands and two left empty below; the
    // normal one has four rows in one band. A small page 500 pixels high has a unit of 50 and
    // bands at 0 to 200 and 200 to 400.
    const auto unit = height / (small ? 10.0 : 4.0);
    errorOverlay.setBounds (getLocalBounds());
    // The lower limit keeps the font height valid while the page has no height yet.
    errorOverlay.setFont (juce::Font (juce::jmax (1.0f, (float) (errorTextOfUnit * unit))));

    if (!small)
    {
        errorOverlay.setBorderSize ({ 1, 5, 1, 5 }); // a label's own
        layOutBand ({ 0, 0, width, height }, 0, ModTables::slotCount, unit, 0.0);
        pageMask.setBounds (getLocalBounds());
        secondBandMask.setVisible (false);
        return;
    }

    // The unit is rounded before it is multiplied, so both bands get the same whole height and
    // meet without a gap.
    const auto bandHeight = 4 * juce::roundToInt (unit);
    const juce::Rectangle<int> first (0, 0, width, bandHeight), second (0, bandHeight, width, bandHeight);
    const auto half = ModTables::slotCount / 2;
    layOutBand (first, 0, half, unit, 0.0);
    layOutBand (second, half, half, unit, 4.0);
    // The error view lies over the two bands, not over the empty rows under them, its message in
    // the middle of the second band: between the bands their rounded frames would cut it.
    errorOverlay.setBounds (first.getUnion (second));
    // The top border takes up the whole first band, so centring happens in what remains, the
    // second band.
    errorOverlay.setBorderSize ({ bandHeight, 0, 0, 0 });
    pageMask.setBounds (first);
    secondBandMask.setBounds (second);
    secondBandMask.setVisible (true);
}

void TovinWendraModSection::layOutBand (juce::Rectangle<int> band, int firstSlot, int columns, double unit,
                                        double firstRow)
{
    const auto* layout = TovinAppLayoutHelper::getInstance();
    const auto margin = juce::roundToInt (layout->getEdgeWidth());
    const auto top = band.getY(), end = band.getBottom();
    // The destination box above the depth knob and the source below it, each in rows of its own.
    const auto row1 = juce::roundToInt ((firstRow + 1.1) * unit);
    // Rows are measured from the top of the page, not of the band; firstRow carries the offset.
    // With a unit of 50, the second band (firstRow 4) gets row1 at 5.1 * 50 = 255 and row2 at 6.9
    // * 50 = 345.
    const auto row2 = juce::roundToInt ((firstRow + 2.9) * unit);
    // The columns keep the corner radius clear of the band's ends: its rounded corners would cut
    // the arrows of the last column's boxes and the first letters of the first column's.
    const auto radius = juce::roundToInt (layout->getCornerRadius());
    const auto width = juce::jmax (0, band.getWidth() - 2 * radius);
    // Neighbouring columns share an edge, so rounding leaves no gaps or overlaps. A band 327 wide
    // with radius 10 has 307 pixels for 8 columns: the edges start 10, 48, 87, giving widths of 38
    // and 39, and the last is exactly 317.
    const auto edge = [&] (int column)
    { return radius + (column == columns ? width : juce::roundToInt ((double) column * width / columns)); };

    for (int column = 0; column < columns; ++column)
    {
        const auto slot = firstSlot + column;
        const auto x = edge (column), columnWidth = edge (column + 1) - x;
        const auto place = [&] (juce::Component& control, int y, int height)
        { control.setBounds (x, y, columnWidth, juce::jmax (0, height)); };

        // On a very low page the margins can exceed the row; place then turns the negative height
        // into 0.
        place (*destinationBoxes[slot], top + margin, row1 - top - margin);
        place (*slotDepthKnobs[slot], row1, row2 - row1);
        place (sourceSelector (slot), row2, end - row2 - margin);
        // The switch spans the full band, margins included. The source depth knob can share that
        // area because setDepthView shows one or the other.
        place (*slotSwitches[slot], top, band.getHeight());
        place (*sourceDepthKnobs[slot], top, band.getHeight());
    }
}
