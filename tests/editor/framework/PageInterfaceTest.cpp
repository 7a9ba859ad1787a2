// The page interface and the frame base on a real device: NRPN and RPN regeneration order, the
// patch image rule, registration and routing with source tags, sending through the frame, and a
// frame or device that goes first.

#include "app/layout/TovinAppLayoutHelper.h"
#include "core/shared/PatchImage.h"
#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

using DeviceProbe::bytesOf;
using Heard = std::vector<std::pair<int, std::vector<int>>>;

namespace
{
/** A page that records what its frame hands it, with the tag. */
struct ListeningPage final : UiSection
{
    void setUiVal (const juce::MidiMessage& message, int source) override
    {
        heard.push_back ({ source, bytesOf (message) });
    }
    Heard heard;
};

/** A frame on the base's own dispatch, which hands every message to every registered page (the
    model frames that route by their own tables replace it). */
struct WalkingFrame final : EditorFrame
{
    explicit WalkingFrame (juce::ValueTree tree)
        : EditorFrame (EditorFrameModels::zelka8, std::move (tree))
    {
    }
};
} // namespace

TEST (PageInterface, ProcessMidiBufferRegeneratesParameterMessagesInWireOrder)
{
    struct Case
    {
        const char* label;
        juce::MidiRPNMessage parameter; // channel, number, value, NRPN, 14-bit
        Heard expected;
    };

    const Case cases[] = {
        { "NRPN, 7-bit",
          { 1, 0x1234, 100, true, false },
          { { 3, { 0xB0, 98, 0x34 } }, { 3, { 0xB0, 99, 0x24 } }, { 3, { 0xB0, 6, 100 } } } },
        { "NRPN, 14-bit",
          { 2, 35, 0x0281, true, true },
          { { 3, { 0xB1, 98, 35 } }, { 3, { 0xB1, 99, 0 } }, { 3, { 0xB1, 38, 0x01 } }, { 3, { 0xB1, 6, 0x05 } } } },
        { "RPN, 7-bit",
          { 16, 0, 2, false, false },
          { { 3, { 0xBF, 100, 0 } }, { 3, { 0xBF, 101, 0 } }, { 3, { 0xBF, 6, 2 } } } },
        { "RPN, 14-bit",
          { 1, 1, 8192, false, true },
          { { 3, { 0xB0, 100, 1 } }, { 3, { 0xB0, 101, 0 } }, { 3, { 0xB0, 38, 0 } }, { 3, { 0xB0, 6, 64 } } } },
        // Out-of-range input never makes a byte above 0x7F or a status byte other than a control change.
        { "oversized 7-bit value",
          { 0, 0x7fff, 200, true, false },
          { { 3, { 0xB0, 98, 0x7f } }, { 3, { 0xB0, 99, 0x7f } }, { 3, { 0xB0, 6, 200 & 0x7f } } } },
    };

    for (const auto& c : cases)
    {
        ListeningPage page;
        UiSection::processMidiBuffer (page, c.parameter);
        EXPECT_EQ (page.heard, c.expected) << c.label;
    }
}

