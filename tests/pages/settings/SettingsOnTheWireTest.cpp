// The settings pages end to end on the virtual MIDI ports: the page's settings reach the simulated
// instrument byte for byte, the instrument's reports and settings dump come back through the device
// and its state object to the page, and nothing the instrument reports is sent again.

#include "support/gui/TovinWendraFrameRig.h"
#include "support/gui/ZelkaDravikTabRig.h"

#include "editor/controls/WendraTextSlider.h"
#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "pages/settings/TovinWendraSettingsPage.h"
#include "pages/settings/ZelkaDravikSettingsPages.h"
#include "support/models/SimulatedSettings.h"

#include <gtest/gtest.h>

namespace
{
// Narrows each int to a MIDI byte. MidiMessage copies the bytes, so the local buffer may go when
// the function returns.
juce::MidiMessage messageOf (const std::vector<int>& bytes)
{
    const std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
    return juce::MidiMessage (raw.data(), (int) raw.size());
}

/** The instrument's reports for everything it was sent, in order. */
std::vector<juce::MidiMessage> reportsFor (SimulatedSettings& instrument, const std::vector<std::vector<int>>& sent)
{
    // One message may be answered with several reports or with none. They are joined into one flat
    // list in the order sent, so the caller can feed them back as the instrument would.
    std::vector<juce::MidiMessage> reports;
    for (const auto& bytes : sent)
        for (const auto& report : instrument.answer (messageOf (bytes)))
            reports.push_back (report);
    return reports;
}
} // namespace

// The fixture is itself the rig: testing::Test comes in through ZelkaDravikTabRig, and the
// parameter interface adds the model row.
struct ZelkaDravikSettingsOnTheWire : ZelkaDravikTabRig, testing::WithParamInterface<ZelkaDravikModelRow>
{
};

// Runs one conversation in three parts on the same page: a dump moves the controls, edits go out
// as exact bytes, then reports come back. After each incoming part the list of sent messages must
// be empty, which rules out an echo.
TEST_P (ZelkaDravikSettingsOnTheWire, ThePageTalksToItsInstrumentBothWays)
{
    const auto& model = GetParam();
    auto& tabRig = *this;
    auto& frame = tabRig.open (model.modelId);
    auto& page = frame.getSettingsPage();
    SimulatedSettings simulated (model.modelId);

    // The instrument's settings dump: channel 5, MPE on with 4 channels, DIN Out filtering SysEx.
    tabRig.fromInstrument (SimulatedDumps::zelkaDravikSettings (model.modelId,
                                                                [] (int p)
                                                                {
                                                                    // Parameters not listed answer 0, so the checks
                                                                    // below rest on these five. Channel 5 travels as 4,
                                                                    // counted from zero, while the four MPE channels
                                                                    // travel as a plain 4.
                                                                    switch (p)
                                                                    {
                                                                        case 6:
                                                                            return 4;
                                                                        case 24:
                                                                            return 1;
                                                                        case 48:
                                                                            return 4;
                                                                        case 14:
                                                                            return 0x08;
                                                                        case 33:
                                                                            return 3;
                                                                        default:
                                                                            return 0;
                                                                    }
                                                                }));
    auto& channel = dynamic_cast<ZelkaTextSlider&> (*page.findControl ("Channel"));
    auto& velo = dynamic_cast<ZelkaTextSlider&> (*page.findControl ("Velo Curve"));
    auto& mpe = dynamic_cast<juce::Button&> (*page.findControl ("MPE"));
    // Incoming data reaches the page through the message loop, hence the wait. Only the channel is
    // waited for. The other values are read straight after it, so they must have arrived by the
    // same moment.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return channel.getValueLabel().getText() == "5"; }));
    EXPECT_EQ (velo.getValueLabel().getText(), "Heavy");
    EXPECT_TRUE (mpe.getToggleState());
    EXPECT_EQ (dynamic_cast<ZelkaTextSlider&> (*page.findControl ("MPE Channels")).getValueLabel().getText(), "4");
    // A filter button that is off means the message type is filtered. The 0x08 in the dump
    // switches off button 7 alone, so button 6 beside it is still on.
    EXPECT_FALSE (page.getFilterButton (1, 7).getToggleState());
    EXPECT_TRUE (page.getFilterButton (1, 6).getToggleState());
    EXPECT_TRUE (tabRig.takeSent().empty()) << "a dump is not answered";

    // Settings out, exactly; the instrument's reports come back and leave the page as it is.
    velo.setValue (5, juce::sendNotificationSync);
    page.getFilterButton (0, 1).setToggleState (false, juce::sendNotificationSync); // filters CC
    dynamic_cast<juce::Button&> (*page.findControl ("USB Thru")).setToggleState (true, juce::sendNotificationSync);
    const auto sent = tabRig.takeSent();
    // Three edits make four messages, because USB Thru sends one for each of the routes 1 and 2.
    // The filter message ends in 1 although the button went off: the byte says "filtered", the
    // button says "passes".
    EXPECT_EQ (
        sent, (std::vector<ZelkaDravikTabRig::Bytes> { tabRig.sysEx ({ 0x2A, 5 }), tabRig.sysEx ({ 0x0D, 0, 1, 1 }),
                                                       tabRig.sysEx ({ 0x0F, 1, 1 }), tabRig.sysEx ({ 0x0F, 2, 1 }) }));

    for (const auto& report : reportsFor (simulated, sent))
        tabRig.fromInstrument (report);
    // Then the instrument filters Prog on DIN In from its own panel and reports the mask.
    page.getFilterButton (0, 2).setToggleState (true, juce::dontSendNotification);
    // The last byte holds the lowest filters: 0x06 is binary 110, so buttons 1 and 2 go off and
    // button 0 stays on. Button 2 was just switched on silently, so the wait can end only through
    // this report.
    tabRig.fromInstrument (messageOf (tabRig.sysEx ({ 0x0C, 0, 0x00, 0x06 })));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return !page.getFilterButton (0, 2).getToggleState(); }));
    EXPECT_EQ (velo.getValueLabel().getText(), "Fixed");
    EXPECT_FALSE (page.getFilterButton (0, 1).getToggleState());
    EXPECT_TRUE (page.getFilterButton (0, 0).getToggleState());
    EXPECT_TRUE (dynamic_cast<juce::Button&> (*page.findControl ("USB Thru")).getToggleState());
    EXPECT_TRUE (tabRig.takeSent().empty()) << "reports are not sent back";
}

