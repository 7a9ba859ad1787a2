// The schematic filter graph through recording frames: each owner kind's controllers, route and
// source; on the rhythm machine's sound page in ALL mode one message to the instrument and the
// mirrored controller to the other seven pages and the kit image; the handle's hover.

#include "editor/graphs/TovinFilterGraph.h"
#include "GraphTestSupport.h"
#include "rhythm/TovinRhythmMixerSection.h"

using namespace GraphTest;

namespace
{
/** A sound page that keeps what it is handed. */
struct RecordingChannel final : TovinRhythmChannelSection
{
    using TovinRhythmChannelSection::TovinRhythmChannelSection;
    void setUiVal (const juce::MidiMessage& message, int source) override
    {
        heard.push_back ({ source, DeviceProbe::bytesOf (message) });
    }
    std::vector<Sent> heard;
};

// The members build on one another: the frame takes the device, the mixer takes the frame.
// Swapping them would hand a constructor something not yet built; destruction runs the other way,
// mixer first.
struct RhythmPages
{
    FrameDevice device;
    RecordingFrame<TovinRhythmSection> frame { &device.handle, device.device->getState(), device.audioDevices };
    TovinRhythmMixerSection mixer { frame, [] (auto& owner, auto& rhythmFrame, int track)
                                    { return std::make_unique<RecordingChannel> (owner, rhythmFrame, track); } };

    // The cast is unchecked and holds because the factory given to the mixer makes every page a
    // RecordingChannel.
    RecordingChannel& page (int track) { return static_cast<RecordingChannel&> (mixer.getChannelPage (track)); }
};

/** A 127 x 140 graph (area 127 x 100 at y 20): a press at x reads cutoff x, at y = 20 full
    resonance, at the middle and below none. */
void dragAcross (TovinFilterGraph& graph, BoxSlider& cutoff, BoxSlider& resonance)
{
    graph.setBounds (0, 0, 127, 140);
    graph.setCutoffSlider (&cutoff);
    graph.setResonanceSlider (&resonance);
    graph.refreshFromSliders();
    graph.mouseDown (mouseEventAt (graph, at (30, 20)));
    // The drag keeps x at 30, so the cutoff stays and just the resonance moves: y 45 is 25 of the
    // 50 pixels from the middle, 70, up to the top, 20, which is half of 127, rounded up from 63.5
    // to 64.
    graph.mouseDrag (mouseEventAt (graph, at (30, 45), {}, {}, true));
    graph.mouseUp (mouseEventAt (graph, at (30, 45)));
}

// Expected order for dragAcross: the press sends the cutoff, then full resonance; the drag adds
// one resonance message and no second cutoff, because that value did not change.
const std::vector<Sent> synthSends (int source)
{
    return { { source, cc (34, 30) }, { source, cc (35, 127) }, { source, cc (35, 64) } };
}
} // namespace

TEST (TovinFilterGraph, EachOwnerKindSendsItsControllersWithItsSource)
{
    FrameDevice device;
    const auto tree = device.device->getState();

    // Frame and owner are separate arguments because a rhythm graph belongs to a channel page
    // while its messages arrive at the section's frame; for the synthesizers both are the same
    // object.
    auto run = [] (auto& frame, auto& owner, TovinFilterGraph::OwnerKind kind, const std::vector<Sent>& expected,
                   const char* label)
    {
        auto cutoff = knob<TovinBoxSlider>(), resonance = knob<TovinBoxSlider>();
        NoticeCounter notices (*cutoff);
        TovinFilterGraph graph (owner);
        EXPECT_EQ (graph.getOwnerKind(), kind) << label;
        dragAcross (graph, *cutoff, *resonance);
        // Posted messages are run before the checks; otherwise a notice still in the queue would
        // be missed and the zero counts would prove nothing.
        pumpPendingMessages();
        EXPECT_EQ (frame.sent, expected) << label;
        EXPECT_TRUE (frame.recorded.empty()) << label;
        EXPECT_EQ (notices.count(), 0) << label;
        EXPECT_EQ (resonance->getValue(), 64.0) << label;
    };

    RecordingFrame<TovinSynthSection> tovin (device.handle, tree);
    run (tovin, tovin, TovinFilterGraph::tovinSynthOwner, synthSends (4), "Tovin synthesizer");
    RecordingFrame<WendraSection> wendra (device.handle, tree);
    run (wendra, wendra, TovinFilterGraph::wendraOwner, synthSends (8), "Wendra");
    RecordingFrame<TovinSynth2Section> tovin2 (device.handle, tree);
    run (tovin2, tovin2, TovinFilterGraph::tovinSynth2Owner, synthSends (8), "Tovin synthesizer 2.0");

    RhythmPages rhythm;
    run (rhythm.frame, rhythm.page (3), TovinFilterGraph::rhythmChannelOwner,
         { { 1, cc (47, 30) }, { 1, cc (55, 127) }, { 1, cc (55, 64) } }, "rhythm track 3");
}

