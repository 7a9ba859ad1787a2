// Throughput of the MIDI transport on virtual ports: three-byte messages from an input to the
// listener on the message thread, and from `send` through "MidiOutThread" (throttle 0) to an output.
// A 31,250 baud cable carries about 1,000 such messages per second.

#include <benchmark/benchmark.h>

#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"

#include "support/MessagePump.h"
#include <atomic>
#include <thread>

namespace
{
const auto threeBytes = juce::MidiMessage::controllerEvent (1, 7, 100);

struct CountingListener final : QVT_Midi_Receiver::Listener
{
    void midiMessageReceived (juce::MidiMessage) override { ++count; }
    int64_t count = 0;
};

void pumpUntil (const CountingListener& listener, int64_t target)
{
    pumpMessagesUntil ([&listener, target] { return listener.count >= target; });
}
} // namespace

// The input delivers on the message thread itself, `range(0)` messages per asynchronous update: the
// one-core cost of buffering, waking the message thread and delivering.
static void inputToMessageThread_oneCore (benchmark::State& state)
{
    QVT_Virtual_Midi_Port_Layer ports;
    auto input = ports.publishInput ("Bench");
    CountingListener listener;
    QVT_Midi_Receiver receiver (&listener, input->getInfo().identifier, ports);
    const auto batch = state.range (0);

    for (auto _ : state)
    {
        for (int64_t i = 0; i < batch; ++i)
            input->send (threeBytes);
        pumpUntil (listener, listener.count + batch);
    }

    state.SetItemsProcessed (listener.count);
}
BENCHMARK (inputToMessageThread_oneCore)->Arg (1)->Arg (16)->Arg (256);

// A separate input thread, as a platform's, streams while the message thread delivers.
static void inputThreadToMessageThread (benchmark::State& state)
{
    QVT_Virtual_Midi_Port_Layer ports;
    auto input = ports.publishInput ("Bench");
    CountingListener listener;
    QVT_Midi_Receiver receiver (&listener, input->getInfo().identifier, ports);
    constexpr int64_t perIteration = 20000;

    for (auto _ : state)
    {
        std::thread inputThread (
            [&input]
            {
                for (int64_t i = 0; i < perIteration; ++i)
                    input->send (threeBytes);
            });
        pumpUntil (listener, listener.count + perIteration);
        inputThread.join();
    }

    state.SetItemsProcessed (listener.count);
}
BENCHMARK (inputThreadToMessageThread)->UseRealTime();

// `send` on the message thread, "MidiOutThread" draining to the output with throttle 0.
static void sendToOutput (benchmark::State& state)
{
    QVT_Virtual_Midi_Port_Layer ports;
    std::atomic<int64_t> received { 0 }, target { 0 };
    juce::WaitableEvent reachedTarget;

    auto output = ports.publishOutput ("Bench",
                                       [&] (const juce::MidiMessage&)
                                       {
                                           if (++received == target.load())
                                               reachedTarget.signal();
                                       });
    QVT_Midi_Transmitter transmitter (output->getInfo().identifier,
                                      { ports, QVT_Clock::system(), QVT_Timer_Source::system() });
    constexpr int64_t perIteration = 1000;

    for (auto _ : state)
    {
        target += perIteration;
        for (int64_t i = 0; i < perIteration; ++i)
            transmitter.send (threeBytes);
        reachedTarget.wait();
    }

    state.SetItemsProcessed (received.load());
    transmitter.stop();
}
BENCHMARK (sendToOutput)->UseRealTime();
