/*
 * Runs the effects page: a chorus and a delay with four knobs each, the delay's variant box and
 * sync LED, and an XY pad for the two mixes. An edit goes out through the listener callbacks, as
 * an NRPN for knobs and variant and as a control change for the sync. Incoming messages enter at
 * setUiVal() and set the controls without notification, so they are not sent back. Each mix has
 * two views, the pad's axis and the effect's fourth knob; the knob holds the whole value that is
 * sent, and followMix() brings the pad into line with it.
 */
#include "pages/effects/FiveSFxPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalGrid.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "pages/effects/device/DelayTimeScale.h"

namespace
{
// The pad's axes run on a scale where 1.0 is this knob value; both directions must use the same
// factor.
constexpr double mixMaximum = 127.0;

// The order is part of the protocol: buildFxRow() numbers the knobs by position, and that number
// is sent as the data MSB.
const juce::StringArray chorusNames { "Mod Depth", "Rate", "Feedback", "Dry:Wet Mix" };
const juce::StringArray delayNames { "Time", "Feedback", "Filter", "Dry:Wet Mix" };

/** The delay's captions for a variant: both variants have the same; an unknown one has none. */
juce::StringArray delayNamesFor (int variant)
{
    // updateTimeCaption() reads entry 0 of this; on an empty StringArray that yields an empty
    // string, so the caption goes blank.
    return variant == FiveSFxPage::pingPongVariant || variant == FiveSFxPage::stereoVariant ? delayNames
                                                                                            : juce::StringArray();
}

// Tags set on every knob, so that one slider callback can tell which effect and which parameter
// moved.
const juce::Identifier typeProperty ("Type"), idProperty ("ID");

} // namespace

// The pad is made by `model`, so `model` must stay declared before `pad` in the class: members are
// initialised in order of declaration.
FiveSFxPage::FiveSFxPage (ZelkaDravikFrame& owner, int deviceIndex, const FiveSFxModel& differences)
    : ZelkaDravikFxPage (owner, deviceIndex, {}, "Effects")
    , model (differences)
    , pad (model.makePad())
{
    for (auto* title : { &chorusTitle, &delayTitle })
    {
        title->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*title);
    }

    // Both rows must exist before the calls to getKnob() further down.
    buildFxRow (chorus, chorusNames);
    buildFxRow (delay, delayNamesFor (pingPongVariant));

    variantBox.addItem ("Ping-Pong", pingPongVariant);
    variantBox.addItem ("Stereo", stereoVariant);
    // Selected before the listener is added and without notification, so opening the page sends no
    // variant. updateTimeCaption() below already reads this selection.
    variantBox.setSelectedId (pingPongVariant, juce::dontSendNotification);
    variantBox.setJustificationType (juce::Justification::centred);
    variantBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    variantBox.addListener (this);
    addAndMakeVisible (variantBox);

    syncLed.addListener (this);
    addAndMakeVisible (syncLed);

    pad->getValueTree().addListener (this);
    addAndMakeVisible (*pad);

    // The text depends on the LED as well as on the value, so whoever changes the LED must call
    // updateTimeCaption() afterwards.
    getKnob (delay, 1).textFromValueFunction = [this] (double value) { return delayTimeText (value); };
    updateTimeCaption();
}

// Done in the body, while the pad still exists; otherwise its tree could be left with a pointer to
// a destroyed page.
FiveSFxPage::~FiveSFxPage() { pad->getValueTree().removeListener (this); }

void FiveSFxPage::buildFxRow (Effect fx, const juce::StringArray& names)
{
    // `names` must fill the row exactly: resized() dereferences every place in it, so a missing
    // caption would leave a null knob.
    auto& row = rowOf (fx);

    for (int i = 0; i < names.size(); ++i)
    {
        auto& knob = *(row[(size_t) i] = std::make_unique<ZelkaRotarySlider>());
        knob.nameLabel.setText (names[i], juce::dontSendNotification);
        knob.setRange (0.0, 127.0, 1.0);
        knob.getProperties().set (typeProperty, (int) fx);
        // Counted from 1, because data MSB 0 stands for the effect's variant.
        knob.getProperties().set (idProperty, i + 1);
        knob.addListener (this);
        addAndMakeVisible (knob);
    }
}

