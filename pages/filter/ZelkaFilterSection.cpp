/*
 * Keeps five controls, a response graph and the device in step, and fits the page to the firmware.
 * User edits arrive in sliderValueChanged and leave through the link; device messages arrive in
 * setUiVal and move the controls without a notification, so they are not sent again. The firmware
 * gate calls applyFirmware, which sets the number of filter types and shows or hides the scaling.
 * Until it does, the page offers all the types.
 */
#include "pages/filter/ZelkaFilterSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"
#include "pages/filter/FilterPageLayout.h"
#include "pages/filter/device/FilterTables.h"

namespace
{
constexpr int cutoffAlias = 74; // the cutoff controller of the general MIDI sound controllers
// Leaves the values 0 to 3 when the type range is narrowed.
constexpr int zelkaFewerTypes = 4;
} // namespace

ZelkaFilterSection::ZelkaFilterSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikFilterPage (frame, deviceIndex, std::move (tree))
    // Every control goes through the frame, which on this model sends straight to the device.
    , link (frame, SoundPageLink::Route::frame, ZelkaDravikFrameTables::Source::filter,
            TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
    , controls (frame)
{
    // JUCE does not draw what lies behind an opaque component, so paint has to fill the whole
    // area.
    setOpaque (true);
    auto& c = controls;
    const std::pair<ZelkaRotarySlider*, const char*> knobs[] { { &c.cutoff, "Cutoff" },
                                                               { &c.resonance, "Reso" },
                                                               { &c.morph, "Morph" } };
    for (const auto& [knob, caption] : knobs)
    {
        knob->nameLabel.setText (caption, juce::dontSendNotification);
        knob->setRange (0.0, 127.0, 1.0);
        knob->setValueAndRefresh (0.0, juce::dontSendNotification);
    }

    c.scaling.getNameLabel().setText ("Scaling", juce::dontSendNotification);
    const auto& scalings = FilterTables::scalingNames();
    for (int i = 0; i < scalings.size(); ++i)
        c.scaling.setItemText (i, scalings[i]);
    // The range follows the table: three names give the values 0 to 2.
    c.scaling.setRange (0.0, scalings.size() - 1, 1.0);
    c.scaling.setValueAndText (0.0, juce::dontSendNotification);

    c.type.getNameLabel().setText ("Type", juce::dontSendNotification);
    // Starts with all eight types; applyFirmware narrows the range if the version calls for it.
    setFilterTypes (2);

    c.graph.setCutoffSlider (&c.cutoff);
    c.graph.setResonanceSlider (&c.resonance);
    c.graph.setMorphSlider (&c.morph);
    c.graph.setFilterType (0);

    for (juce::Component* child : std::initializer_list<juce::Component*> { &c.cutoff, &c.resonance, &c.morph,
                                                                            &c.scaling, &c.type, &c.graph, &c.title })
        addAndMakeVisible (child);
    // The listeners join after the starting values are set, so building the page sends nothing to
    // the device.
    for (juce::Slider* slider :
         std::initializer_list<juce::Slider*> { &c.cutoff, &c.resonance, &c.morph, &c.scaling, &c.type })
        slider->addListener (this);

    // The callback captures this and touches the controls, so the gate is made once they are
    // ready.
    firmwareGate = std::make_unique<FirmwareGate> (getDeviceTree(),
                                                   [this] (const juce::String& version) { applyFirmware (version); });
}

ZelkaFilterSection::~ZelkaFilterSection()
{
    // The gate goes first, so its callback cannot reach a page that is being taken apart.
    firmwareGate.reset();
    for (juce::Slider* slider : std::initializer_list<juce::Slider*> {
             &controls.cutoff, &controls.resonance, &controls.morph, &controls.scaling, &controls.type })
        slider->removeListener (this);
}

// Sets all eight names whatever the mode; the mode decides how many of them the range can reach.
void ZelkaFilterSection::setFilterTypes (int mode)
{
    auto& type = controls.type;
    const auto& names = FilterTables::zelkaTypeNames();
    for (int i = 0; i < names.size(); ++i)
        type.setItemText (i, names[i]);

    if (mode != 1 && mode != 2)
        return;

    // Mode 1 gives 0 to 3 and mode 2 gives 0 to 7. JUCE pulls the current value into a narrowed
    // range, so type 6 becomes 3.
    type.setRange (0.0, (mode == 1 ? zelkaFewerTypes : names.size()) - 1, 1.0);
    // Setting the value again renews the shown text, and the graph then gets the type that is left
    // after any narrowing.
    type.setValueAndText (type.getValue(), juce::dontSendNotification);
    controls.graph.setFilterType ((int) type.getValue());
}

void ZelkaFilterSection::applyFirmware (const juce::String& version)
{
    // A negative result means a version older than the one named, so 2.9 gives mode 1 and 3.0
    // gives mode 2.
    FirmwareGate::compare (version, "3.0", [this] (int result) { setFilterTypes (result < 0 ? 1 : 2); });
    FirmwareGate::compare (version, "3.1",
                           [this] (int result)
                           {
                               // The page is laid out again at once, so that the layout runs with
                               // the scaling's new visibility.
                               controls.scaling.setVisible (result >= 0);
                               resized();
                           });
}

void ZelkaFilterSection::sliderValueChanged (juce::Slider* slider)
{
    auto& c = controls;
    const auto value = (int) slider->getValue();

    // The scaling has a pseudo-controller above 127, which no MIDI controller number can be, so it
    // takes a different call from the rest.
    if (slider == &c.scaling)
        link.sendPageParameter (FilterTables::scalingPseudoController, value);
    else if (slider == &c.type)
    {
        link.sendController (ZelkaDravikControllers::Cc::filterType, value);
        // The graph was given the three knobs but not the type slider, so a new type has to be
        // passed on here.
        c.graph.setFilterType (value);
    }
    else
        link.sendController (slider == &c.morph    ? ZelkaDravikControllers::Cc::filterMorph
                             : slider == &c.cutoff ? ZelkaDravikControllers::Cc::filterCutoff
                                                   : ZelkaDravikControllers::Cc::filterResonance,
                             value);
}

void ZelkaFilterSection::showKnob (ZelkaRotarySlider& knob, int value)
{
    // The knob is set silently, so the graph needs this call to take up the new value.
    if (knob.setValueAndRefresh (value, juce::dontSendNotification))
        controls.graph.refreshFromSliders();
}

void ZelkaFilterSection::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    auto& c = controls;
    // A controller message holds its number in byte 1 and its value in byte 2.
    const auto value = (int) message.getRawData()[2];

    switch (message.getRawData()[1])
    {
        case ZelkaDravikControllers::Cc::filterMorph:
            showKnob (c.morph, value);
            break;
        case ZelkaDravikControllers::Cc::filterCutoff:
        // The alias moves the same knob, but an edit of that knob goes out as filterCutoff.
        case cutoffAlias:
            showKnob (c.cutoff, value);
            break;
        case ZelkaDravikControllers::Cc::filterResonance:
            showKnob (c.resonance, value);
            break;
        case ZelkaDravikControllers::Cc::filterType:
            c.type.setValueAndText (value, juce::dontSendNotification);
            // The type is read back from the slider, because its range may have limited the value:
            // with four types, an incoming 6 must not reach the graph as 6.
            c.graph.setFilterType ((int) c.type.getValue());
            break;
        // This number does not fit the seven bits of a MIDI data byte, so the case answers a
        // message that was built with the pseudo-controller in byte 1.
        case FilterTables::scalingPseudoController:
            c.scaling.setValueAndText (value, juce::dontSendNotification);
            break;
        default:
            break;
    }
}

void ZelkaFilterSection::resized()
{
    auto& c = controls;
    const auto smallLayout = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    if (smallLayout)
        c.title.setText ("Filter", juce::dontSendNotification);

    FilterPageLayout { c.title, c.graph, c.type, c.cutoff, &c.scaling, c.resonance, c.morph }.perform (
        getLocalBounds(), smallLayout, FilterPageLayout::zelka8);

    if (smallLayout)
        c.title.showSmall (link.getLook());
    else
        c.title.showNormal (link.getLook());
}

void ZelkaFilterSection::paint (juce::Graphics& g) { paintSoundPanel (g, *this); }
