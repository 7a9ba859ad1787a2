/*
 * Builds the frame's controls in the constructor and afterwards changes what they show. Small
 * helpers make the bars, captions and buttons; buildTabStrip and buildControls fill the members
 * and hand the controls to the frame as children, and applyColours then colours them in one of two
 * schemes the model picks. That order is needed, as applyColours dereferences the controls. The
 * show and set methods write with dontSendNotification, so listeners do not take an incoming value
 * for a user's move. The play and record buttons' toggle states are also the transport state that
 * isPlaying and isRecording read back.
 */
#include "frames/ZelkaDravikControls.h"

#include "editor/colours/AppColourIds.h"
#include "editor/colours/ColourContrast.h"
#include "editor/controls/BarCaption.h"
#include "editor/layout/EditorWidgets.h"
#include "editor/lookandfeel/LookAndFeelResources.h"

namespace
{
using Edge = juce::Button::ConnectedEdgeFlags;

// The range goes in before the value: a juce::Slider starts out with 0 to 10 and limits setValue
// to its range, so a start of 100 set first would end up as 10. The interval of 1.0 keeps the
// values whole.
std::unique_ptr<juce::Slider> makeBarSlider (double minimum, double maximum, double start)
{
    auto slider = std::make_unique<juce::Slider> (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    slider->setRange (minimum, maximum, 1.0);
    slider->setValue (start, juce::dontSendNotification);
    return slider;
}

/** A centred label, never edited by the user, whose clicks reach what lies below it. */
std::unique_ptr<juce::Label> makeCaption (const juce::String& text)
{
    auto label = std::make_unique<juce::Label> (juce::String(), text);
    label->setEditable (false, false, false);
    label->setJustificationType (juce::Justification::centred);
    label->setInterceptsMouseClicks (false, false);
    return label;
}

// `edges` combines the ConnectedEdgeFlags of the sides that join a neighbour. With `toggles` false
// a click leaves the toggle state alone, and only code can change it.
std::unique_ptr<juce::TextButton> makeControlButton (const juce::String& text, int edges, bool toggles)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setConnectedEdges (edges);
    button->setClickingTogglesState (toggles);
    return button;
}

// A colour set on the component itself wins over the look-and-feel's. The pointers are
// dereferenced unchecked, so the controls must exist by now.
void setAll (std::initializer_list<juce::Component*> components, int colourId, juce::Colour colour)
{
    for (auto* component : components)
        component->setColour (colourId, colour);
}

/** A header bar shows its value by how far its fill reaches: a shade of the warm ink that stands
    out from the bar's empty part as a graphic must (3:1, with a margin). Its caption reads on the
    halo it draws in the empty part's colour, whichever part lies under it. */
void fillBarsToStandOut (std::initializer_list<juce::Component*> bars)
{
    constexpr juce::uint32 warmInk = 0xFFF5E7DD;
    constexpr double leastContrast = 3.2;
    // The background is read back from each bar, so it must have its final colour before this
    // runs; a background set later would leave a fill chosen against the old one.
    for (auto* bar : bars)
        bar->setColour (juce::Slider::trackColourId,
                        ColourContrast::shadeStandingOut (bar->findColour (juce::Slider::backgroundColourId),
                                                          juce::Colour (warmInk), leastContrast));
}
} // namespace

ZelkaDravikControls::ZelkaDravikControls (juce::Component& frame, const ZelkaDravikFrameTables::Model& model,
                                          const TapTimerMaker& makeTapTimer)
{
    buildTabStrip (frame, model);
    buildControls (frame, makeTapTimer);
    applyColours (model, frame.getLookAndFeel());

    // Added after all the other controls, so the masks lie in front of them.
    for (int i = 0; i < cornerMaskCount; ++i)
        frame.addAndMakeVisible (cornerMasks.add (new WendraRoundRectangleMask()));
}

// Once the arrays are empty, the other members go in reverse order of declaration. So
// nameEditButton goes before the presetNameLabel it was given, and each caption before the bar it
// was given. Moving a member in the header changes this order.
ZelkaDravikControls::~ZelkaDravikControls()
{
    // Last added, first gone: the arrays release from their ends, as the frame owns them.
    cornerMasks.clear (true);
    tabButtons.clear (true);
}

