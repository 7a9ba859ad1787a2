#pragma once

#include <bitset>
#include <initializer_list>
#include <utility>

/** The controllers a frame (or page) declares as plain values: its readers show the latest value
    and nothing else reads it, so of several values of one only the latest need reach it, and it
    may reach it a little later than the messages around it. Every controller not declared is read
    by the values before it (a tempo's halves, a switch that acts on a change, a value that is
    ignored when out of range) and reaches the frame in order. None are declared by default, so a
    new reader is safe until someone declares its controller. */
using PlainValueControllers = std::bitset<128>;

/** The controllers of `spans`, each a first and a last controller. */
inline PlainValueControllers plainValueControllers (std::initializer_list<std::pair<int, int>> spans)
{
    PlainValueControllers controllers;
    for (const auto& [first, last] : spans)
        for (int controller = first; controller <= last; ++controller)
            controllers.set ((size_t) controller);
    return controllers;
}
