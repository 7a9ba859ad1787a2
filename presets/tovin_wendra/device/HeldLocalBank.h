#pragma once

#include "library/device/LocalRecordBanks.h"
#include "presets/tovin_wendra/device/PresetMoveQueue.h"

#include <memory>
#include <vector>

/** A local bank that a question still waiting for the user names (a window, a file chooser, a
    right-click menu), held by its identity in the shared library rather than by its place: another
    page sharing the library may delete banks before the answer comes. The answer then acts on the
    bank that was named, wherever it lies now, or, once that bank itself is gone, on none. */
class HeldLocalBank
{
public:
    /** Names no bank. */
    HeldLocalBank() = default;

    HeldLocalBank (LocalRecordBanks& library, int bank)
        : banks (&library)
        , id (library.idOf (bank))
    {
    }

    bool namesABank() const { return banks != nullptr; }

    /** Where the named bank lies now; -1 when it is gone or none was named. */
    int index() const { return banks != nullptr ? banks->indexOf (id) : -1; }

private:
    LocalRecordBanks* banks = nullptr;
    LocalRecordBanks::BankId id = 0;
};

/** The operations of a move that wait for their window's answer, with the local banks the window
    names (where they come from, where they go) held by identity. */
struct WaitingMove
{
    std::vector<std::unique_ptr<MoveOperation>> operations;
    HeldLocalBank source, destination;

    bool empty() const { return operations.empty(); }
    int size() const { return (int) operations.size(); }

    /** Points the operations' local ends at the named banks' current places; false (and nothing
        changed) when a named bank is gone. */
    bool bindToHeldBanks()
    {
        const auto from = source.index(), to = destination.index();
        if ((source.namesABank() && from < 0) || (destination.namesABank() && to < 0))
            return false;
        for (auto& operation : operations)
        {
            if (source.namesABank() && operation->sourceKind == MoveEndpoint::local)
                operation->sourceBank = from;
            if (destination.namesABank() && operation->destinationKind == MoveEndpoint::local)
                operation->destinationBank = to;
        }
        return true;
    }
};