void ZelkaDravikControls::buildTabStrip (juce::Component& frame, const ZelkaDravikFrameTables::Model& model)
{
    // Only the small layout shows the strip: its pictures are decoded when first painted.
    for (const auto& tab : model.tabs)
    {
        // Filled in step with tabButtons: one index, in the order of model.tabs, finds both a
        // tab's name and its button.
        tabNames.add (tab.caption);
        auto* button = tabButtons.add (new TovinImageTextButton (tab.caption, tab.picture));
        button->setClickingTogglesState (false);
        frame.addChildComponent (button);
    }
}

void ZelkaDravikControls::buildControls (juce::Component& frame, const TapTimerMaker& makeTapTimer)
{
    volumeSlider = makeBarSlider (0, 127, 100);
    // The caption is handed its bar by reference, so the bar has to be made first; the same goes
    // for the two pairs below.
    volumeLabel = std::make_unique<BarCaption> ("Volume", *volumeSlider);

    linkedSeqSlider = std::make_unique<ZelkaTextSlider>();
    linkedSeqSlider->getNameLabel().setText ("Linked Seq", juce::dontSendNotification);
    // Position 0 means off, and the positions above it are one more than the number shown: 1 reads
    // "SeqLink: 0" and 100 reads "SeqLink: 99".
    linkedSeqSlider->setRange (0, linkedSequenceMaximum, 1);
    linkedSeqSlider->setItemText (0, "SeqLink: Off");
    for (int value = 1; value <= linkedSequenceMaximum; ++value)
        linkedSeqSlider->setItemText (value, "SeqLink: " + juce::String (value - 1));
    linkedSeqSlider->setValueAndText (0, juce::dontSendNotification);
    linkedSeqSlider->setValueOnly();

    patchGainSlider = makeBarSlider (0, 127, 64);
    patchGainLabel = std::make_unique<BarCaption> ("Patch Gain", *patchGainSlider);
    // The start value 120 and the caption's text are written separately; keep them equal, and the
    // wording as showTempo writes it.
    tempoSlider = makeBarSlider (40, 295, 120);
    tempoLabel = std::make_unique<BarCaption> ("120 bpm", *tempoSlider);

    playButton = makeControlButton ("Play", Edge::ConnectedOnRight, true);
    recordButton = makeControlButton ("Record", Edge::ConnectedOnLeft | Edge::ConnectedOnRight, true);
    tapButton = makeControlButton ("Tap", Edge::ConnectedOnLeft, false);
    // The timer receives references to these two members, not copies. The maker must hold a
    // function, as calling an empty std::function throws.
    tapTempoTimer = makeTapTimer (tapBpms, tapCounter);

    const char* pageTexts[] = { "Preset Manager", "Modulation", "FX", "Sequencer", "Keyboard", "Settings" };
    // The texts stand in the order of the MainPage enum. The loop runs to the size of the button
    // array, so a page added to the enum needs its text here too, or the loop reads past the end
    // of the list.
    for (size_t i = 0; i < mainPageButtons.size(); ++i)
    {
        // The buttons form one row: "Preset Manager" has no left neighbour and "Settings" no right
        // one, while the four between them join on both sides.
        const auto first = i == 0, last = i + 1 == mainPageButtons.size();
        const auto edges =
            Edge::ConnectedOnBottom | (first ? 0 : Edge::ConnectedOnLeft) | (last ? 0 : Edge::ConnectedOnRight);
        mainPageButtons[i] = makeControlButton (pageTexts[i], edges, true);
        // JUCE applies a radio group among children of one parent: turning one page button on
        // turns its siblings with the same id off.
        mainPageButtons[i]->setRadioGroupId (mainPageRadioGroup);
    }
    // The buttons have no parent yet, so the radio group has no siblings to reach. None is needed,
    // since buttons start off and this leaves exactly one on.
    mainPageButtons[modulation]->setToggleState (true, juce::dontSendNotification);

    presetNumberLabel = makeCaption ("000");
    // Undoes what makeCaption set: unlike the other captions, the number takes clicks itself.
    presetNumberLabel->setInterceptsMouseClicks (true, true);
    presetNameLabel = makeCaption ("Init Patch 000");
    presetNameLabel->setJustificationType (juce::Justification::centredLeft);

    // Save mode makes it clickable; until then clicks reach what lies below it.
    nameEditButton = std::make_unique<NameFrameButton> (*presetNameLabel);
    nameEditButton->setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    // The button refuses clicks for itself but lets its children have them. The name label refuses
    // them too, through makeCaption, so a click on the name falls through both.
    nameEditButton->setInterceptsMouseClicks (false, true);

    const auto between = Edge::ConnectedOnLeft | Edge::ConnectedOnRight;
    initButton = makeControlButton ("Init", between, false);
    // Rand and Save keep a toggle state when clicked; the other buttons of this group are
    // momentary.
    randButton = makeControlButton ("Rand", between, true);
    exitButton = makeControlButton ("Exit", between, false);
    minusButton = makeControlButton ("-", between, false);
    plusButton = makeControlButton ("+", between, false);
    // Held down, a stepper clicks again after 500 ms and then every 200 ms: at 500, 700, 900. The
    // -1 keeps that pace from speeding up.
    for (auto* stepper : { minusButton.get(), plusButton.get() })
        stepper->setRepeatSpeed (500, 200, -1);
    saveButton = makeControlButton ("Save", Edge::ConnectedOnLeft, true);

    tabMenuButton = std::make_unique<TovinImageTextButton> (
        juce::String(), LookAndFeelResources::namedPicture (ZelkaDravikFrameTables::tabMenuPicture));
    tabMenuButton->setClickingTogglesState (false);

    const auto showAll = [&frame] (std::initializer_list<juce::Component*> components)
    {
        for (auto* component : components)
            frame.addAndMakeVisible (component);
    };
    // Children added later lie in front, so each caption follows its bar in the list; the other
    // way round the bar would cover it.
    showAll ({ volumeSlider.get(), volumeLabel.get(), linkedSeqSlider.get(), patchGainSlider.get(),
               patchGainLabel.get(), tempoSlider.get(), tempoLabel.get(), playButton.get(), recordButton.get(),
               tapButton.get() });
    for (auto& button : mainPageButtons)
        frame.addAndMakeVisible (*button);
    // presetNameLabel is absent here because it belongs to nameEditButton; adding it to the frame
    // would take it away from there.
    showAll ({ nameEditButton.get(), presetNumberLabel.get(), initButton.get(), randButton.get() });
    frame.addChildComponent (*exitButton); // shown in save mode
    showAll ({ minusButton.get(), plusButton.get(), saveButton.get() });
    frame.addChildComponent (*tabMenuButton);
}

