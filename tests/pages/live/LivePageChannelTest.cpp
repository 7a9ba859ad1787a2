// Keys, pitch bend and the modulation wheel of the four live pages end to end: the instrument's
// settings dump switches MPE, and what the page plays arrives at the instrument on the channel
// that reaches its voices.

#include "pages/live/LivePageRig.h"
#include "support/models/SimulatedDumps.h"

using namespace LivePageTest;

namespace
{
/** The instrument reports its settings: MIDI channel `channel`, MPE on or off, the master channel
    16 or 1. The test waits until the device has taken them. */
void instrumentReports (LivePageRig& rig, int channel, bool mpe, bool masterIs16)
{
    rig.fromInstrument (
        SimulatedDumps::zelkaDravikSettings (rig.modelId, channel - 1, 0, mpe ? 1 : 0, masterIs16 ? 1 : 0, 15));
    auto& device = rig.midiDevice();
    EXPECT_TRUE (pumpMessagesUntil (
        [&]
        {
            return device.midiChannel == channel && device.mpeEnabled == mpe &&
                   device.mpeMasterChannel == (masterIs16 ? 16 : 1);
        }))
        << rig.modelId;
}

Messages play (LivePageRig& rig)
{
    auto& page = rig.live();
    // Octave and transpose only tell the instrument: the keys keep their notes.
    page.getOctaveSlider().setValue (7, juce::sendNotificationSync);
    page.getTransposeSlider().setValue (60, juce::sendNotificationSync);
    page.getPitchBendWheel().setValue (0, juce::dontSendNotification);
    page.getModWheel().setValue (0, juce::dontSendNotification);
    rig.takeSent();

    page.getKeyboardState().noteOn (1, 60, 0.5f);
    page.getPitchBendWheel().setValue (-100, juce::sendNotificationSync);
    page.getModWheel().setValue (9, juce::sendNotificationSync);
    page.getKeyboardState().noteOff (1, 60, 1.0f);
    page.getKeyboardState().noteOn (5, 61, 0.003f);
    return rig.takeSent();
}

Messages expectedOn (int channel, int ccChannel)
{
    const auto status = channel - 1, ccStatus = ccChannel - 1;
    return { { 0x90 + status, 60, 64 },
             { 0xe0 + status, (8192 - 100) & 0x7f, (8192 - 100) >> 7 },
             { 0xb0 + ccStatus, 1, 9 },
             { 0x80 + status, 60, 127 },
             { 0x90 + status, 61, 0 } };
}
} // namespace

TEST (LivePageChannels, KeysAndPitchBendReachTheVoicesInAndOutOfMpe)
{
    struct Row
    {
        int channel;
        bool mpe, masterIs16;
        int noteChannel, ccChannel;
    };
    const Row rows[] {
        { 3, true, true, 16, 16 }, // the bend meets the notes on the master channel
        { 3, true, false, 1, 1 },
        { 3, false, true, 3, 3 },
    };

    for (const auto model : allModels)
    {
        LivePageRig rig (model);
        for (const auto& row : rows)
        {
            instrumentReports (rig, row.channel, row.mpe, row.masterIs16);
            const auto sent = play (rig);
            EXPECT_EQ (sent, expectedOn (row.noteChannel, row.ccChannel))
                << model << " channel " << row.channel << (row.mpe ? " MPE" : "") << " master "
                << (row.masterIs16 ? 16 : 1) << ": " << describe (sent);
        }
    }
}
