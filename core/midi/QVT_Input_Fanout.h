#pragma once

#include "core/midi/QVT_Message_Numbers.h"
#include "core/midi/QVT_Midi_Port_Layer.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

/** What one input port hands out, to everything in the process that opened it: each message is
    numbered once and goes to every started opener, in the order they opened. The lock is held
    while delivering, so closing or stopping an opener waits for a delivery in progress and no
    callback reaches one that has gone. A port backend derives its port from this. */
class QVT_Input_Fanout
{
public:
    /** One opening of the port; keeps the port alive while it lives. */
    class Opener final : public QVT_Midi_Port_Layer::Input
    {
    public:
        Opener (std::shared_ptr<QVT_Input_Fanout> portToUse, QVT_Midi_Port_Layer::InputCallback& callbackToUse)
            : port (std::move (portToUse))
            , callback (callbackToUse)
        {
            const std::lock_guard<std::mutex> guard (port->lock);
            port->openers.push_back (this);
        }

        ~Opener() override
        {
            const std::lock_guard<std::mutex> guard (port->lock);
            port->openers.erase (std::find (port->openers.begin(), port->openers.end(), this));
        }

        void start() override { setStarted (true); }
        void stop() override { setStarted (false); }

    private:
        friend class QVT_Input_Fanout;

        void setStarted (bool shouldRun)
        {
            const std::lock_guard<std::mutex> guard (port->lock);
            started = shouldRun;
        }

        std::shared_ptr<QVT_Input_Fanout> port;
        QVT_Midi_Port_Layer::InputCallback& callback;
        bool started = false;
    };

    virtual ~QVT_Input_Fanout() = default;

    /** Numbers `message` and hands it to every started opener, on the calling thread. Any thread. */
    void deliver (const juce::MidiMessage& message)
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto number = QVT_Message_Numbers::next();
        for (auto* opener : openers)
            if (opener->started)
                opener->callback.handleIncomingMidiMessage (message, number);
    }

private:
    std::mutex lock;
    std::vector<Opener*> openers;
};
