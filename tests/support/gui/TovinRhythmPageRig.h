#pragma once

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinRhythmFrame.h"
#include "library/device/LocalRhythmFileManager.h"
#include "support/StateRig.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/Pictures.h"
#include "support/gui/TovinRhythmRig.h"
#include "support/gui/TovinSynthRig.h"

#include <ostream>
#include <vector>

/** The rhythm frame on a legacy rhythm machine with its simulated instrument, for the rhythm
    pages' suites: the pages are built on the frame, what they send enters the frame's send route
    (where it is recorded with its source code) and crosses the virtual port. */
class RecordingRhythmFrame final : public TovinRhythmSection
{
public:
    using TovinRhythmSection::TovinRhythmSection;

    struct Sent
    {
        int source;
        std::vector<int> bytes;
        bool operator== (const Sent& other) const { return source == other.source && bytes == other.bytes; }
    };

    using TovinRhythmSection::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        sent.push_back ({ source, DeviceProbe::bytesOf (message) });
        TovinRhythmSection::sendMidi (source, message);
    }

    std::vector<Sent> takeSent() { return std::exchange (sent, {}); }

private:
    std::vector<Sent> sent;
};

inline std::ostream& operator<< (std::ostream& out, const RecordingRhythmFrame::Sent& sent)
{
    out << "[source " << sent.source << ":";
    for (const auto byte : sent.bytes)
        out << " " << byte;
    return out << "]";
}

struct TovinRhythmPageRig
{
    TovinRhythmPageRig()
    {
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
    }

    TovinRhythm& rhythm() { return *state.state; }

    /** What the instrument received since the last call. */
    std::vector<std::vector<int>> takeReceived()
    {
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    StateObjectRig::StateRig<TovinRhythm> state { 0x66 };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    RecordingRhythmFrame frame { state.handle, state.device->getState(), audioDevices };
};

/** One of the frame's pages shown within it, as its section button shows it, at `bounds`. What
    the instrument sends goes through its state object and the frame's routing to the page. */
template <typename Page, Page TovinRhythmPages::*member, TovinRhythmSection::Section section>
struct TovinRhythmShownPageRig : TovinRhythmPageRig
{
    explicit TovinRhythmShownPageRig (juce::Rectangle<int> bounds = { 0, 0, 1100, 620 })
    {
        TovinAppLayoutHelper::getInstance();
        frame.setSize (bounds.getWidth() + 100, bounds.getHeight());
        frame.showSection (section);
        page.setBounds (bounds);
        takeReceived(); // what the frame's other pages ask the instrument for at the start
    }

    ManualClock& clock() { return state.rig.clock; }

    /** What the instrument received since the last call, once the page's pending notices went out. */
    std::vector<std::vector<int>> takeReceived()
    {
        pumpPendingMessages();
        return TovinRhythmPageRig::takeReceived();
    }

    /** The instrument sends; returns once the page has what `arrived` waits for. */
    void fromInstrument (const juce::MidiMessage& message, const std::function<bool()>& arrived)
    {
        state.instrument.sendToHost (message);
        EXPECT_TRUE (pumpMessagesUntil (arrived));
    }

    Page& page { frame.getPages().*member };
};

/** What the frame recorded for a control change sent with `source`. */
inline RecordingRhythmFrame::Sent sentCc (int source, int controller, int value)
{
    return { source, { 0xB0, controller, value } };
}

/** The page rig with the frame's local rhythm library at hand, for the pages that send fills. */
struct TovinRhythmLibraryRig : TovinRhythmPageRig
{
    /** Stores fill f with the given steps on (track, step pairs). */
    void setFill (int fill, const std::vector<std::pair<int, int>>& onSteps)
    {
        std::array<juce::uint8, 128> flags {};
        for (const auto& [track, step] : onSteps)
            flags[(size_t) (16 * track + step)] = 1;
        juce::Array<juce::uint8> packed;
        QVT_Shared::packFlagBytes (flags.data(), packed);
        library->setFill (fill, packed);
    }

    TovinRhythm::StepFlags fillOf (int fill)
    {
        TovinRhythm::StepFlags steps {};
        library->getFill (fill, steps);
        return steps;
    }

    LocalRhythmFileManager* const library = &frame.getLibrary();
};

/** The fill pattern message (slot 127) with the given steps on. */
inline std::vector<int> fillPatternBytes (const std::vector<std::pair<int, int>>& onSteps)
{
    std::vector<int> bytes { 0xF0, 0x00, 0x51, 0x56, 0x66, 0x0B, 127 };
    bytes.resize (7 + 32, 0);
    for (const auto& [track, step] : onSteps)
        bytes[(size_t) (7 + 4 * track + step / 4)] |= 8 >> (step % 4);
    bytes.push_back (0xF7);
    return bytes;
}

/** A press on a step as the framework delivers it: the step button first (it toggles as the mouse
    button goes down), then the row, which listens to its steps. */
template <typename Row>
void pressStep (Row& row, int step)
{
    juce::Component& button = row.getStepButton (step);
    const auto event = mouseEventAt (button, { 2.0f, 2.0f });
    button.mouseDown (event);
    row.mouseDown (event);
}

/** The pointer, still down, moves onto another step of the row. */
template <typename Row>
void dragOnto (Row& row, int fromStep, int toStep)
{
    auto& from = row.getStepButton (fromStep);
    const auto target = row.getStepButton (toStep).getBounds().getCentre() - from.getPosition();
    row.mouseDrag (mouseEventAt (from, target.toFloat(), juce::ModifierKeys::leftButtonModifier,
                                 juce::Point<float> { 2.0f, 2.0f }, true));
}

template <typename Row>
void releaseStep (Row& row, int step)
{
    juce::Component& button = row.getStepButton (step);
    const auto event = mouseEventAt (button, { 2.0f, 2.0f });
    button.mouseUp (event);
    row.mouseUp (event);
}

/** A page of its own on the rig's 1440 x 810 frame, for pictures of it and of what it holds. */
template <typename Page, typename Rig = TovinRhythmPageRig>
struct TovinRhythmPicturePageRig : Rig
{
    TovinRhythmPicturePageRig()
    {
        this->frame.setSize (1440, 810);
        this->frame.setVisible (true); // the kit mixer builds a sound page when it is first shown
        this->frame.addAndMakeVisible (page);
    }

    /** The component laid out at this size and drawn. */
    juce::Image picture (juce::Component& component, int width, int height)
    {
        component.setSize (width, height);
        component.resized();
        return snapshotOf (component);
    }

    Page page { this->frame };
};
