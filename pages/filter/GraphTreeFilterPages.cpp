/*
 * Joins the filter controls, a value tree and the MIDI link into one page. An edit changes a
 * "Value" property, the value mapper reports it with its message id, and the link sends it; an
 * incoming message goes through `setUiVal` into the same tree. The base constructor builds the
 * controls common to the three pages from a `Variant`, and the Dravik 8 page then adds its scaling
 * selector and firmware check.
 */
#include "pages/filter/GraphTreeFilterPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "frames/ZelkaDravikFrames.h"

namespace
{
// Serves as the type count of both 5S pages and as the shorter range of mode 1, which ends at 3.
constexpr int graphTreeFewerTypes = 4;

QVT_Component::Settings boundTo (juce::ValueTree& tree, const juce::String& path)
{
    // The path names the child, then the property.
    return { tree, false, false, path, nullptr };
}
} // namespace

// The `Variant` holds its lists and cells by reference, so they must outlive the page. The tree is
// declared before the mapper that works on it, and that order must stay.
GraphTreeFilterPage::GraphTreeFilterPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree,
                                          const Variant& v, ZelkaFamilyLookAndFeel& look)
    : ZelkaDravikFilterPage (frame, deviceIndex, std::move (tree))
    , link (frame, v.route, v.source, look)
    , variant (v)
    , graphTree (FilterTables::makeGraphTree (v.children))
    , valueIO (graphTree, nullptr, frame.getClock())
{
    // JUCE does not draw what lies behind an opaque component, so `paint` has to cover the whole
    // page.
    setOpaque (true);
    graphTree.addListener (this);
    valueIO.onValueChanged = [this] (int messageId, int value)
    {
        // Controller numbers end at 127, so an id from 128 up cannot be one and goes out as a page
        // parameter.
        if (messageId < 128)
            link.sendController (messageId, value);
        else
            link.sendPageParameter (messageId, value);
    };

    auto& c = controls;
    const std::pair<std::unique_ptr<DravikRotarySlider>*, const char*> knobs[] { { &c.cutoff, "Cutoff" },
                                                                                 { &c.resonance, "Resonance" },
                                                                                 { &c.morph, "Morph" } };
    // The child name serves as both tree path and caption, except that resonance is shown as
    // "Reso"; changing a name here would also change the binding.
    for (const auto& [knob, child] : knobs)
    {
        *knob = std::make_unique<DravikRotarySlider> (boundTo (graphTree, juce::String (child) + "/Value"));
        (*knob)->nameLabel.setText (knob == &c.resonance ? "Reso" : child, juce::dontSendNotification);
        (*knob)->setRange (0.0, 127.0, 1.0);
        addAndMakeVisible (knob->get());
    }

    // The morph knob must exist by now: a change of type makes `valueTreePropertyChanged` write
    // that knob's caption.
    c.type = makeSelector ("FilterType/Value", "Type");
    setTypeRange (2);
    // Set after the texts and the range, so that value 0 already has its name.
    c.type->setValueAndText (0.0, juce::dontSendNotification);
    addAndMakeVisible (*c.type);

    // The pattern function is in place before `createPoints` builds the outline.
    if (v.patternOf != nullptr)
    {
        auto drawer = createFilterDrawer (graphTree);
        drawer->patternIndexForType = v.patternOf;
        drawer->createPoints();
        c.picture = std::move (drawer);
    }
    else
        c.picture = std::make_unique<QVT_Filter_Plotter> (graphTree);
    c.picture->setColour (juce::Label::outlineColourId, AppColourIds::find (look, AppColourIds::frameLineColourId));
    addAndMakeVisible (*c.picture);
    addAndMakeVisible (c.title);
}

GraphTreeFilterPage::~GraphTreeFilterPage()
{
    // Unhooked first, so no tree change during teardown reaches the caption code.
    graphTree.removeListener (this);
    // The picture is declared first in `Controls` and would otherwise be destroyed last, after the
    // knobs and selectors.
    controls.picture.reset();
}

// Returns the selector without texts or range and not yet added to the page; the caller does the
// rest.
std::unique_ptr<DravikTextSlider> GraphTreeFilterPage::makeSelector (const juce::String& path,
                                                                     const juce::String& caption)
{
    auto selector = std::make_unique<DravikTextSlider> (boundTo (graphTree, path));
    selector->nameLabel.setText (caption, juce::dontSendNotification);
    return selector;
}

void GraphTreeFilterPage::setTypeRange (int mode)
{
    // The texts are written in any mode; only the range depends on it. With 31 types mode 2 ends
    // at 30, while on the 5S pages both modes end at 3.
    auto& type = *controls.type;
    for (int i = 0; i < variant.typeCount; ++i)
        type.setTextForValue (i, variant.typeNames[i]);

    if (mode == 1 || mode == 2)
        type.setRange (0.0, (mode == 1 ? graphTreeFewerTypes : variant.typeCount) - 1, 1.0);
}

