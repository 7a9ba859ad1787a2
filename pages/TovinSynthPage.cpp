/*
 * Gives the synthesizer's pages their common ground: sending controllers through the frame,
 * recognising the maker's SysEx, and styling and sizing captions. A caption is set up once by
 * addCaption, then fitCaption sizes its font from its current bounds, so it has to run after the
 * caption is placed. placeBetween does that placing for any component, from fractional edges.
 */
#include "pages/TovinSynthPage.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "editor/lookandfeel/TovinLookAndFeel.h"
#include "frames/TovinSynthFrame.h"
#include "pages/device/TovinSynthPageCodes.h"

TovinSynthPage::TovinSynthPage (TovinSynthSection& owner, int number, int source, const juce::String& name)
    : ownerFrame (owner)
    , deviceNumber (number)
    , sendSource (source)
{
    setName (name);
}

TovinSynthPage::~TovinSynthPage() = default;

void TovinSynthPage::paint (juce::Graphics& g) { g.fillAll (juce::Colour (pageColour)); }

void TovinSynthPage::sendController (int controller, int value)
{
    // Both numbers are cut to seven bits, so out-of-range values wrap and do not clamp: 128 is
    // sent as 0.
    ownerFrame.sendMidi (sendSource, juce::MidiMessage::controllerEvent (1, controller & 0x7F, value & 0x7F));
}

bool TovinSynthPage::logsMakerSysEx (const juce::MidiMessage& message) const
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    // The size test comes first because an empty message has no byte to read at data[0].
    if (size < 1 || data[0] != 0xF0 || !QVT_Shared::hasMakerId (data, size))
        return false;

    juce::Logger::writeToLog ("[" + getName() + "] Got Sysex.");
    return true;
}

void TovinSynthPage::addCaption (juce::Label& caption, const juce::String& text, juce::uint32 background)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
    caption.setColour (juce::Label::textColourId, juce::Colours::white);
    caption.setColour (juce::Label::backgroundColourId, juce::Colour (background));
    caption.setColour (juce::Label::outlineColourId, juce::Colour (outlineColour));
    caption.setFont (juce::Font (8.0f));
    addAndMakeVisible (caption);
}

void TovinSynthPage::fitCaption (juce::Label& caption, float share)
{
    const auto width = caption.getBorderSize().subtractedFrom (caption.getLocalBounds()).getWidth();
    // The share is turned back into a font height here; fittingShare works only in fractions of
    // the caption's height.
    caption.setFont (juce::Font ((float) caption.getHeight() *
                                 fittingShare ({ caption.getText() }, width, caption.getHeight(), share)));
}

float TovinSynthPage::fittingShare (const juce::StringArray& texts, int width, int height, float share)
{
    // Without a height there is no font to measure, so the share comes back unchanged.
    if (height <= 0)
        return share;
    // Text widths grow in proportion to the font height: measure once at the largest height.
    const juce::Font largest (TovinLookAndFeel::fontName, (float) height * share, juce::Font::plain);
    auto widest = 0.0f;
    for (const auto& text : texts)
        widest = juce::jmax (widest, largest.getStringWidthFloat (text));
    // At height 20 and share 0.5 the text is measured at 10. If it is 60 wide and 45 is free, the
    // share becomes 0.5 * 45 / 60 = 0.375, a font height of 7.5.
    return widest <= (float) width ? share : share * juce::jmax (0.0f, (float) width) / widest;
}

void placeBetween (juce::Component& component, double left, double top, double right, double bottom)
{
    using TovinSynthPageCodes::roundHalfEven;
    // Edges are rounded, not widths: edges 10.4, 20.6 and 30.8 become 10, 21 and 31, so the two
    // neighbours are 11 and 10 wide and meet at 21.
    const auto x = roundHalfEven (left), y = roundHalfEven (top);
    component.setBounds (x, y, juce::jmax (0, roundHalfEven (right) - x), juce::jmax (0, roundHalfEven (bottom) - y));
}
