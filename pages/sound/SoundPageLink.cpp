/*
 * Sends the sound pages' edits towards the instrument and draws the panel and title those pages
 * share. A controller change goes out by the route fixed at construction, while a page parameter
 * is first turned into an NRPN group by the frame and then leaves through the frame's NRPN sender.
 * The link keeps references to the frame and the look, so both must outlive it.
 */
#include "pages/sound/SoundPageLink.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/controls/BoxDrawing.h"
#include "frames/ZelkaDravikFrames.h"
#include "pages/ZelkaDravikPage.h"

SoundPageLink::SoundPageLink (ZelkaDravikFrame& f, Route r, int code, ZelkaFamilyLookAndFeel& l)
    : frame (f)
    , route (r)
    , source (code)
    , look (l)
{
}

void SoundPageLink::sendController (int controller, int value) const
{
    // The qualified call below runs EditorFrame's own version even where the frame's class
    // overrides it; it carries no source code, unlike the other branch.
    const auto message = QVT_Controller_Messages::controlChange (1, controller, value);
    if (route == Route::device)
        frame.EditorFrame::sendMidi (message);
    else
        frame.sendMidi (source, message);
}

void SoundPageLink::sendNrpn (const ZelkaDravikFrameTables::NrpnGroup& group) const { frame.sendNrpn (group, source); }

void SoundPageLink::sendPageParameter (int id, int value) const
{
    // Built as raw bytes because ids from 128 up don't fit a MIDI data byte: id 130 goes in as
    // 0x82. The array only feeds the conversion and is never sent itself.
    const juce::uint8 message[] { 0xB0, (juce::uint8) id, (juce::uint8) value };
    ZelkaDravikFrameTables::NrpnGroup group;
    if (frame.convertToNrpn (message, group))
        sendNrpn (group);
}

void paintSoundPanel (juce::Graphics& g, const juce::Component& page)
{
    const auto& look = page.getLookAndFeel();
    g.fillAll (AppColourIds::find (look, AppColourIds::boxColourId));
    g.setColour (AppColourIds::find (look, AppColourIds::frameLineColourId));
    BoxDrawing::drawOutline (g, page.getLocalBounds());
}

SoundPageTitle::SoundPageTitle (const juce::String& text)
{
    setText (text, juce::dontSendNotification);
    setFont (juce::Font (8.0f));
    setJustificationType (juce::Justification::bottomLeft);
    setEditable (false);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setInterceptsMouseClicks (false, false);
}

void SoundPageTitle::showSmall (const ZelkaFamilyLookAndFeel& look)
{
    const auto inset = juce::roundToInt (8.0f * TovinAppLayoutHelper::getInstance()->getEdgeWidth());
    setJustificationType (juce::Justification::centredLeft);
    setColour (juce::Label::outlineColourId, AppColourIds::find (look, AppColourIds::frameLineColourId));
    // The order is top, left, bottom, right, so only the sides are inset: an edge width of 2 gives
    // 16 pixels each.
    setBorderSize ({ 0, inset, 0, inset });
    setFont (look.font.withHeight (ZelkaDravikPage::smallTextHeight (*this, 0.25f)));
}

void SoundPageTitle::showNormal (const ZelkaFamilyLookAndFeel& look) { setFont (look.font); }
