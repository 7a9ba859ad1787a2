/*
 * Edits the oscillator part of a sound for twin models whose differences come from a Rules table.
 * A control's change goes through a listener callback, where needed through a conversion to its
 * controller code, and out by sendController. A received controller takes the opposite way in
 * setUiVal and moves the controls without notification, so it isn't sent back. The bar and the box
 * show one mix value, kept in shownMix, which also tells a real change from a late notice.
 */
#include "pages/oscillator/TovinWendraOscPage.h"

#include "frames/device/TovinWendraRouting.h"
#include "pages/TovinSynthPage.h"
#include "pages/device/TovinWendraSoundCodes.h"

namespace
{
namespace Codes = TovinWendraSoundCodes;

// Gives each whole position from 0 its own text: five texts make the range 0 to 4. The list must
// not be empty, as the range would then end at -1, below its start.
void setUpOscSlider (WendraTextSlider& slider, const juce::String& name, const juce::StringArray& texts)
{
    slider.setName (name);
    slider.setRange (0.0, texts.size() - 1.0, 1.0);
    for (int i = 0; i < texts.size(); ++i)
        slider.setTextForValue (i, texts[i]);
    slider.setValueTextHeight (0.3);
    slider.hideNameLabel();
    slider.setValueAndText (0.0, juce::dontSendNotification);
}
} // namespace

// The rules are held by reference, so they must outlive the page. The class declares them before
// the wave pictures, so they are bound by the time makeWave is called through them. A null log tag
// is replaced for the base class only; setUiVal still passes the null on.
TovinWendraOscPage::TovinWendraOscPage (TovinWendraFrame& owner, int number, const Rules& modelRules)
    : TovinWendraSoundPage (owner, number, TovinWendraRouting::Bit::oscillator,
                            modelRules.sysExLogTag != nullptr ? modelRules.sysExLogTag : "TovinWendraOscPage")
    , rules (modelRules)
    , wave1 (rules.makeWave (0))
    , wave2 (rules.makeWave (1))
{
    mixBar.setName ("MIX BAR");
    mixBar.setSliderStyle (juce::Slider::LinearBar);
    mixBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    mixBar.setRange (0.0, 127.0, 1.0);
    mixBar.setValue (mixCentre, juce::dontSendNotification);
    mixBar.setComponentID ("MID");

    const std::pair<PictureWaveformSlider*, bool> waves[] = { { wave1.get(), false }, { wave2.get(), true } };
    for (auto [wave, second] : waves)
    {
        const auto caption = second ? "WAVE 2" : "WAVE 1";
        setCaption (*wave, caption);
        wave->setRange (0.0, 127.0, 1.0);
        for (int value = 0; value < 128; ++value)
            wave->setValueName (value, Codes::waveName (value, second));
        wave->setLabelFontScale (0.15);
        wave->setValueShowingName (0.0, juce::dontSendNotification);
    }

    setUpBox (fine, "FINE", -100.0, 100.0, 2.0, 0.0);
    setUpBox (modulation, rules.modulationCaption, 0.0, 127.0, 1.0, 0.0);
    setUpBox (mixBox, "MIX", 0.0, 127.0, 1.0, mixCentre);
    setCaption (detune, "DETUNE");
    detune.setValueAndText (24.0, juce::dontSendNotification);

    auto bank2Names = Codes::waveBankNames();
    setUpOscSlider (bank2, "BANK 2", bank2Names);
    // BANK 2 has already taken the full list, so dropping this entry shortens BANK 1 alone and its
    // range ends one position earlier. Removing it before the call above would take it from both.
    bank2Names.remove (Codes::modBank);
    setUpOscSlider (bank1, "BANK 1", bank2Names);
    setUpOscSlider (mode, "OSC-MODE", Codes::oscillatorModeNames());

    makeBarCaption (mixCaption, "MIX");
    ring.setName ("RING");
    ring.setClickingTogglesState (true);

    // Controls left out of this list are still set up, but they don't become children and get no
    // slider listener. Without banks, the bank and mode sliders therefore can't reach
    // sliderValueChanged.
    std::vector<juce::Component*> shown { &mixBar, &mixCaption, wave1.get(), wave2.get(), &fine, &modulation, &detune };
    if (hasBanks())
        shown.insert (shown.end(), { &mixBox, &bank1, &bank2, &mode });
    if (rules.hasRing)
        shown.push_back (&ring);

    for (auto* component : shown)
    {
        addAndMakeVisible (component);
        if (auto* slider = dynamic_cast<juce::Slider*> (component))
            slider->addListener (this);
    }
    ring.addListener (this);

    for (auto* mix : std::initializer_list<juce::Component*> { &mixBar, &mixCaption, &mixBox })
        mix->addMouseListener (this, true);

    addCornerMask();
}

TovinWendraOscPage::~TovinWendraOscPage() = default;