juce::String FiveSFxPage::delayTimeText (double value) const
{
    const auto whole = (int) value;
    // Sync changes only the text; the knob keeps its 0..127 value, and that is what is sent.
    return syncLed.getToggleState() ? clockDivisionNames[clockDivisionBand (whole)] : juce::String (whole);
}

void FiveSFxPage::updateTimeCaption()
{
    auto& time = getKnob (delay, 1);
    time.nameLabel.setText (syncLed.getToggleState() ? "Clock-Div" : delayNamesFor (variantBox.getSelectedId())[0],
                            juce::dontSendNotification);
    // Toggling the sync leaves the knob's value as it was, so the text has to be renewed
    // explicitly.
    time.showValueText();
}

void FiveSFxPage::setShownEffect (int view)
{
    // In the small layout 0 shows the chorus and 1 the delay. The bounds do not change, so
    // resized() has to be called by hand.
    setSmallView (view);
    resized();
}

//==============================================================================
void FiveSFxPage::sliderValueChanged (juce::Slider* slider)
{
    const auto& tags = slider->getProperties();
    const auto fx = (int) tags[typeProperty];
    const auto number = (int) tags[idProperty];

    // The last knob of a row is the mix, which the pad shows too.
    if (number == knobsPerEffect)
        followMix ((Effect) fx);

    sendFxNrpn (fx, number, (int) slider->getValue());
}

// Data MSB 0 marks the variant and the item's ID is the value, so the IDs must match the
// instrument's numbers.
void FiveSFxPage::comboBoxChanged (juce::ComboBox*) { sendFxNrpn (delay, 0, variantBox.getSelectedId()); }

void FiveSFxPage::buttonClicked (juce::Button*)
{
    // Sent as 127 or 0; on the way back setUiVal() accepts anything from the model's threshold
    // upwards as on.
    sendControlChange (ZelkaDravikControllers::Cc::delaySync, syncLed.getToggleState() ? 127 : 0);
    updateTimeCaption();
}

void FiveSFxPage::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The pad's axes are the mixes; the knob's notice sends them and moves the pad to the whole value.
    const auto axisEffect = property == xAxis ? chorus : property == yAxis ? delay : 0;

    // 0 means that some other property changed, so neither effect may be numbered 0. Example: the
    // pad at 0.3 gives 38.1, the knob steps to 38, and followMix() then puts the pad at 38 / 127 =
    // 0.299.
    if (axisEffect != 0)
        getKnob ((Effect) axisEffect, knobsPerEffect)
            .setValueAndRefresh ((double) pad->getValueTree()[property] * mixMaximum, juce::sendNotification);
}

void FiveSFxPage::followMix (Effect fx)
{
    const auto& axis = fx == chorus ? xAxis : yAxis;
    const auto position = getKnob (fx, knobsPerEffect).getValue() / mixMaximum;

    // Writes only a changed position, which lets the exchange between pad and knob come to rest:
    // the same knob value always gives the same quotient, so the exact comparison holds. The null
    // argument means no undo step.
    if ((double) pad->getValueTree()[axis] != position)
        pad->getValueTree().setProperty (axis, position, nullptr);
}

void FiveSFxPage::sendFxNrpn (int fx, int dataMsb, int dataLsb)
{
    // The two data bytes are separate numbers, not one 14-bit value: the chorus's Rate at 64 goes
    // out with data MSB 2 and data LSB 64.
    for (const auto& message :
         QVT_Controller_Messages::nrpn (1, { ZelkaDravikControllers::Nrpn::effects, fx, dataMsb, dataLsb }))
        getFrame().sendMidi (ZelkaDravikFrameTables::Source::effects, message);
}

