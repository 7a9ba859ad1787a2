/*
 * Shows eight source depths as rotary knobs and converts between their signed values and 7-bit
 * data bytes. A knob's index is also its source's index in the table, which links
 * sliderValueChanged on the way out with setUiVal on the way in; reports are set silently, so they
 * are not sent back. Screen order is separate: the normal layouts place knobs through
 * DepthSources::normalOrder. The four small classes at the end differ just in the table, look,
 * layout and outline colour they hand to the shared constructor.
 */
#include "pages/modulation/ZelkaDravikDepthPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalLayout.h"
#include "editor/layout/SmallestText.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
} // namespace

// The source table and the look are kept as references, so both must outlive the page.
ZelkaDravikDepthPage::ZelkaDravikDepthPage (ZelkaDravikFrame& frame, int deviceIndex,
                                            const DepthSources::Table& sourceTable, ZelkaFamilyLookAndFeel& modelLook,
                                            NormalLayout layout, int outlineId)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Depth")
    , link (frame, PageFrameLink::depthSource)
    , sources (sourceTable)
    , look (modelLook)
    , normalLayout (layout)
    , outlineColourId (outlineId)
    , layoutHelper (*TovinAppLayoutHelper::getInstance())
{
    for (size_t index = 0; index < knobs.size(); ++index)
    {
        auto knob = std::make_unique<ZelkaRotarySlider>();
        addAndMakeVisible (*knob);
        knob->nameLabel.setText (sources[index].name, juce::dontSendNotification);
        // The range is lopsided so that adding 63 fills a 7-bit byte exactly, 0 to 127.
        knob->setRange (-63.0, 64.0, 1.0);
        knob->addListener (this);
        knob->setValue (0.0, juce::dontSendNotification);
        knobs[index] = std::move (knob);
    }

    addAndMakeVisible (titleLabel);
    styleTitle (titleLabel, "Depth");
}

void ZelkaDravikDepthPage::sliderValueChanged (juce::Slider* slider)
{
    for (size_t index = 0; index < knobs.size(); ++index)
        if (slider == knobs[index].get())
            link.sendNrpn (ZelkaDravikControllers::Nrpn::modulation, ZelkaDravikControllers::Nrpn::sourceDepthLsb,
                           sources[index].number, (int) (slider->getValue() + 63.0));
}

void ZelkaDravikDepthPage::setUiVal (const juce::MidiMessage& message, int)
{
    juce::MidiRPNMessage parameter;
    // The detector gathers a parameter from several controller messages and keeps its state
    // between calls, so each controller has to pass through it, even though most calls end here
    // without a complete parameter.
    if (!message.isController() ||
        !nrpnDetector.parseControllerMessage (message.getChannel(), message.getControllerNumber(),
                                              message.getControllerValue(), parameter))
        return;

    // A 7-bit value names no source.
    if (!parameter.isNRPN || !parameter.is14BitValue)
        return;

    // The high data byte picks the knob by source number and the low one carries the depth: 127
    // sets 64, 63 sets 0. A number missing from the table changes no knob.
    const auto bytes = PageFrameLink::dataBytesOf (parameter);
    for (size_t index = 0; index < knobs.size(); ++index)
        if (sources[index].number == bytes.valueMsb)
            knobs[index]->setValueAndRefresh (bytes.valueLsb - 63, juce::dontSendNotification);
}

//==============================================================================
void ZelkaDravikDepthPage::resized()
{
    // The small layout takes precedence over the model's normalLayout. The choice is made anew on
    // each resize, so every layout has to set the title properties it depends on.
    if (layoutHelper.isSmallLayout())
        layOutSmall();
    else if (normalLayout == NormalLayout::titleStripAndColumns)
        layOutTitleStripAndColumns();
    else
        layOutGrid();
}

void ZelkaDravikDepthPage::layOutSmall()
{
    // Velo, AftT, Note and the fourth source in a row; Y+ across; X- and X+ side by side; Y- across.
    ProportionalLayout layout (36, 16);
    // After the control come column, row, width and height, on a grid of 36 rows by 16 columns.
    // The last knob ends at row 35, leaving one row free.
    layout.addItem (titleLabel, 0, 0, 14, 4);
    for (int index = 0; index < 4; ++index)
        layout.addItem (*knobs[(size_t) index], 4 * index, 6, 4, 6);
    layout.addItem (*knobs[7], 0, 15, 16, 6);
    layout.addItem (*knobs[4], 0, 22, 8, 6);
    layout.addItem (*knobs[5], 8, 22, 8, 6);
    layout.addItem (*knobs[6], 0, 29, 16, 6);
    // Gives the title its bounds, so it has to run before the text height is worked out from the
    // label below.
    layout.performLayout (getLocalBounds());

    const auto border = juce::roundToInt (8.0f * layoutHelper.getEdgeWidth());
    titleLabel.setColour (juce::Label::outlineColourId,
                          AppColourIds::find (getLookAndFeel(), AppColourIds::frameLineColourId));
    // The order is top, left, bottom, right, so the text is inset at the sides alone.
    titleLabel.setBorderSize ({ 0, border, 0, border });
    titleLabel.setFont (juce::Font (smallTextHeight (titleLabel, 0.25f)));
}