//==============================================================================
void TovinWendraOscPage::sliderValueChanged (juce::Slider* slider)
{
    const auto v = (int) slider->getValue();

    // Either control may be the one moved. Dragging the bar from 63 to 70 stores 70 in shownMix,
    // sets the box to 70 and sends the value; a further notice of 70 then ends at the check below.
    if (slider == &mixBar || slider == &mixBox)
    {
        // A notice of the value the mix already shows is late (the box's own Alt reset notifies
        // asynchronously, after the page's reset has sent the centre): nothing changed.
        if (v == shownMix)
            return;
        showMix (v);
        sendController (Codes::Cc::mix, v);
    }
    else if (slider == wave1.get())
        sendController (Codes::Cc::wave1, v);
    else if (slider == wave2.get())
        sendController (Codes::Cc::wave2, v);
    else if (slider == &modulation)
        sendController (Codes::Cc::modulation, v);
    else if (slider == &detune)
        sendController (Codes::Cc::detune, Codes::detuneCode (v));
    else if (slider == &fine)
        sendController (Codes::Cc::fine, Codes::fineCode (v));
    else if (slider == &bank1 || slider == &bank2)
    {
        const auto oscillator = slider == &bank1 ? 0 : 1;
        showBank (oscillator, v);
        sendController (oscillator == 0 ? Codes::Cc::bank1 : Codes::Cc::bank2, Codes::bankCode (v));
    }
    else if (slider == &mode)
        sendController (Codes::Cc::oscillatorMode, Codes::oscillatorModeCode (v));
}

// RING toggles itself before this is called, so the state read here is the new one. The values 127
// and 0 lie on either side of the limit of 63 in setUiVal.
void TovinWendraOscPage::buttonClicked (juce::Button* button)
{
    if (button == &ring)
        sendController (Codes::Cc::ring, ring.getToggleState() ? 127 : 0);
}

// Sets both mix controls without notification, so neither calls back into sliderValueChanged, and
// leaves sending to the caller. Moving the controls without shownMix would make the check for late
// notices compare with an old value.
void TovinWendraOscPage::showMix (int value)
{
    shownMix = value;
    mixBar.setValue (value, juce::dontSendNotification);
    mixBox.setValueAndRefresh (value, juce::dontSendNotification);
}

// Needs a model with banks, since the function pointer is null otherwise. The bank sliders have a
// listener only on such a model, and setUiVal checks before it calls.
void TovinWendraOscPage::showBank (int oscillator, int bank)
{
    rules.showWaveBank (oscillator == 0 ? *wave1 : *wave2, bank);
}

// Accepts the control itself or anything nested in it, provided that control is on screen: in the
// small layout the hidden bar doesn't count, the box does.
bool TovinWendraOscPage::isMixControl (const juce::Component* component) const
{
    for (const auto* mix : std::initializer_list<const juce::Component*> { &mixBar, &mixCaption, &mixBox })
        if (component == mix || mix->isParentOf (component))
            return mix->isShowing();
    return false;
}

void TovinWendraOscPage::mouseDown (const juce::MouseEvent& e)
{
    // The reset sends the centre itself: waiting for a change notice would wait for ever when the
    // mix already is at the centre, and the next edit would be lost to a late reset.
    if (!e.mods.isAltDown() || !isMixControl (e.eventComponent))
        return;

    showMix (mixCentre);
    sendController (Codes::Cc::mix, mixCentre);
    repaint();
}

//==============================================================================
void TovinWendraOscPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (isMakerSysEx (message, rules.sysExLogTag) || !message.isController())
        return;

    const auto v = message.getControllerValue();
    switch (message.getControllerNumber())
    {
        case Codes::Cc::wave1:
            wave1->setValueShowingName (v, juce::dontSendNotification);
            break;
        case Codes::Cc::wave2:
            wave2->setValueShowingName (v, juce::dontSendNotification);
            break;
        // Going through showMix also moves shownMix: after a received 80, turning the mix back to
        // 63 counts as a change and is sent.
        case Codes::Cc::mix:
            showMix (v);
            break;
        case Codes::Cc::modulation:
            modulation.setValueAndRefresh (v, juce::dontSendNotification);
            break;
        case Codes::Cc::detune:
            detune.setValueAndText (Codes::detuneIndexOf (v), juce::dontSendNotification);
            break;
        case Codes::Cc::fine:
            fine.setValueAndRefresh (Codes::fineFromCode (v), juce::dontSendNotification);
            break;
        case Codes::Cc::bank1:
        case Codes::Cc::bank2:
        {
            if (!hasBanks())
                break;
            const auto oscillator = message.getControllerNumber() == Codes::Cc::bank1 ? 0 : 1;
            // The slider's maximum goes along because BANK 1 has one position fewer than BANK 2.
            const auto bank = Codes::bankOf (v, (int) (oscillator == 0 ? bank1 : bank2).getMaximum());
            (oscillator == 0 ? bank1 : bank2).setValueAndText (bank, juce::dontSendNotification);
            showBank (oscillator, bank);
            break;
        }
        case Codes::Cc::oscillatorMode:
            if (hasBanks())
                mode.setValueAndText (Codes::oscillatorModeOf (v), juce::dontSendNotification);
            break;
        case Codes::Cc::ring:
            if (rules.hasRing)
                ring.setToggleState (v > 63, juce::dontSendNotification);
            break;
        default:
            break;
    }
}