// In the swapped scheme a button that is off wears the look's "on" colour and a toggled one its
// "off" colour, and the method returns early. Otherwise the off state takes the program's own on
// colour, with outlines and a hover colour. Main-page, tab and tab menu buttons are in none of the
// lists and keep the look's colours.
void ZelkaDravikControls::applyColours (const ZelkaDravikFrameTables::Model& model, const juce::LookAndFeel& look)
{
    using juce::Label;
    using juce::Slider;
    using juce::TextButton;

    const auto lookOn = look.findColour (TextButton::buttonOnColourId);
    const auto lookOff = look.findColour (TextButton::buttonColourId);
    // A default juce::Colour is fully transparent black.
    const juce::Colour transparent;
    const juce::Colour outline (0xFF505050);
    const std::initializer_list<juce::Component*> sliders { volumeSlider.get(), patchGainSlider.get(),
                                                            tempoSlider.get() };
    const std::initializer_list<juce::Component*> toggles { playButton.get(), recordButton.get(), tapButton.get(),
                                                            randButton.get(), saveButton.get() };
    const std::initializer_list<juce::Component*> plainButtons { initButton.get(), exitButton.get(), minusButton.get(),
                                                                 plusButton.get() };
    const std::initializer_list<juce::Component*> captions { volumeLabel.get(), patchGainLabel.get(),
                                                             tempoLabel.get() };

    setAll (captions, Label::backgroundColourId, transparent);
    setAll (captions, Label::outlineColourId, transparent);

    if (model.swapsButtonColours)
    {
        setAll (sliders, Slider::backgroundColourId, lookOn);
        linkedSeqSlider->setBoxColour (lookOn);
        setAll (toggles, TextButton::buttonColourId, lookOn);
        setAll (toggles, TextButton::buttonOnColourId, lookOff);
        setAll ({ nameEditButton.get() }, TextButton::buttonColourId, lookOn);
        setAll (plainButtons, TextButton::buttonColourId, lookOn);
        presetNumberLabel->setColour (Label::backgroundColourId, lookOn);
        // The box is filled like a button that is off in this scheme, so its text takes the ink of
        // such a button.
        presetNumberLabel->setColour (Label::textColourId,
                                      AppColourIds::find (look, AppColourIds::buttonOffInkColourId));
        // With no fill or outline of its own, the label lets the colour of the button around it
        // show.
        presetNameLabel->setColour (Label::backgroundColourId, transparent);
        presetNameLabel->setColour (Label::outlineColourId, transparent);
        fillBarsToStandOut (sliders);
        return;
    }

    const auto programOn = AppColourIds::find (look, AppColourIds::buttonOnColourId);
    const juce::Colour buttonOver (0xFF343332);

    setAll (sliders, Slider::backgroundColourId, programOn);
    setAll (sliders, AppColourIds::buttonOffColourId, AppColourIds::find (look, AppColourIds::buttonOffColourId));
    setAll (sliders, AppColourIds::frameLineColourId, outline);

    linkedSeqSlider->setBoxColour (programOn);
    linkedSeqSlider->setColour (AppColourIds::frameLineColourId, outline);

    // Copying an initializer_list does not copy its elements; both copies point into the arrays
    // behind `toggles` and `plainButtons`, which live until the method ends.
    for (const auto& buttons : { toggles, plainButtons })
    {
        setAll (buttons, TextButton::buttonColourId, programOn);
        setAll (buttons, AppColourIds::buttonOffOverColourId, buttonOver);
        setAll (buttons, AppColourIds::frameLineColourId, outline);
    }
    // The plain buttons get no "on" colour, as their clicks never toggle them.
    setAll (toggles, TextButton::buttonOnColourId, lookOff);
    nameEditButton->setColour (TextButton::buttonColourId, programOn);
    nameEditButton->setColour (AppColourIds::frameLineColourId, outline);

    for (auto* label : { presetNumberLabel.get(), presetNameLabel.get() })
    {
        label->setColour (Label::backgroundColourId, programOn);
        label->setColour (Label::outlineColourId, outline);
    }
    fillBarsToStandOut (sliders);
}