TEST (TovinFilterGraph, InAllModeTheOtherSoundPagesAndTheKitImageHearTheirOwnController)
{
    RhythmPages rhythm;
    rhythm.mixer.setAllInstruments (true);
    auto cutoff = knob<TovinBoxSlider> (10), resonance = knob<TovinBoxSlider> (0);
    TovinFilterGraph graph (rhythm.page (3));
    graph.setBounds (0, 0, 127, 140);
    graph.setCutoffSlider (cutoff.get());
    graph.setResonanceSlider (resonance.get());
    graph.refreshFromSliders();

    // The press is at the bottom, so it reads resonance 0, which the knob already has; hence one
    // message, for the cutoff going from 10 to 100, and none for the resonance.
    graph.mouseDown (mouseEventAt (graph, at (100, 120)));

    EXPECT_EQ (rhythm.frame.sent, (std::vector<Sent> { { 1, cc (47, 100) } })) << "one message to the instrument";
    std::vector<Bytes> mirrored;
    for (int track = 0; track < 8; ++track)
    {
        // The page that owns the graph must not hear its own change back; its controller went to
        // the instrument with source 1, while the mirrored ones carry source 3.
        if (track == 3)
        {
            EXPECT_TRUE (rhythm.page (track).heard.empty());
            continue;
        }
        EXPECT_EQ (rhythm.page (track).heard, (std::vector<Sent> { { 3, cc (44 + track, 100) } })) << track;
        mirrored.push_back (cc (44 + track, 100));
    }
    EXPECT_EQ (rhythm.frame.recorded, mirrored);

    // Off again: only the page's own track.
    rhythm.mixer.setAllInstruments (false);
    // One pixel to the right changes the cutoff to 101, so exactly one more send is due, while the
    // seven records and the single message on page 0 must stay as they were.
    graph.mouseDrag (mouseEventAt (graph, at (101, 120), {}, {}, true));
    EXPECT_EQ (rhythm.frame.sent.size(), 2u);
    EXPECT_EQ (rhythm.frame.recorded.size(), 7u);
    EXPECT_EQ (rhythm.page (0).heard.size(), 1u);
}

TEST (TovinFilterGraph, TheHandleLightsWithin16PixelsAndThePressHoldsItUntilRelease)
{
    FrameDevice device;
    RecordingFrame<WendraSection> frame (device.handle, device.device->getState());
    auto cutoff = knob<TovinBoxSlider> (127), resonance = knob<TovinBoxSlider> (127);
    TovinFilterGraph graph (frame);
    graph.setBounds (0, 0, 127, 140);
    graph.setCutoffSlider (cutoff.get());
    graph.setResonanceSlider (resonance.get());

    // The handle is at (127, 20).
    graph.mouseMove (mouseEventAt (graph, at (112, 35)));
    // (112, 35) is 15 pixels from the handle on both axes, about 21 in a straight line, so the
    // reach is measured per axis; one pixel further left makes 16 and is already outside.
    EXPECT_TRUE (graph.isHovered());
    graph.mouseMove (mouseEventAt (graph, at (111, 35)));
    EXPECT_FALSE (graph.isHovered());

    graph.mouseDown (mouseEventAt (graph, at (60, 100)));
    EXPECT_TRUE (graph.isHovered() && graph.isPressed());
    graph.mouseUp (mouseEventAt (graph, at (60, 100)));
    EXPECT_FALSE (graph.isHovered() || graph.isPressed());

    EXPECT_FALSE (graph.hitTest (10, 19)) << "the strips above and below the area are the page's";
    EXPECT_FALSE (graph.hitTest (10, 120));
    EXPECT_TRUE (graph.hitTest (10, 20));
}

TEST (TovinFilterGraph, MorphShapesTheOutlineAndAMissingMorphKnobReadsZero)
{
    FrameDevice device;
    RecordingFrame<TovinSynth2Section> frame (device.handle, device.device->getState());
    auto cutoff = knob<TovinBoxSlider> (64), resonance = knob<TovinBoxSlider> (20), morph = knob<TovinBoxSlider> (0);
    TovinFilterGraph graph (frame);
    graph.setBounds (0, 0, 300, 140);
    graph.setCutoffSlider (cutoff.get());
    graph.setResonanceSlider (resonance.get());
    graph.refreshFromSliders();
    const auto withoutMorph = pointsOf (graph.getOutline());

    graph.setMorphSlider (morph.get());
    EXPECT_EQ (pointsOf (graph.getOutline()), withoutMorph);

    // The synchronous notification lets the graph hear the new morph before the next line reads
    // the outline; nothing pumps messages here.
    morph->setValue (127, juce::sendNotificationSync);
    const auto highPass = pointsOf (graph.getOutline());
    EXPECT_NE (highPass, withoutMorph);
    // The path's last point is the right edge, 300, at the middle of the area, 20 + 100 / 2 = 70.
    EXPECT_EQ (graph.getOutline().getCurrentPosition(), at (300, 70))
        << "high-pass ends on the middle line at the right";
}
