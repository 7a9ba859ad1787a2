/*
 * Keeps stage boxes, an optional signed depth and an envelope graph in step with each other and
 * with MIDI. The depth has two controls, a box and a bar, and just one is visible, depending on
 * the layout; the box alone sends, and the bar passes its moves to it. Incoming controllers set
 * the controls without notice, so nothing is sent back, and the graph is then refreshed by hand.
 * The Rules passed in select the controllers, the depth and the proportions, and are kept by
 * reference, so they must outlive the page.
 */
#include "pages/envelopes/TovinWendraEnvelopePage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "pages/device/TovinWendraSoundCodes.h"

namespace
{
namespace Codes = TovinWendraSoundCodes;

const char* const stageCaptions[] = { "ATTACK", "DECAY", "SUSTAIN", "RELEASE" };

/** The graph reaches this far above its cell (never past the page's top) and into the box row: its
    margin, where the markers at the curve's ends are drawn. */
constexpr int envelopeGraphOverlap = 20;
} // namespace

// A null log tag is replaced only for the base class. The rules keep the null, and setUiVal passes
// it on as it is.
TovinWendraEnvelopePage::TovinWendraEnvelopePage (TovinWendraFrame& owner, int number, const Rules& pageRules,
                                                  juce::Colour accent)
    : TovinWendraSoundPage (owner, number, pageRules.sendSource,
                            pageRules.sysExLogTag != nullptr ? pageRules.sysExLogTag : "TovinWendraEnvelopePage")
    , rules (pageRules)
    , titleLabel (pageRules.title)
    , graph (createTovinEnvelopeGraph())
{
    for (size_t i = 0; i < stages.size(); ++i)
    {
        setUpBox (stages[i], stageCaptions[i], 0.0, 127.0);
        stages[i].addListener (this);
        addAndMakeVisible (stages[i]);
    }

    if (hasDepth())
    {
        setUpBox (depthSlider, "DEPTH", -63.0, 63.0);
        depthSlider.addListener (this);
        addAndMakeVisible (depthSlider);

        depthBar.setName ("DEPTH BAR");
        depthBar.setSliderStyle (juce::Slider::LinearBar);
        depthBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        depthBar.setRange (-63.0, 63.0, 1.0);
        depthBar.addListener (this);
        depthBar.setValue (0.0, juce::dontSendNotification);
        depthBar.setComponentID ("MID");
        // Added hidden, as is its caption: resized() decides whether the bar or the box is shown.
        addChildComponent (depthBar);

        makeBarCaption (depthBarLabel, "DEPTH");
        depthBarLabel.setFont (juce::Font (8.0f));
        addChildComponent (depthBarLabel);
    }

    addAndMakeVisible (*graph);
    graph->setAttackSlider (&stages[0]);
    graph->setDecaySlider (&stages[1]);
    graph->setSustainSlider (&stages[2]);
    graph->setReleaseSlider (&stages[3]);
    graph->setBackgroundColour (juce::Colour (pageArgb));
    graph->setGridColour (juce::Colour (gridArgb));
    graph->setCurveColours (accent, accent.withAlpha ((juce::uint8) 0x30));
    graph->setInverted (false);
    if (rules.releaseToBottom)
        graph->setReleaseToBottom();

    // Added after the graph so that it lies in front: the graph's bounds reach into the title's
    // area.
    addAndMakeVisible (titleLabel);
    addCornerMask();
}

TovinWendraEnvelopePage::~TovinWendraEnvelopePage()
{
    // The graph listens to the stage boxes: it goes first.
    graph.reset();
}

void TovinWendraEnvelopePage::showInverted (bool inverted)
{
    if (graph->isInverted() != inverted)
        graph->setInverted (inverted);
}

void TovinWendraEnvelopePage::sliderValueChanged (juce::Slider* slider)
{
    // The box is set with a synchronous notice, so this method runs again for depthSlider before
    // the call returns, and that inner run sends the controller.
    if (slider == &depthBar)
    {
        // The box sends, once.
        depthSlider.setValueAndRefresh (depthBar.getValue(), juce::sendNotificationSync);
        return;
    }

    if (slider == &depthSlider)
    {
        const auto depth = (int) depthSlider.getValue();
        // Setting the bar without notice ends the chain; otherwise box and bar would keep calling
        // each other.
        depthBar.setValue (depth, juce::dontSendNotification);
        showInverted (depth < 0);
        sendController (rules.depthController, Codes::signedCode (depth));
        return;
    }

    for (size_t i = 0; i < stages.size(); ++i)
        if (slider == &stages[i])
            sendController (rules.stageControllers[i], (int) slider->getValue());
}

