/*
 * Groups the ledgers that hear the same instrument into one shared list. A membership finds or
 * creates that list, adds its ledger and hands the list to it; the registry holds weak pointers,
 * so it does not keep a list alive itself.
 */
#include "core/handle/InstrumentLedgers.h"

#include <algorithm>

std::vector<InstrumentLedgers::Instrument>& InstrumentLedgers::registered()
{
    static std::vector<Instrument> instruments;
    return instruments;
}

std::shared_ptr<OwedAnswers::Neighbours> InstrumentLedgers::ledgersOf (const QVT_Midi_Port_Layer& ports,
                                                                       const juce::String& inputPort)
{
    auto& instruments = registered();
    // An instrument whose last handle went is forgotten here.
    instruments.erase (std::remove_if (instruments.begin(), instruments.end(),
                                       [] (const Instrument& i) { return i.ledgers.expired(); }),
                       instruments.end());
    for (const auto& i : instruments)
        if (i.ports == &ports && i.inputPort == inputPort)
            return i.ledgers.lock();

    auto ledgers = std::make_shared<OwedAnswers::Neighbours>();
    // The registry takes only a weak pointer; the returned one is the sole owner until the caller
    // stores it.
    instruments.push_back ({ &ports, inputPort, ledgers });
    return ledgers;
}

size_t InstrumentLedgers::instrumentsHeard()
{
    const auto& instruments = registered();
    // Expired entries stay until the next ledgersOf call, so they are left out of the count.
    return (size_t) std::count_if (instruments.begin(), instruments.end(),
                                   [] (const Instrument& i) { return !i.ledgers.expired(); });
}

InstrumentLedgers::Membership::Membership (const QVT_Midi_Port_Layer& ports, const juce::String& inputPort,
                                           OwedAnswers& ledgerToJoin)
    : sameInstrument (ledgersOf (ports, inputPort))
    , ledger (&ledgerToJoin)
{
    // Added before listenBeside, so the list the ledger receives already contains the ledger
    // itself.
    sameInstrument->push_back (ledger);
    ledgerToJoin.listenBeside (sameInstrument);
}

InstrumentLedgers::Membership::~Membership()
{
    // Null when the ledger was destroyed before its membership.
    if (ledger != nullptr)
        ledger->listenBeside (nullptr);
    // Its own entry, and any of a ledger that went before its handle.
    auto& ledgers = *sameInstrument;
    ledgers.erase (std::remove_if (ledgers.begin(), ledgers.end(),
                                   [this] (const juce::WeakReference<OwedAnswers>& l)
                                   { return l == nullptr || l == ledger; }),
                   ledgers.end());
}