void ZelkaDravikDepthPage::layOutTitleStripAndColumns()
{
    const auto width = getWidth(), height = getHeight();
    const auto strip = juce::roundToInt (0.25f * (float) height);
    titleLabel.setBounds (0, 0, width, strip);

    int left = 0;
    for (int column = 0; column < 8; ++column)
    {
        // Each column starts where the previous one ended, and the last takes the exact width, so
        // rounding leaves no gap. At a width of 803 the first edges are 100 and 201, and the last
        // is 803.
        const auto right = column < 7 ? juce::roundToInt ((float) (column + 1) * (float) width / 8.0f) : width;
        // normalOrder turns a screen column into a knob index; getKnob and the source table keep
        // knob order.
        knobs[(size_t) DepthSources::normalOrder[(size_t) column]]->setBounds (left, strip, right - left,
                                                                               height - strip);
        left = right;
    }

    const auto border = juce::roundToInt (8.0f * layoutHelper.getEdgeWidth());
    // Clears the outline that the small layout gives the title.
    titleLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    titleLabel.setBorderSize ({ 0, border, 0, border });
    // Half the strip's height, with a lower limit: a page 200 high has a strip of 50 and text of
    // 25, while a very low page falls back to smallestTextHeight.
    titleLabel.setFont (juce::Font (juce::jmax (smallestTextHeight, 0.5f * (float) strip)));
}

void ZelkaDravikDepthPage::layOutGrid()
{
    titleLabel.setFont (look.font);

    // Four rows by sixteen columns: the title takes the top left cell, and eight knobs, each two
    // columns wide, fill the three rows below.
    ProportionalLayout layout (4, 16);
    layout.addItem (titleLabel, 0, 0, 1, 1);
    for (int column = 0; column < 8; ++column)
        layout.addItem (*knobs[(size_t) DepthSources::normalOrder[(size_t) column]], 2 * column, 1, 2, 3);
    layout.performLayout (getLocalBounds());
}

void ZelkaDravikDepthPage::paint (juce::Graphics& g)
{
    const auto& pageLook = getLookAndFeel();
    // Colours are looked up by id on each paint, so a repaint picks up a changed look and feel.
    g.fillAll (AppColourIds::find (pageLook, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (pageLook, outlineColourId));
    g.drawRect (getLocalBounds(), 1);
}

//==============================================================================
ZelkaDepthSection::ZelkaDepthSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikDepthPage (frame, deviceIndex, DepthSources::zelka8,
                            TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel, NormalLayout::titleStripAndColumns,
                            AppColourIds::editorBackgroundColourId)
{
}

DravikDepthSection::DravikDepthSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikDepthPage (frame, deviceIndex, DepthSources::dravik8,
                            TovinAppLayoutHelper::getInstance()->dravikLookAndFeel, NormalLayout::grid,
                            AppColourIds::frameLineColourId)
{
}

// Both 5S pages use the same source table and the grid; they differ in the look they pass on.
Zelka5SDepthSection::Zelka5SDepthSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikDepthPage (frame, deviceIndex, DepthSources::fiveS,
                            TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel, NormalLayout::grid,
                            AppColourIds::frameLineColourId)
{
}

Dravik5SDepthSection::Dravik5SDepthSection (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikDepthPage (frame, deviceIndex, DepthSources::fiveS,
                            TovinAppLayoutHelper::getInstance()->dravikLookAndFeel, NormalLayout::grid,
                            AppColourIds::frameLineColourId)
{
}

std::unique_ptr<ZelkaDravikDepthPage> ZelkaDravikDepthPage::create (ZelkaDravikFrame& frame, int deviceIndex)
{
    // The classes are listed with the Dravik 5S before the Zelka 5S, unlike their declarations.
    // All four take the same constructor arguments, so the compiler would accept a swapped order
    // without complaint.
    return createTwinPage<ZelkaDravikDepthPage, ZelkaDepthSection, DravikDepthSection, Dravik5SDepthSection,
                          Zelka5SDepthSection> (frame.getFrameModel().modelId, frame, deviceIndex);
}
