#pragma once

#include "core/handle/OwedAnswers.h"

/** Where a list of names that was asked for (here or by another instance on the instrument) stood
    when its last name was read, so that the rest of it, come past its wait, is still told as the
    list's: the name of its next slot, of the same kind and bank, within `windowMs` of the one
    before. A name no list asked for starts no run, however it follows another: the musician
    stepping the instrument from one slot to the next reports the same names in the same order.

    It reads the list's names alone: another report between them (the musician's pick, its name
    after its dump) leaves the run as it stood. */
class ListNameRun
{
public:
    ListNameRun (const QVT_Clock& clockToUse, double windowMsToUse)
        : clock (clockToUse)
        , windowMs (windowMsToUse)
    {
    }

    /** A name read that met a list question here or elsewhere, or copied one. */
    void listed (OwedAnswers::Question name) { last = { name, clock.nowMs() }; }

    /** True when `name` is the next slot of the list whose name was read last of its kind. */
    bool continues (OwedAnswers::Question name) const
    {
        return last.name.slot != OwedAnswers::any && last.name.kind == name.kind && last.name.bank == name.bank &&
               last.name.slot + 1 == name.slot && clock.nowMs() - last.atMs <= windowMs;
    }

private:
    struct Read
    {
        OwedAnswers::Question name { OwedAnswers::Kind::patch };
        double atMs = 0;
    };

    const QVT_Clock& clock;
    const double windowMs;
    Read last;
};