void FiveSFxPage::sendControlChange (int controller, int value)
{
    getFrame().sendMidi (ZelkaDravikFrameTables::Source::effects,
                         QVT_Controller_Messages::controlChange (1, controller, value));
}

//==============================================================================
void FiveSFxPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    // Comes before the controller test, so that a controller which is part of an NRPN is not also
    // read as a plain one.
    if (takeNrpnPart (message))
        return;

    if (message.getControllerNumber() == ZelkaDravikControllers::Cc::delaySync)
    {
        // Set without notification, so buttonClicked() does not send the state back; the caption
        // must therefore be renewed here.
        syncLed.setToggleState (message.getControllerValue() >= model.syncOnFrom, juce::dontSendNotification);
        updateTimeCaption();
    }
}

void FiveSFxPage::handleNrpn (const juce::MidiRPNMessage& nrpn)
{
    const auto parts = QVT_Shared::makeNrpnObject (nrpn);
    // The keys are controller numbers: 99 and 98 carry the parameter's MSB and LSB, 6 and 38 the
    // data's.
    const auto fx = (int) parts["98"], dataMsb = (int) parts["6"], dataLsb = (int) parts["38"];

    if ((int) parts["99"] != ZelkaDravikControllers::Nrpn::effects)
        return;

    // The range check keeps getKnob() inside the row, whatever number arrives.
    if (dataMsb >= 1 && dataMsb <= knobsPerEffect)
    {
        const auto row = fx == chorus ? chorus : delay;
        // Must come before followMix(), which takes the pad's position from the knob.
        getKnob (row, dataMsb).setValueAndRefresh (dataLsb, juce::dontSendNotification);

        if (row == delay && dataMsb == 1)
            updateTimeCaption(); // the synced text again
        else if (dataMsb == knobsPerEffect)
            followMix (row);
    }
    else if (dataMsb == 0 && fx == delay &&
             (model.showsUnknownVariant || dataLsb == pingPongVariant || dataLsb == stereoVariant))
    {
        // An ID without an item leaves the box blank; it gets here only if the model shows unknown
        // variants.
        variantBox.setSelectedId (dataLsb, juce::dontSendNotification);
    }
}

//==============================================================================
juce::Rectangle<int> FiveSFxPage::smallLayoutArea() const
{
    const auto inset = juce::roundToInt (4.0f * TovinAppLayoutHelper::getInstance()->getEdgeWidth());
    const auto bounds = getLocalBounds();
    // An edge width of 2 takes 8 pixels from each side. The limit at 0 keeps a very narrow page
    // from getting a negative width.
    return { bounds.getX() + inset, bounds.getY(), juce::jmax (0, bounds.getWidth() - 2 * inset), bounds.getHeight() };
}