void TovinWendraEnvelopePage::setUiVal (const juce::MidiMessage& message, int source)
{
    // The SysEx test comes first, so it sees such messages from any source. The rest of the method
    // takes only controllers from valueSource.
    if (isMakerSysEx (message, rules.sysExLogTag) || source != valueSource || !message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    // A box answers to its own controller and to the one shared by all envelopes, which counts up
    // in stage order: i = 1 adds 1 and reaches the decay box.
    for (int i = 0; i < (int) stages.size(); ++i)
        if (controller == rules.stageControllers[(size_t) i] || controller == Codes::Cc::allEnvelopesAttack + i)
            stages[(size_t) i].setValueAndRefresh (value, juce::dontSendNotification);

    if (hasDepth() && controller == rules.depthController)
    {
        const auto depth = Codes::signedFromCode (value);
        depthSlider.setValueAndRefresh (depth, juce::dontSendNotification);
        depthBar.setValue (depth, juce::dontSendNotification);
        // The raw controller value decides, not the converted depth: 62 draws the graph inverted,
        // 63 upright.
        graph->setInverted (value < 63);
    }

    // The boxes changed silently, so the graph must be told to rebuild its curve.
    graph->updatePath();
    graph->repaint();
}

void TovinWendraEnvelopePage::resized()
{
    const auto small = isSmallLayout();
    const auto w = getWidth(), h = getHeight();
    const auto unit = small ? (float) h / rules.smallUnitDivisor : (float) h * 0.125f;
    // The box row starts at 4 of 8 units, or at 6 units in the small layout, where it ends at 10.
    // A normal page 320 high has a unit of 40 and its row from 160 to 320. A small one 240 high
    // with a divisor of 12 has a unit of 20, its row from 120 to 200 and 40 pixels left for the
    // bar.
    const auto rowTop = roundEven ((small ? 6.0f : 4.0f) * unit);
    const auto rowHeight = small ? roundEven (10.0f * unit) - rowTop : h - rowTop;
    const auto roundedUnit = roundEven (unit);

    // The depth box needs a fifth column only where it is shown; the small layout puts the bar
    // under the row instead.
    const auto columns = hasDepth() && !small ? 5 : 4;
    const auto column = (float) w / (float) columns;
    std::vector<juce::Component*> row { &stages[0], &stages[1], &stages[2], &stages[3] };
    if (columns == 5)
        row.push_back (&depthSlider);
    for (int i = 0; i < columns; ++i)
    {
        const auto left = roundEven ((float) i * column);
        // The last column ends at w itself, and the others share rounded edges. Five columns in
        // 402 pixels end at 80, 161, 241, 322 and 402.
        const auto right = i + 1 == columns ? w : roundEven ((float) (i + 1) * column);
        row[(size_t) i]->setBounds (left, rowTop, juce::jmax (0, right - left), juce::jmax (0, rowHeight));
    }

    if (hasDepth())
    {
        depthSlider.setVisible (!small);
        depthBar.setVisible (small);
        depthBarLabel.setVisible (small);
        if (small)
        {
            const juce::Rectangle<int> barArea (0, rowTop + rowHeight, w, juce::jmax (0, h - rowTop - rowHeight));
            depthBar.setBounds (barArea);
            depthBarLabel.setBounds (barArea);
            depthBarLabel.setFont (juce::Font ((float) rowHeight * 0.15f));
        }
    }

    // The title is a square of 1.5 units starting 2 units from the right edge, which leaves half a
    // unit beside it. With a unit of 40 and a width of 400 it spans 320 to 380 across and 20 to 80
    // down.
    const auto titleSide = roundEven (1.5f * unit);
    titleLabel.setBounds (w - 2 * roundedUnit, roundEven (0.5f * unit), titleSide, titleSide);

    const auto graphWidth = roundEven ((float) w - 2.0f * layoutHelper.getEdgeWidth());
    // A unit of 40 puts the top at 20; with a unit under 20 the difference is negative and the top
    // stays at 0.
    const auto graphTop = juce::jmax (0, roundedUnit - envelopeGraphOverlap);
    graph->setBounds ((w - graphWidth) / 2, graphTop, juce::jmax (0, graphWidth),
                      juce::jmax (0, rowTop + envelopeGraphOverlap - graphTop));

    placeCornerMask();
}