void ZelkaDravikControls::showVolume (int value) { volumeSlider->setValue (value, juce::dontSendNotification); }

// Muting sets a text colour on the label itself; unmuting removes it instead of setting another,
// so the label follows the look-and-feel again.
void ZelkaDravikControls::setVolumeCaption (bool muted)
{
    volumeLabel->setText (muted ? "Muted" : "Volume", juce::dontSendNotification);
    if (muted)
        volumeLabel->setColour (juce::Label::textColourId, juce::Colour (mutedArgb));
    else
        volumeLabel->removeColour (juce::Label::textColourId); // the look-and-feel's label colour
}

// The bar limits itself to 40 to 295, while the text states `bpm` as given.
void ZelkaDravikControls::showTempo (int bpm)
{
    tempoSlider->setValue (bpm, juce::dontSendNotification);
    tempoLabel->setText (juce::String (bpm) + " bpm", juce::dontSendNotification);
}

void ZelkaDravikControls::showPatchGain (int value) { patchGainSlider->setValue (value, juce::dontSendNotification); }

// `value` is the slider's position, not the sequence number: for sequence 5 the caller passes 6.
void ZelkaDravikControls::showLinkedSequence (int value)
{
    linkedSeqSlider->setValueAndText (value, juce::dontSendNotification);
}

// The toggle state is the only record of playing, so isPlaying answers with the new value straight
// after this call.
void ZelkaDravikControls::setPlaying (bool on) { playButton->setToggleState (on, juce::dontSendNotification); }

void ZelkaDravikControls::setRecording (bool on) { recordButton->setToggleState (on, juce::dontSendNotification); }

// Bank 2, slot 7 reads "207"; bank 0, slot 5 reads "005".
void ZelkaDravikControls::showPatch (const juce::String& name, int bank, int slot)
{
    presetNumberLabel->setText (toZeroPaddedString (bank * 100 + slot, 3), juce::dontSendNotification);
    presetNameLabel->setText (name, juce::dontSendNotification);
}
