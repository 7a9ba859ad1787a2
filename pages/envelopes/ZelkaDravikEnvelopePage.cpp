/*
 * Builds the envelope page for a model and kind, and ties its five knobs, curve selector and graph
 * to MIDI controllers. create turns the run-time model and kind into a concrete section, whose
 * table row then supplies controllers, depth range, title and style. User changes pass through the
 * listener methods to send; incoming messages pass through setUiVal, which sets controls without
 * notice so that they are not sent back. The graph was given the stage knobs but not the depth
 * knob, so this code sets its inversion. resized picks one of three layouts, by screen size first
 * and then by style.
 */
#include "pages/envelopes/ZelkaDravikEnvelopePage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "editor/layout/ProportionalLayout.h"
#include "frames/ZelkaDravikFrames.h"
#include "pages/envelopes/PanelStyle.h"

namespace
{
using EnvelopeRow = EnvelopePageTables::Row;
using EnvelopePageTables::Kind;

// Template arguments must be known at compile time, so each kind needs its own branch here and
// each model its own case in create.
template <int ModelId>
std::unique_ptr<ZelkaDravikEnvelopePage> sectionOf (ZelkaDravikFrame& frame, int deviceIndex, Kind kind)
{
    switch (kind)
    {
        case Kind::amplitude:
            return std::make_unique<EnvelopeSection<ModelId, Kind::amplitude>> (frame, deviceIndex);
        case Kind::modulation:
            return std::make_unique<EnvelopeSection<ModelId, Kind::modulation>> (frame, deviceIndex);
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration, so the function returns a page on every path.
        case Kind::filter:
            break;
    }
    return std::make_unique<EnvelopeSection<ModelId, Kind::filter>> (frame, deviceIndex);
}

// The order must match the knob indices: the four stages come first, because the loops over stages
// use 0 to 3 both as knob index and as index into adsrControllers.
const char* const captions[] = { "Attack", "Decay", "Sustain", "Release", "Depth" };

/** The page's component name, as the frame lists its pages. */
const char* nameOf (Kind kind)
{
    return kind == Kind::filter ? "Filter Envelope" : kind == Kind::amplitude ? "Amp Envelope" : "Mod Envelope";
}

/** The share of a knob's height its caption takes: a sixth in the small layout, else a third. */
constexpr double smallCaptionDivisor = 6.0, normalCaptionDivisor = 3.0;
} // namespace

std::unique_ptr<ZelkaDravikEnvelopePage> ZelkaDravikEnvelopePage::create (ZelkaDravikFrame& frame, int deviceIndex,
                                                                          Kind kind)
{
    switch (frame.getFrameModel().modelId)
    {
        case 25:
            return sectionOf<25> (frame, deviceIndex, kind);
        case 26:
            return sectionOf<26> (frame, deviceIndex, kind);
        case 27:
            return sectionOf<27> (frame, deviceIndex, kind);
        // Model 24 arrives here, and so does any id without a case of its own.
        default:
            return sectionOf<24> (frame, deviceIndex, kind);
    }
}

