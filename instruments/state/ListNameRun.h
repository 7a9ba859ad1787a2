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
    list stands on its own until its window passes. */
class ListNameRun
{
public:
    ListNameRun (const QVT_Clock& clockToUse, double windowMsToUse)
        : clock (clockToUse)
        , windowMs (windowMsToUse)
    {
    }

    /** A name read that met a list question here or elsewhere, or copied one: the run it
        continues moves on, else it begins one. */
    void listed (OwedAnswers::Question name)
    {
        const auto now = clock.nowMs();
        runs.erase (std::remove_if (runs.begin(), runs.end(), [&] (const Read& r) { return now - r.atMs > windowMs; }),
                    runs.end());
        const auto run = std::find_if (runs.begin(), runs.end(), [&] (const Read& r) { return r.isFollowedBy (name); });
        if (run != runs.end())
            *run = { name, now };
        else
            runs.push_back ({ name, now });
    }

    /** True when `name` is the next slot of a list whose name was read within the window. */
    bool continues (OwedAnswers::Question name) const
    {
        const auto now = clock.nowMs();
        return std::any_of (runs.begin(), runs.end(),
                            [&] (const Read& r) { return r.isFollowedBy (name) && now - r.atMs <= windowMs; });
    }

private:
    struct Read
    {
        OwedAnswers::Question name { OwedAnswers::Kind::patch };
        double atMs = 0;

        bool isFollowedBy (const OwedAnswers::Question& next) const
        {
            return name.slot != OwedAnswers::any && name.kind == next.kind && name.bank == next.bank &&
                   name.slot + 1 == next.slot;
        }
    };

    const QVT_Clock& clock;
    const double windowMs;
    std::vector<Read> runs;
};
