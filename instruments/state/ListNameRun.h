#pragma once

#include "core/handle/OwedAnswers.h"

#include <algorithm>
#include <vector>

/** Where each list of names that was asked for (here or by another instance on the instrument)
    stood when its last name was read, so that the rest of it, come past its wait, is still told as
    the list's: the name of its next slot, of the same kind and bank, within `windowMs` of the one
    before. A name no list asked for starts no run, however it follows another: the musician
    stepping the instrument from one slot to the next reports the same names in the same order.

    It reads the lists' names alone: another report between them (the musician's pick, its name
    after its dump) leaves each run as it stood. So does another list begun meanwhile (the page
    asking again, another program's fetch of the first slot taken as a list's first name): each
    list stands on its own until its window passes. A run that reached its list's last name may
    begin again from any earlier slot it went through: the list's copy, whole or its rest alone
    (the rest that came late, sent again as the answer to the list asked again). */
class ListNameRun
{
public:
    ListNameRun (const QVT_Clock& clockToUse, double windowMsToUse)
        : clock (clockToUse)
        , windowMs (windowMsToUse)
    {
    }

    /** A name read that met a list question here or elsewhere, or copied one (`endsTheList`: its
        last): the run it continues moves on, else it begins one. */
    void listed (OwedAnswers::Question name, bool endsTheList)
    {
        const auto now = clock.nowMs();
        runs.erase (std::remove_if (runs.begin(), runs.end(), [&] (const Read& r) { return now - r.atMs > windowMs; }),
                    runs.end());
        const auto run =
            std::find_if (runs.begin(), runs.end(), [&] (const Read& r) { return r.isFollowedBy (name, true); });
        if (run != runs.end())
            *run = { name, now, run->fromSlot, endsTheList };
        else
            runs.push_back ({ name, now, name.slot, endsTheList });
    }

    /** True when `name` is the next slot of a list whose name was read within the window, or
        (`orItsCopy`, for a name alone) an earlier slot of one that reached its last name: its copy
        begun again. */
    bool continues (OwedAnswers::Question name, bool orItsCopy = false) const
    {
        const auto now = clock.nowMs();
        return std::any_of (runs.begin(), runs.end(),
                            [&] (const Read& r)
                            { return r.isFollowedBy (name, orItsCopy) && now - r.atMs <= windowMs; });
    }

private:
    struct Read
    {
        OwedAnswers::Question name { OwedAnswers::Kind::patch };
        double atMs = 0;
        /** The slot the run began with, and whether its last name was the list's last. */
        int fromSlot = 0;
        bool ended = false;

        bool isFollowedBy (const OwedAnswers::Question& next, bool orItsCopy) const
        {
            // The list's last name again is the musician's pick of that slot, the same bytes.
            const auto copyBegins = orItsCopy && ended && next.slot >= fromSlot && next.slot < name.slot;
            return name.slot != OwedAnswers::any && name.kind == next.kind && name.bank == next.bank &&
                   (name.slot + 1 == next.slot || copyBegins);
        }
    };

    const QVT_Clock& clock;
    const double windowMs;
    std::vector<Read> runs;
};