TEST (PageInterface, PatchImageTakesAControlChangeAtEveryPositionOfItsControllerInsideTheImage)
{
    static const std::array<juce::uint8, 6> table { 74, 7, 74, 10, 74, 74 };
    const juce::uint8 sysex[] = { 0xF0, 0x00, 0x51, 0x56, 0x18, 0x01, 0xF7 };

    struct Case
    {
        const char* label;
        juce::MidiMessage message;
        int imageSize;
        juce::Array<juce::uint16> expected;
    };

    const Case cases[] = {
        { "controller at several positions",
          juce::MidiMessage::controllerEvent (1, 74, 99),
          6,
          { 99, 0, 99, 0, 99, 99 } },
        { "controller once", juce::MidiMessage::controllerEvent (5, 10, 3), 6, { 0, 0, 0, 3, 0, 0 } },
        { "controller not in the table", juce::MidiMessage::controllerEvent (1, 11, 3), 6, { 0, 0, 0, 0, 0, 0 } },
        // Positions 4 and 5 lie beyond a 4-value image: skipped, and the image keeps its size.
        { "image shorter than the table", juce::MidiMessage::controllerEvent (1, 74, 1), 4, { 1, 0, 1, 0 } },
        { "empty image (no dump yet)", juce::MidiMessage::controllerEvent (1, 74, 1), 0, {} },
        { "note", juce::MidiMessage::noteOn (1, 74, (juce::uint8) 99), 6, { 0, 0, 0, 0, 0, 0 } },
        { "program change", juce::MidiMessage::programChange (1, 74), 6, { 0, 0, 0, 0, 0, 0 } },
        { "SysEx", juce::MidiMessage (sysex, (int) sizeof (sysex)), 6, { 0, 0, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        juce::Array<juce::uint16> image;
        image.insertMultiple (0, 0, c.imageSize);
        PatchImage::storeControlChange (c.message, table, image);
        EXPECT_EQ (image, c.expected) << c.label;
    }

    // The same rule over a signed image, as some models keep theirs.
    juce::Array<juce::int16> signedImage { -1, -1 };
    EXPECT_EQ (PatchImage::storeControlChange (juce::MidiMessage::controllerEvent (1, 74, 5), table, signedImage), 1);
    EXPECT_EQ (signedImage, (juce::Array<juce::int16> { 5, -1 }));
}

struct FrameOnDevice : testing::Test
{
    FrameOnDevice() { TovinAppLayoutHelper::getInstance(); }

    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device = Legacy_Velto_Device_Factory (rig.context()).createDevice (24);
    MidiDevice& handle = *Velto_Device_Legacy::findMidiDevice (*device);
    std::unique_ptr<WalkingFrame> frame = std::make_unique<WalkingFrame> (device->getState());
    ListeningPage first, second;

    /** As the instrument's message reaches the device's bus. */
    void fromInstrument (const juce::MidiMessage& message) { device->getNetwork().broadcast (nullptr, message); }
};

TEST_F (FrameOnDevice, RegistrationHandsTheFrameItsDeviceAndRoutesByKindWithTagsToPagesInOrder)
{
    EXPECT_EQ (frame->getMidiDevice(), nullptr);
    handle.setUiListener (frame.get());
    EXPECT_EQ (frame->getMidiDevice(), &handle);

    frame->addPage (first);
    frame->addPage (second);
    frame->addPage (first); // once only

    const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90);
    const auto bend = juce::MidiMessage::pitchWheel (1, 9000);
    fromInstrument (note);
    fromInstrument (juce::MidiMessage::midiStart());
    fromInstrument (bend);
    fromInstrument (juce::MidiMessage::midiStop());
    fromInstrument (juce::MidiMessage::programChange (1, 3)); // not routed to the editor

    const Heard expected { { 3, bytesOf (note) }, { 1, { 0xFA } }, { 3, bytesOf (bend) }, { 1, { 0xFC } } };
    EXPECT_EQ (first.heard, expected);
    EXPECT_EQ (second.heard, expected);
}

TEST_F (FrameOnDevice, SendingGoesThroughTheDeviceWhileItLivesAndADeletedFrameHearsNothing)
{
    handle.setUiListener (frame.get());
    frame->addPage (first);

    std::vector<std::vector<int>> onBus;
    QVT_Midi_Network::Port probe;
    probe.callback = [&] (const juce::MidiMessage& message) { onBus.push_back (bytesOf (message)); };
    device->getNetwork().addPort (probe);

    handle.midiChannel = 4;
    frame->sendMidi (juce::MidiMessage::controllerEvent (1, 74, 12));
    EXPECT_EQ (onBus, (std::vector<std::vector<int>> { { 0xB3, 74, 12 } }));

    // A frame deleted first: the device's reference reads null and delivery stops.
    frame.reset();
    fromInstrument (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1));
    EXPECT_TRUE (first.heard.empty());

    // A device deleted first: the frame's sends and records do nothing.
    auto orphan = std::make_unique<WalkingFrame> (device->getState());
    handle.setUiListener (orphan.get());
    device->getNetwork().removePort (&probe);
    const auto sentBefore = onBus.size();
    device.reset();
    EXPECT_EQ (orphan->getMidiDevice(), nullptr);
    orphan->sendMidi (juce::MidiMessage::controllerEvent (1, 74, 13));
    orphan->storeInPatchImage (juce::MidiMessage::controllerEvent (1, 74, 13));
    EXPECT_EQ (onBus.size(), sentBefore);
}

TEST_F (FrameOnDevice, FramesDrawWithTheirFamilysLookAndTheZelkaDravikFramesSizeItsFont)
{
    auto& layout = *TovinAppLayoutHelper::getInstance();
    const auto tree = device->getState();

    ZelkaSection zelka (handle, tree);
    EXPECT_EQ (&zelka.getLookAndFeel(), &layout.zelkaLookAndFeel);
    EXPECT_EQ (&DravikSection (handle, tree).getLookAndFeel(), &layout.dravikLookAndFeel);
    EXPECT_EQ (&Zelka5SSection (handle, tree).getLookAndFeel(), &layout.zelkaLookAndFeel);
    EXPECT_EQ (&Dravik5SSection (handle, tree).getLookAndFeel(), &layout.dravikLookAndFeel);
    EXPECT_EQ (&TovinSynth2Section (handle, tree).getLookAndFeel(), &layout.tovinSynth2LookAndFeel);
    EXPECT_EQ (&WendraSection (handle, tree).getLookAndFeel(), &layout.wendraLookAndFeel);
    EXPECT_NE (dynamic_cast<TovinLookAndFeel*> (&TovinSynthSection (handle, tree).getLookAndFeel()), nullptr);

    // A 60th of the inner height (608 less twice the margin of 5), or in the small layout a 52nd of
    // the height; held at the readable minimum in a shorter frame.
    const auto before = layout.zelkaLookAndFeel.font.getHeight();
    zelka.setSize (1080, 608);
    EXPECT_FLOAT_EQ (layout.zelkaLookAndFeel.font.getHeight(),
                     layout.isSmallLayout() ? 608.0f / 52.0f : 598.0f / 60.0f);
    zelka.setSize (900, 480);
    EXPECT_FLOAT_EQ (layout.zelkaLookAndFeel.font.getHeight(), layout.isSmallLayout() ? 480.0f / 52.0f : 9.0f);
    layout.zelkaLookAndFeel.font.setHeight (before);
}