void GraphTreeFilterPage::setUiVal (const juce::MidiMessage& message, int)
{
    // A value past a selector's end is held at it before it goes into the tree: written as it
    // came, the selector would clamp it and its binding would send the clamped value back.
    if (auto* selector = message.isController() ? selectorOf (message.getRawData()[1]) : nullptr)
    {
        // On a 5S page a received type of 9 goes into the tree as 3. The status byte is copied, so
        // the channel stays the same.
        const auto held =
            juce::jlimit ((int) selector->getMinimum(), (int) selector->getMaximum(), (int) message.getRawData()[2]);
        valueIO.processIncomingMessage (juce::MidiMessage (message.getRawData()[0], message.getRawData()[1], held));
        return;
    }

    // Knob values need no limit, since their range of 0 to 127 covers every data byte.
    valueIO.processIncomingMessage (message);
}

juce::Slider* GraphTreeFilterPage::selectorOf (int messageId) const
{
    // The type must be the first entry of the children list; the caption listener relies on the
    // same position.
    if (messageId == variant.children.front().messageId)
        return controls.type.get();
    // Null on a page without the scaling selector, so the message then takes the unlimited path in
    // `setUiVal`.
    if (messageId == FilterTables::scalingPseudoController)
        return controls.scaling.get();
    return nullptr;
}

// Runs for changes from either side, so the caption follows both the user's choice and the
// instrument's report.
void GraphTreeFilterPage::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A ladder type's third knob drives the ladder.
    if (node.hasType (variant.children.front().type) && property == FilterTables::valueProperty)
        controls.morph->nameLabel.setText (FilterTables::thirdKnobCaption ((int) node[property]),
                                           juce::dontSendNotification);
}

void GraphTreeFilterPage::resized()
{
    auto& c = controls;
    const auto smallLayout = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    if (smallLayout)
        c.title.setText ("Filter", juce::dontSendNotification);

    // The values follow the member order of `FilterPageLayout`. Most are plain component
    // references, so two swapped ones would still compile.
    FilterPageLayout { c.title, *c.picture, *c.type, *c.cutoff, c.scaling.get(), *c.resonance, *c.morph }.perform (
        getLocalBounds(), smallLayout, variant.normalCells);

    if (smallLayout)
        c.title.showSmall (link.getLook());
    else
        c.title.showNormal (link.getLook());
}

void GraphTreeFilterPage::paint (juce::Graphics& g) { paintSoundPanel (g, *this); }

//==============================================================================
DravikFilterSection::DravikFilterSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : GraphTreeFilterPage (frame, deviceIndex, std::move (tree),
                           { SoundPageLink::Route::device, 0, FilterTables::dravik8GraphChildren(),
                             FilterTables::dravikTypeNames(), FilterTables::dravikTypeNames().size(), nullptr,
                             FilterPageLayout::dravik8 },
                           TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
    // A reference to the base's pointer, empty until this point; filling it also lets `selectorOf`
    // and `resized` find the selector.
    auto& scaling = getControls().scaling;
    scaling = makeSelector ("FilterCutoffScaling/Value", "Scaling");
    const auto& names = FilterTables::scalingNames();
    // The index of a name is the selector's value, so the range below ends at the count less one.
    for (int i = 0; i < names.size(); ++i)
        scaling->setTextForValue (i, names[i]);
    scaling->setRange (0.0, names.size() - 1, 1.0);
    scaling->setValueAndText (0.0, juce::dontSendNotification);
    // Added without being made visible, so the layout leaves no room for it yet.
    addChildComponent (*scaling);

    // Until the instrument reports its firmware the page offers every type and hides the scaling.
    firmwareGate =
        std::make_unique<FirmwareGate> (getDeviceTree(),
                                        [this] (const juce::String& version)
                                        {
                                            // A version equal to "2.0" compares as 0 and counts as
                                            // new enough: all types and the scaling selector.
                                            FirmwareGate::compare (version, "2.0",
                                                                   [this] (int result)
                                                                   {
                                                                       setFilterTypes (result < 0 ? 1 : 2);
                                                                       getControls().scaling->setVisible (result >= 0);
                                                                       // Showing or hiding a child does not make JUCE call
                                                                       // this, and the layout reads the visibility, so it
                                                                       // has to follow `setVisible`.
                                                                       resized();
                                                                   });
                                        });
}

// The gate's callback captures the page and uses its controls, so the gate goes while the base
// class still holds them.
DravikFilterSection::~DravikFilterSection() { firmwareGate.reset(); }

// Takes the first four of the Dravik type names and passes no device tree, as this page has no
// firmware check.
Dravik5SFilterSection::Dravik5SFilterSection (ZelkaDravikFrame& frame, int deviceIndex)
    : GraphTreeFilterPage (frame, deviceIndex, {},
                           { SoundPageLink::Route::frame, ZelkaDravikFrameTables::Source::filter,
                             FilterTables::fiveSGraphChildren(), FilterTables::dravikTypeNames(), graphTreeFewerTypes,
                             &FilterTables::dravik5SPatternOf, FilterPageLayout::fiveS },
                           TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
}

// Shares the children list, and so the message ids, with the Dravik 5S page; the type names,
// outline patterns and look differ.
Zelka5SFilterSection::Zelka5SFilterSection (ZelkaDravikFrame& frame, int deviceIndex)
    : GraphTreeFilterPage (frame, deviceIndex, {},
                           { SoundPageLink::Route::frame, ZelkaDravikFrameTables::Source::filter,
                             FilterTables::fiveSGraphChildren(), FilterTables::zelkaTypeNames(), graphTreeFewerTypes,
                             &FilterTables::zelka5SPatternOf, FilterPageLayout::fiveS },
                           TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}