// GoogleTest needs a unique name of letters, digits or underscores for each instance, so the
// models' frame names must keep to that.
INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikSettingsOnTheWire, testing::ValuesIn (zelkaDravikModels()),
                          [] (const auto& model) { return juce::String (model.param.frameName).toStdString(); });

TEST (SettingsOnTheWire, WendraAndTovinSynth2PagesTalkToTheirInstrumentsBothWays)
{
    using namespace TovinWendraFrameRig;
    // A fatal assertion inside this lambda leaves only the lambda, so the second instrument is
    // still tested when the first one fails.
    const auto check = [] (auto& rig, int modelId)
    {
        auto& page = rig.frame->template get<TovinWendraSettingsPage> (Control::settingsPage);
        SimulatedSettings instrument (modelId);
        const auto tune = page.rowOf (TovinWendraSettingsTables::Kind::slider);
        const auto thru = page.rowOf (TovinWendraSettingsTables::Kind::thru);

        page.getSelector (tune).setValue (7, juce::sendNotificationSync);
        page.getButton (thru, 0).triggerClick();
        pumpPendingMessages();
        const auto sent = rig.sent();
        // The reports are built from these messages, so the exact count is settled before going
        // on.
        ASSERT_EQ (sent.size(), 2u);

        const auto reports = reportsFor (instrument, sent);
        ASSERT_EQ (reports.size(), 2u);
        // Both controls are put back without notification. Nothing is sent by that, and the 7 and
        // the lit button checked below can come only from the reports.
        page.getSelector (tune).setValue (0, juce::dontSendNotification);
        page.getButton (thru, 0).setToggleState (false, juce::dontSendNotification);

        rig.fromInstrument (reports);
        EXPECT_EQ ((int) page.getSelector (tune).getValue(), 7);
        EXPECT_TRUE (page.getButton (thru, 0).getToggleState());
        EXPECT_TRUE (rig.sent().empty()) << "reports are not sent back";
    };

    WendraRig wendra;
    check (wendra, 0x78);
    TovinSynth2Rig synth2;
    check (synth2, 0x68);
}
