#pragma once

// A Zelka or Dravik frame on its device, with the envelope and LFO pages it built, and what
// reaches the device's bus in hex ("B01664"): the pages' own behaviour through the real frame,
// without ports.

#include "pages/envelopes/ZelkaDravikEnvelopePages.h"
#include "support/gui/ZelkaDravikFrameRig.h"

#include <utility>

namespace EnvelopeLfoTest
{
using Role = ZelkaDravikFrameTables::Role;
using Kind = EnvelopePageTables::Kind;
using Sent = std::vector<juce::String>;

inline Role roleOf (Kind kind)
{
    return kind == Kind::filter      ? Role::filterEnvelope
           : kind == Kind::amplitude ? Role::ampEnvelope
                                     : Role::modEnvelope;
}

inline Role lfoRole (int number) { return number == 1 ? Role::lfo1 : number == 2 ? Role::lfo2 : Role::lfo3; }

/** A control change on the first channel as the bus records it. */
inline juce::String ccHex (int controller, int value)
{
    return hexOf (juce::MidiMessage (0xB0, controller, value, 0.0));
}

template <typename Page>
bool isA (const juce::Component* page)
{
    return dynamic_cast<const Page*> (page) != nullptr;
}

/** The rate an LFO page's knob shows. */
inline juce::String shownRate (ZelkaDravikLfoPage& page) { return page.getRateKnob().getValueLabel().getText(); }

struct EnvelopeLfoPageRig : ZelkaDravikFrameRig
{
    explicit EnvelopeLfoPageRig (int modelId, FrameMaker frameMaker = &ZelkaDravikModels::makeFrame)
        : ZelkaDravikFrameRig (modelId, frameMaker)
    {
    }

    ZelkaDravikEnvelopePage& envelope (Kind kind) const
    {
        return *dynamic_cast<ZelkaDravikEnvelopePage*> (frame->getPage (roleOf (kind)));
    }

    template <typename Page = ZelkaDravikLfoPage>
    Page& lfo (int number) const
    {
        auto* page = dynamic_cast<Page*> (frame->getPage (lfoRole (number)));
        EXPECT_NE (page, nullptr) << "LFO " << number;
        return *page;
    }

    /** What reached the device since the last call. */
    Sent takeSent() { return std::exchange (sent, {}); }

    /** The instrument's device goes; the frame stays. */
    void unplug()
    {
        device->getNetwork().removePort (&probe);
        device.reset();
    }

    /** The user turns a knob (or drags a graph point onto it): the page hears it at once. */
    static void turn (juce::Slider& knob, double value) { knob.setValue (value, juce::sendNotificationSync); }

    /** As the frame hands the page a message from the instrument. */
    static void report (UiSection& page, int controller, int value, int source = UiSection::valueSource)
    {
        page.setUiVal (juce::MidiMessage::controllerEvent (1, controller, value), source);
    }
};
} // namespace EnvelopeLfoTest