ZelkaDravikEnvelopePage::ZelkaDravikEnvelopePage (ZelkaDravikFrame& frame, int deviceIndex, const EnvelopeRow& pageRow)
    : ZelkaDravikPage (frame, deviceIndex, {}, nameOf (pageRow.kind))
    , row (pageRow)
{
    // Promises that paint covers the whole page, so the parent need not be drawn behind it. The
    // fill in paintPanel keeps that promise and must stay.
    setOpaque (true);
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = *(knobs[i] = std::make_unique<ZelkaRotarySlider>());
        addAndMakeVisible (knob);
        knob.nameLabel.setText (captions[i], juce::dontSendNotification);
        // Stages use the controller range directly. The depth takes its range from the row, and
        // its values are converted on the way in and out.
        const auto range = i == depth ? EnvelopePageTables::depthRange (row) : juce::Range<int> (0, 127);
        knob.setRange (range.getStart(), range.getEnd(), 1.0);
        knob.addListener (this);
        knob.setValueAndRefresh (0.0, juce::dontSendNotification);
    }

    envelopeGraph = createZelkaEnvelopeGraph();
    addAndMakeVisible (*envelopeGraph);
    envelopeGraph->setAttackSlider (knobs[attack].get());
    envelopeGraph->setDecaySlider (knobs[decay].get());
    envelopeGraph->setSustainSlider (knobs[sustain].get());
    envelopeGraph->setReleaseSlider (knobs[release].get());
    // Only the amplitude page asks for this; the other kinds keep the graph's default release.
    if (row.kind == Kind::amplitude)
        envelopeGraph->setReleaseToBottom();
    envelopeGraph->setInverted (false);

    addAndMakeVisible (titleLabel);
    PanelStyle::setUpTitle (titleLabel, row.title);
    if (row.titleAtBottom)
        titleLabel.setJustificationType (juce::Justification::bottomLeft);

    // Item ids start at 1 because a combo box uses 0 for "nothing selected". The controller value
    // is therefore the id less 1: the first curve has id 1 and is sent as 0.
    curveBox.addItemList (EnvelopePageTables::curveNames(), 1);
    if (row.style == EnvelopePageTables::Style::gridded)
        curveBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour());
    curveBox.setJustificationType (juce::Justification::centred);
    curveBox.setSelectedId (1, juce::dontSendNotification);
    curveBox.addListener (this);
    addAndMakeVisible (curveBox);
}

ZelkaDravikEnvelopePage::~ZelkaDravikEnvelopePage() = default;

//==============================================================================
void ZelkaDravikEnvelopePage::setUiVal (const juce::MidiMessage& message, int source)
{
    // Tested before the source, so the maker's SysEx is logged wherever it comes from. No SysEx
    // gets past this block.
    if (message.isSysEx())
    {
        if (QVT_Shared::hasMakerId (message.getRawData(), message.getRawDataSize()))
            juce::Logger::writeToLog (juce::String (row.logTag) + " Got Sysex.");
        return;
    }

    if (source != UiSection::valueSource || !message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    // A negative stage means the controller belongs to none of the four, and the depth and curve
    // are tried next.
    if (const auto stage = EnvelopePageTables::adsrStageOf (row, controller); stage >= 0)
    {
        knobs[(size_t) stage]->setValueAndRefresh (value, juce::dontSendNotification);
    }
    else if (controller == row.depthController)
    {
        knobs[depth]->setValueAndRefresh (EnvelopePageTables::depthFromController (row, value),
                                          juce::dontSendNotification);
        // A row without a bipolar depth never inverts its graph. For the others the raw value
        // decides: 62 inverts, 63 does not.
        if (row.bipolarDepth)
            envelopeGraph->setInverted (value < 63);
    }
    else if (controller == row.curveController)
    {
        // Undoes the subtraction in comboBoxChanged: value 0 selects id 1.
        curveBox.setSelectedId (value + 1, juce::dontSendNotification);
    }

    // The knobs were set without a notice, so the graph has not heard of them.
    envelopeGraph->updatePath();
    envelopeGraph->repaint();
}

void ZelkaDravikEnvelopePage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == knobs[depth].get())
    {
        // The graph is touched only when the sign changes, so moving the depth from 5 to 10 leaves
        // it alone, while 5 to -1 turns it over.
        if (row.bipolarDepth && (value < 0) != envelopeGraph->isInverted())
            envelopeGraph->setInverted (value < 0);
        send (row.depthController, EnvelopePageTables::depthToController (row, value));
        return;
    }

    // Stage values go out unconverted, since these knobs already run from 0 to 127.
    for (size_t stage = 0; stage < 4; ++stage)
        if (slider == knobs[stage].get())
            send (row.adsrControllers[stage], value);
}

void ZelkaDravikEnvelopePage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &curveBox)
        return;

    envelopeGraph->repaint();
    send (row.curveController, curveBox.getSelectedId() - 1);
}

void ZelkaDravikEnvelopePage::send (int controller, int value)
{
    // 0xB0 is a control change on channel 1. The mask keeps the value within the seven bits a data
    // byte may have, and the row's source tells the frame which page is sending.
    getFrame().sendMidi (row.source, juce::MidiMessage (0xB0, controller, value & 0x7F, 0.0));
}