//==============================================================================
void TovinWendraOscPage::resized()
{
    // The bank check comes first, so a model without banks gets its own layout even when the small
    // one is chosen.
    if (!hasBanks())
        layOutWendra();
    else if (isSmallLayout())
        layOutSmall();
    else
        layOutFull();

    placeCornerMask();
}

// Sixteen rows: 2 for the mix bar, 2 for the banks, 6 for the pictures, 4 for the boxes and 2 for
// the mode. At a height of 480 a row is 30 and the pictures reach from 120 to 300. Visibility is
// set here because the page may come from the small layout.
void TovinWendraOscPage::layOutFull()
{
    const double w = getWidth(), row = getHeight() / 16.0;
    mixBox.setVisible (false);
    mixBar.setVisible (true);
    mixCaption.setVisible (true);

    placeBetween (mixBar, 0, 0, w, 2 * row);
    placeBetween (bank1, 0, 2 * row, w / 2, 4 * row);
    placeBetween (bank2, w / 2, 2 * row, w, 4 * row);
    placeBetween (*wave1, 0, 4 * row, w / 2, 10 * row);
    placeBetween (*wave2, w / 2, 4 * row, w, 10 * row);
    placeBetween (modulation, 0, 10 * row, w / 3, 14 * row);
    placeBetween (fine, w / 3, 10 * row, 2 * w / 3, 14 * row);
    placeBetween (detune, 2 * w / 3, 10 * row, w, 14 * row);
    placeBetween (mode, 0, 14 * row, w, 16 * row);

    mixCaption.setBounds (mixBar.getBounds());
    mixCaption.setFont (juce::Font (0.15f * (float) fine.getHeight()));
}

void TovinWendraOscPage::layOutSmall()
{
    const double w = getWidth(), row = getHeight() / 12.0;
    mixBox.setVisible (true);
    mixBar.setVisible (false);
    mixCaption.setVisible (false);

    // Thirds, so the bank names stay clear of the page's rounded corners.
    placeBetween (bank1, 0, 0, w / 3, 2 * row);
    placeBetween (mode, w / 3, 0, 2 * w / 3, 2 * row);
    mixBar.setBounds (mode.getBounds());
    placeBetween (bank2, 2 * w / 3, 0, w, 2 * row);
    placeBetween (*wave1, 0, 2 * row, w / 2, 8 * row);
    placeBetween (*wave2, w / 2, 2 * row, w, 8 * row);

    juce::Component* const boxes[] = { &mixBox, &modulation, &fine, &detune };
    for (int i = 0; i < 4; ++i)
        placeBetween (*boxes[i], i * w / 4, 8 * row, (i + 1) * w / 4, 12 * row);
    mixCaption.setBounds (mixBar.getBounds());
}

void TovinWendraOscPage::layOutWendra()
{
    const auto width = getWidth(), height = getHeight();
    const double w = width, row = height / 12.0;

    // RING sits in a gap between the two pictures, above their middle.
    const auto side = roundEven ((float) height / 8.0f);
    // At 800 by 480 the button is 60 wide and starts at 370, so the pictures end at 370 and start
    // again at 430. Their middle is at 200; the button's top lies 80 above it, at 120, and its
    // bottom at 180.
    const auto ringLeft = width / 2 - roundEven ((float) height / 16.0f);
    const auto picturesTop = roundEven ((float) (2 * row)), picturesBottom = roundEven ((float) (8 * row));
    ring.setBounds (ringLeft, (picturesTop + picturesBottom) / 2 - roundEven ((float) height / 6.0f), side, side);

    placeBetween (mixBar, 0, 0, w, 2 * row);
    placeBetween (*wave1, 0, 2 * row, ringLeft, 8 * row);
    placeBetween (*wave2, ringLeft + side, 2 * row, w, 8 * row);
    placeBetween (modulation, 0, 8 * row, w / 3, 12 * row);
    placeBetween (fine, w / 3, 8 * row, 2 * w / 3, 12 * row);
    placeBetween (detune, 2 * w / 3, 8 * row, w, 12 * row);

    mixCaption.setBounds (mixBar.getBounds());
    mixCaption.setFont (juce::Font (0.15f * (float) fine.getHeight()));
}