void FiveSFxPage::resized()
{
    // Everything starts hidden and each branch shows what it places, so nothing remains from the
    // other layout or the other effect.
    for (auto* child : getChildren())
        child->setVisible (false);

    // Only fills the grid it is given; the bounds are set when the caller runs performLayout().
    const auto layOutSection = [this] (ProportionalGrid& grid, Effect fx, bool small)
    {
        const auto& row = rowOf (fx);
        auto& title = getTitle (fx);
        title.setFont (getLookAndFeel().getLabelFont (title));
        title.setJustificationType (small ? juce::Justification::centredLeft : juce::Justification::centred);
        title.setVisible (true);

        // Small places are units of an 18 by 18 grid, two knobs by two; the others are units of an
        // 8 by 5 section, four in a row with gaps of half a unit. The LED uses the first gap, from
        // 1.75 to 2.25, so moving the time knob means moving the LED.
        const std::array<juce::Rectangle<float>, knobsPerEffect> knobPlaces =
            small ? std::array<juce::Rectangle<float>, knobsPerEffect> { { { 1, 5, 7, 6 },
                                                                           { 10, 5, 7, 6 },
                                                                           { 1, 11, 7, 6 },
                                                                           { 10, 11, 7, 6 } } }
                  : std::array<juce::Rectangle<float>, knobsPerEffect> { { { 0.25f, 1.5f, 1.5f, 3 },
                                                                           { 2.25f, 1.5f, 1.5f, 3 },
                                                                           { 4.25f, 1.5f, 1.5f, 3 },
                                                                           { 6.25f, 1.5f, 1.5f, 3 } } };

        small ? grid.addComponent (title, 0, 0, 7, 2) : grid.addComponent (title, 0, 0, 1, 1);

        for (size_t i = 0; i < row.size(); ++i)
        {
            const auto& place = knobPlaces[i];
            grid.addComponent (*row[i], place.getX(), place.getY(), place.getWidth(), place.getHeight());
            row[i]->setVisible (true);
        }

        if (fx == delay)
        {
            small ? grid.addComponent (variantBox, 12, 3, 5, 1) : grid.addComponent (variantBox, 6.5f, 0, 1.5f, 1);
            // The LED sits in the gap beside the time knob.
            small ? grid.addComponent (syncLed, 8, 6.5f, 1, 1) : grid.addComponent (syncLed, 1.75f, 2, 0.5f, 1);
            variantBox.setVisible (true);
            syncLed.setVisible (true);
        }
    };

    if (isSmallLayout())
    {
        const auto shown = getSmallView();

        // Any other view leaves the page without visible controls.
        if (shown != 0 && shown != 1)
            return;

        ProportionalGrid grid (18, 18);
        layOutSection (grid, shown == 0 ? chorus : delay, true);
        auto area = smallLayoutArea();
        grid.performLayout (area);
        return;
    }

    // The sections take 8 by 5 units of the page, so their units are as large as the page's own.
    // They are filled after being added, and the one performLayout() on the page places them too,
    // so all three grids must live until then.
    ProportionalGrid page (16, 10), chorusSection (8, 5), delaySection (8, 5);
    page.addComponent (*pad, 8, 0, 8, 10);
    page.addGrid (chorusSection, 0, 0, 8, 5);
    page.addGrid (delaySection, 0, 5, 8, 5);
    layOutSection (chorusSection, chorus, false);
    layOutSection (delaySection, delay, false);
    pad->setVisible (true);
    auto area = getLocalBounds();
    page.performLayout (area);
}

void FiveSFxPage::paint (juce::Graphics& g)
{
    const auto& look = getLookAndFeel();
    g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (look, AppColourIds::frameLineColourId));

    const auto small = isSmallLayout();

    // The LED belongs to the time knob: a line joins it to the dial's right edge.
    if (syncLed.isVisible())
    {
        const auto& time = getKnob (delay, 1);
        const auto led = syncLed.getBounds().toFloat().getCentre();
        // One pixel less than the radius, so the line reaches just into the dial's edge.
        const auto dialRight = (float) time.getBounds().getCentreX() + (float) time.getKnobRadius() - 1.0f;
        g.drawLine (led.x, led.y, dialRight, led.y, 1.5f);
    }

    if (small)
    {
        ProportionalLayout rows (9, 1);
        juce::Rectangle<int> top;
        rows.addItem (top, 0, 0, 1, 1);
        rows.performLayout (getLocalBounds());
        g.drawRect (top, 1);
        // The frames below belong to the full layout, where both effects and the pad are visible
        // together.
        return;
    }

    g.drawRect (getLocalBounds(), 1);

    // Repeats the division made in resized(): two sections on the left, the pad on the right.
    // Change both together, or the frames will no longer surround the controls.
    ProportionalGrid cells (16, 10);
    juce::Rectangle<int> chorusCell, delayCell, padCell;
    cells.addRectangle (chorusCell, 0, 0, 8, 5);
    cells.addRectangle (delayCell, 0, 5, 8, 5);
    cells.addRectangle (padCell, 8, 0, 8, 10);
    auto area = getLocalBounds();
    cells.performLayout (area);

    for (const auto& cell : { chorusCell, delayCell, padCell })
        g.drawRect (cell, 1);
}