//==============================================================================
void ZelkaDravikEnvelopePage::resized()
{
    // The small layout comes first, so it applies to every style; the style matters only on normal
    // screens.
    if (TovinAppLayoutHelper::getInstance()->isSmallLayout())
        layOutSmall();
    else if (row.style == EnvelopePageTables::Style::zelka8)
        layOutZelka8();
    else
        layOutGrid();
}

void ZelkaDravikEnvelopePage::layOutSmall()
{
    knobs[depth]->setLayoutDivisor (smallCaptionDivisor);

    // The grid has 36 rows and 16 columns. Items give column, row, width and height, so the stage
    // knobs at columns 0, 4, 8 and 12, each 4 wide, fill the width.
    ProportionalLayout grid (36, 16);
    grid.addItem (titleLabel, 0, 0, 14, 4);
    grid.addItem (curveBox, 6, 5, 4, 2);
    grid.addItem (*knobs[depth], 0, 8, 16, 12);
    grid.addItem (*envelopeGraph, 2, 21, 12, 6);
    for (int stage = 0; stage < 4; ++stage)
        grid.addItem (*knobs[(size_t) stage], 4 * stage, 29, 4, 6);
    grid.performLayout (getLocalBounds());

    titleLabel.setJustificationType (juce::Justification::centredLeft);
    // Must follow performLayout, because the font is sized from the height the title has just been
    // given.
    PanelStyle::dressSmallTitle (titleLabel, getLookAndFeel());
}

void ZelkaDravikEnvelopePage::layOutZelka8()
{
    // The title ends where the depth knob begins, the depth knob where the curve selector does,
    // above the row of stage knobs.
    knobs[depth]->setLayoutDivisor (normalCaptionDivisor);
    // Each cell lists left, right, top, bottom. On a page of 400 by 240 a quarter is 100 and a
    // sixth 40: the title spans 0 to 250 across and 0 to 40 down, the depth knob 270 to 320 and 10
    // to 120, and the stage knobs start at 120.
    PanelStyle::placeCells (*this, { { &titleLabel, 0, 2.5f, 0, 1 },
                                     { envelopeGraph.get(), 0.5f, 2.5f, 0.5f, 2.5f },
                                     { knobs[depth].get(), 2.7f, 3.2f, 0.25f, 3 },
                                     { knobs[attack].get(), 0, 1, 3, 6 },
                                     { knobs[decay].get(), 1, 2, 3, 6 },
                                     { knobs[sustain].get(), 2, 3, 3, 6 },
                                     { knobs[release].get(), 3, 4, 3, 6 } });

    ProportionalLayout curveCell (12, 32);
    curveCell.addItem (curveBox, 26, 1, 5, 2);
    // Taking one pixel off each side keeps the selector's grid inside the page's outline.
    curveCell.performLayout (getLocalBounds().reduced (1));

    titleLabel.setJustificationType (juce::Justification::bottomLeft);
    // Also has to wait for the bounds, since the font is half the title's height.
    PanelStyle::dressNormalTitle (titleLabel);
}

void ZelkaDravikEnvelopePage::layOutGrid()
{
    // Only the title's font changes: its place, dress and the depth caption stay as they are.
    ProportionalLayout grid (12, 32);
    grid.addItem (titleLabel, 0, 0, 4, 2);
    grid.addItem (curveBox, 26, 1, 5, 2);
    grid.addItem (*envelopeGraph, 4, 1, 14, 4);
    grid.addItem (*knobs[depth], 19.75, 0.5, 6, 5.5);
    // Four knobs of 8 columns fill the 32, in the lower half of the 12 rows.
    for (int stage = 0; stage < 4; ++stage)
        grid.addItem (*knobs[(size_t) stage], 8 * stage, 6, 8, 6);

    // The look is chosen by the row's model, not taken from the component, so the font stays the
    // family's even if another look is in force.
    titleLabel.setFont (PanelStyle::familyLookOf (row.modelId).getLabelFont (titleLabel));
    grid.performLayout (getLocalBounds());
}

void ZelkaDravikEnvelopePage::paint (juce::Graphics& g)
{
    // Only the outline depends on the style; the fill is the same for all pages.
    const auto zelka8 = row.style == EnvelopePageTables::Style::zelka8;
    PanelStyle::paintPanel (g, *this, zelka8 ? PanelStyle::pageOutlineColourId() : PanelStyle::panelOutlineColourId());
}
