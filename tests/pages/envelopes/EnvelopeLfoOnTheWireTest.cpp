// The envelope and LFO pages of the four Zelka and Dravik editors end to end: a device manager
// finds the simulated instrument on virtual ports (the Zelka 5S, which no port name finds, is
// added by id and heard on its device's bus), the model's tab builds its frame, an edit on a page
// reaches the instrument on its channel, what the instrument reports moves the pages through the
// frame's dispatcher and comes back from nowhere, and the Zelka 5S hands its envelope edits to its
// live page.

#include "pages/envelopes/ZelkaDravikEnvelopePages.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/gui/ZelkaDravikWireRig.h"

using Bytes = std::vector<int>;
using Role = ZelkaDravikFrameTables::Role;
using Kind = EnvelopePageTables::Kind;

namespace
{
} // namespace

struct EnvelopeLfoOnTheWire : ZelkaDravikWireRig, testing::WithParamInterface<int>
{
    void connect (int modelId)
    {
        ASSERT_NO_FATAL_FAILURE (connectTab (modelId));
        tab->setSize (1440, 810);
        pumpPendingMessages();
        takeArrived();
    }

    std::vector<Bytes> arrivedSoFar() const
    {
        if (!hasPorts)
            return onBus;
        std::vector<Bytes> all;
        for (const auto& r : instrument->getReceived())
            if (!r.message.isSysEx())
                all.push_back (DeviceProbe::bytesOf (r.message));
        return all;
    }

    /** What reached the instrument since the last call, once `count` messages have. */
    std::vector<Bytes> takeArrived (size_t count = 0)
    {
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                rig.clock.advance (1);
                return arrivedSoFar().size() >= taken + count;
            }));
        const auto all = arrivedSoFar();
        std::vector<Bytes> fresh (all.begin() + (long) juce::jmin (taken, all.size()), all.end());
        taken = all.size();
        return fresh;
    }

    /** The instrument reports the controllers; returns once the frame has shown a volume sent
        last, so every report before it has reached the pages. */
    void instrumentReports (std::initializer_list<std::pair<int, int>> controllers)
    {
        const auto volume = ++volumeMarks;
        std::vector<juce::MidiMessage> messages;
        for (const auto& [number, value] : controllers)
            messages.push_back (juce::MidiMessage::controllerEvent (handle->midiChannel, number, value));
        messages.push_back (juce::MidiMessage::controllerEvent (handle->midiChannel, 7, volume));

        for (const auto& message : messages)
        {
            if (hasPorts)
                instrument->sendToHost (message);
            else
                device->getNetwork().broadcast (nullptr, message);
        }
        auto& slider = *frame->getControls().volumeSlider;
        EXPECT_TRUE (pumpMessagesUntil ([&] { return (int) slider.getValue() == volume; }));
        if (!hasPorts)
            taken = onBus.size(); // the reports themselves, on the bus
    }

    /** A control change as it reaches the instrument: on its channel (with MPE, its master channel). */
    Bytes cc (int controller, int value) const
    {
        return DeviceProbe::bytesOf (
            handle->withOutgoingChannel (juce::MidiMessage::controllerEvent (1, controller, value)));
    }

    ZelkaDravikEnvelopePage& envelope (Role role) const
    {
        return *dynamic_cast<ZelkaDravikEnvelopePage*> (frame->getPage (role));
    }
    ZelkaDravikLfoPage& lfo (Role role) const { return *dynamic_cast<ZelkaDravikLfoPage*> (frame->getPage (role)); }

    size_t taken = 0;
    int volumeMarks = 0;
};

TEST_P (EnvelopeLfoOnTheWire, EditsReachTheInstrumentAndReportsMoveThePagesWithoutAnEcho)
{
    const auto modelId = GetParam();
    connect (modelId);

    // Edits: the filter envelope's attack, the amplitude curve, LFO 1's rate into its clock range.
    auto& feg = envelope (Role::filterEnvelope);
    feg.getKnob (ZelkaDravikEnvelopePage::attack).setValue (100, juce::sendNotificationSync);
    envelope (Role::ampEnvelope).getCurveBox().setSelectedId (8, juce::sendNotificationSync);
    lfo (Role::lfo1).getRateKnob().setValue (100, juce::sendNotificationSync);
    const auto syncValue = modelId == 24 ? 127 : 1; // the Zelka 8's own controller, else CC 52's bit 0
    EXPECT_EQ (takeArrived (4), (std::vector<Bytes> { cc (22, 100), cc (80, 7), cc (52, syncValue), cc (36, 27) }));

    // Reports: attack of all three envelopes, the filter depth at its bottom, LFO 2's rate.
    instrumentReports ({ { 84, 10 }, { 32, 0 }, { 47, 10 } });
    for (const auto role : { Role::filterEnvelope, Role::ampEnvelope, Role::modEnvelope })
        EXPECT_EQ (envelope (role).getKnob (ZelkaDravikEnvelopePage::attack).getValue(), 10.0) << modelId;
    EXPECT_EQ (feg.getKnob (ZelkaDravikEnvelopePage::depth).getValue(), -63.0);
    EXPECT_TRUE (feg.getGraph().isInverted());
    EXPECT_EQ (lfo (Role::lfo2).getRateKnob().getValue(), 138.0) << "free until told otherwise";

    // The sync report (the Zelka 8's CC 54, the others' bit 1 of CC 52) moves LFO 2 over.
    instrumentReports ({ modelId == 24 ? std::pair { 54, 127 } : std::pair { 52, 2 } });
    EXPECT_EQ (lfo (Role::lfo2).getRateKnob().getValue(), 117.0);
    if (modelId != 24)
    {
        EXPECT_EQ (frame->getLfoModeBits(), 2);
    }

    EXPECT_EQ (takeArrived(), std::vector<Bytes> {}) << "nothing echoes";
    if (hasPorts)
    {
        EXPECT_TRUE (instrument->takeUnexpected().empty());
    }
}

INSTANTIATE_TEST_SUITE_P (Models, EnvelopeLfoOnTheWire, testing::Values (24, 25, 26, 27));

TEST_F (EnvelopeLfoOnTheWire, TheZelka5SHandsEnvelopeEditsToItsLivePage)
{
    connect (27);
    Heard heard;
    RecordingPage live ("live", heard);
    auto receivers = frame->getDispatcher().getReceivers();
    receivers.pages[(size_t) Role::live] = &live;
    frame->getDispatcher().setReceivers (receivers);

    envelope (Role::filterEnvelope)
        .getKnob (ZelkaDravikEnvelopePage::attack)
        .setValue (100, juce::sendNotificationSync);
    envelope (Role::modEnvelope).getCurveBox().setSelectedId (8, juce::sendNotificationSync);
    EXPECT_EQ (takeArrived (2), (std::vector<Bytes> { cc (22, 100), cc (82, 7) }));
    EXPECT_EQ (heard, (Heard { "live B01664 /3", "live B05207 /3" }));

    // The modulation page's CC 49 reaches the modulation envelope page too.
    frame->sendMidi (ZelkaDravikFrameTables::Source::modulation, juce::MidiMessage (0xB0, 49, 20, 0.0));
    auto& meg = envelope (Role::modEnvelope);
    EXPECT_EQ (meg.getKnob (ZelkaDravikEnvelopePage::depth).getValue(), -43.0);
    EXPECT_TRUE (meg.getGraph().isInverted());
}
