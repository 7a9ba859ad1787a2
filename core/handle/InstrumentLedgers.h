#pragma once

#include "core/handle/OwedAnswers.h"
#include "core/midi/QVT_Midi_Port_Layer.h"

#include <memory>

/** The ledgers that listen to one instrument in this process: every plug-in instance that chose
    it has its own handle, state object and ledger, and each reads every message the instrument
    sends. An instrument is its input port within its port layer (two port layers, as two rigs in
    one process have, never meet, however their ports are named).

    A handle built with its state object holds a `Membership` for that object's ledger for as long
    as it lives; the ledger then knows the questions its neighbours put (`OwedAnswers::
    isAskedElsewhere`). Either may go first: a ledger that went is passed over.

    Message thread only, as the ledgers are. */
class InstrumentLedgers
{
public:
    class Membership
    {
    public:
        Membership (const QVT_Midi_Port_Layer& ports, const juce::String& inputPort, OwedAnswers& ledger);
        ~Membership();

    private:
        std::shared_ptr<OwedAnswers::Neighbours> sameInstrument;
        juce::WeakReference<OwedAnswers> ledger;

        JUCE_DECLARE_NON_COPYABLE (Membership)
    };

    /** How many instruments have a ledger registered (for the tests of its lifetime). */
    static size_t instrumentsHeard();

private:
    struct Instrument
    {
        const QVT_Midi_Port_Layer* ports; // only compared: the port layer may go before its handles
        juce::String inputPort;
        std::weak_ptr<OwedAnswers::Neighbours> ledgers;
    };

    static std::shared_ptr<OwedAnswers::Neighbours> ledgersOf (const QVT_Midi_Port_Layer& ports,
                                                               const juce::String& inputPort);
    static std::vector<Instrument>& registered();
};
