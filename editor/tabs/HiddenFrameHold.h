#pragma once

#include "core/handle/DeviceUiTab.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"
#include "frames/device/PlainValueControllers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <limits>
#include <vector>

/** Stands between an instrument's `MidiDevice` and its editor frame so that an editor nobody sees
    costs nothing per streamed value. While the frame or its tab is hidden, a control change of a
    controller the frame declares a plain value (`PlainValueControllers`) waits, only the latest
    value of each controller kept; when both are shown again the waiting values reach the frame.
    Any other message (every other control change, notes, SysEx, other sources) first hands on what
    waits and then goes on at once, so the frame hears every message its readers read by the ones
    before it in order, and ends in the state it would reach hearing every message.

    The frame may come later than the hold: a tab builds its editor when first shown. Until then
    messages are kept for it in order, of the notes only those still sounding and of the pitch
    bends only the latest (a joystick or wheel the editor draws stands where the last one put it);
    while holding, plain values wait among them as above, each wait ending where the next kept
    message comes. The frame hears them all when attached, so it shows what a frame that had
    heard them would. What is kept has a budget: past it the hold asks for the frame at once.

    While holding, a shown frame takes each plain value at most once per display frame, so a
    stream costs the editor what the screen can show. Off screen (and in tests, which drive the
    device's clock) the first value after a quiet frame goes on at once, the ones after it wait as
    above and the latest of each goes on when a timer from the device's timer source ends the frame.
    On screen the instruments' control changes reach the application at the screen's vertical
    blanks (`QVT_Midi_Receiver::DisplayFrames`), just before the window paints, so a stream wakes
    nothing between them; what a blank brings waits with the rest and goes on at the first blank of
    each display frame, which keeps its own beat of 60 a second however often the screen blanks (a
    window system that reports no rate has the framework blank 100 times a second). A lone value
    still shows in the frame after it arrives.

    The editor's own values (the user's edits, a patch loaded from a file) reach the frame past the
    hold; a value of the same controller still waiting from the instrument is older, so it goes
    rather than land on top of them.

    Holding is off until `holdWhileHidden`: a tab on its own hands every message on at once, and
    messages kept for a frame keep every value in order.
    Message thread (or under the message-manager lock, as `MidiDevice` calls it). */
class HiddenFrameHold : public DeviceUiTab, private juce::ComponentListener
{
public:
    /** `tab` says by its visibility whether an attached frame is shown. `attachFrameNow` is called
        when what is kept for a frame not yet attached outgrows its budget; it attaches one. The
        display frames are timed by `timers` and `clock`, the device's. `plainValues` are the
        frame's controllers that may wait. */
    HiddenFrameHold (juce::Component& tab, std::function<void()> attachFrameNow, QVT_Timer_Source& timers,
                     const QVT_Clock& clock, const PlainValueControllers& plainValues);
    ~HiddenFrameHold() override;

    /** The frame that receives from now on; `frameComponent` says by its visibility whether it is
        shown. It gets the device this hold was given and hears at once what was kept for it; the
        waiting values follow once it is shown. Once. */
    void attach (DeviceUiTab& frame, juce::Component& frameComponent);

    /** From now on values wait while the frame or the tab is hidden. */
    void holdWhileHidden();

    /** Hands everything waiting to the frame now, if there is one. */
    void flush();

    /** A display frame: 60 a second. */
    static constexpr int displayFrameMs = 1000 / 60;
    /** The same on screen, exactly. */
    static constexpr double screenFrameMs = 1000.0 / 60.0;

    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void setMidiDevice (juce::WeakReference<MidiDevice> device) override;
    void storeInPatchImage (const juce::MidiMessage& controlChange) override;
    /** The instrument's waiting value of the controller is older than the editor's own: it goes. */
    void valueSetInEditor (const juce::MidiMessage& controlChange) override;

private:
    static constexpr int controllerCount = 128;
    /** What is kept for a frame not yet attached may take: a connection's dumps several times over. */
    static constexpr size_t keptByteBudget = 256 * 1024;

    struct SourcedMessage
    {
        juce::MidiMessage message;
        int source;
    };

    bool frameShown() const;
    bool mayWait (const juce::MidiMessage& message, int source) const;
    /** Whether a value for the shown frame waits for the display frame's end; the first of a
        display frame does not, and starts one. */
    bool waitsForDisplayFrame();
    /** The same on screen, where blanks end the display frames. */
    bool waitsForScreenFrame();
    /** Whether the display frame shown last on screen has ended by `now` (a little early counts). */
    bool screenFrameEnded (double now) const;
    void displayFrameEnded();
    void verticalBlank();
    void wait (const juce::MidiMessage& message);
    void keepForFrame (const juce::MidiMessage& message, int source);
    void keep (const juce::MidiMessage& message, int source);
    /** A note or pitch bend for the frame to come: a note-off takes its note's kept note-ons with
        it, a pitch bend the one kept before. */
    void keepSounding (const juce::MidiMessage& message, int source);
    /** The waiting values as messages; none wait after. */
    std::vector<juce::MidiMessage> takeWaitingValues();
    void componentVisibilityChanged (juce::Component&) override;

    DeviceUiTab* frame = nullptr;
    juce::Component* frameComponent = nullptr;
    juce::Component& tab;
    const QVT_Clock& clock;
    const PlainValueControllers plainValues;
    std::function<void()> attachFrameNow;
    juce::WeakReference<MidiDevice> device;
    bool holding = false;
    /** When the display frame shown last on screen started, by the device's clock (which tests
        drive); a blank a little before the next one counts, so that a 60 Hz screen's jitter skips
        none. */
    double screenFrameStartMs = std::numeric_limits<double>::lowest() / 2.0;
    /** True while a blank hands over what the instruments sent since the last. */
    bool atBlank = false;
    /** Runs while a display frame has handed on a value, and a little after the last. */
    std::unique_ptr<QVT_Timer_Source::Timer> displayFrame;
    /** The vertical blanks of the screen the frame is on, once there is a frame. */
    std::unique_ptr<juce::VBlankAttachment> screenFrames;
    /** While the frame is shown, the instruments' control changes come at its blanks. */
    QVT_Midi_Receiver::DisplayFrames instrumentFrames;

    /** By controller (the frames read a controller on any channel): the channel and value of the
        latest that waits, the value -1 when none does. */
    std::array<int, controllerCount> waitingValue;
    std::array<int, controllerCount> waitingChannel;
    std::vector<int> waitingControllers;
    /** Before a frame is attached: what it is to hear, in order, and its size. */
    std::vector<SourcedMessage> kept;
    size_t keptBytes = 0;

    JUCE_DECLARE_NON_COPYABLE (HiddenFrameHold)
};
