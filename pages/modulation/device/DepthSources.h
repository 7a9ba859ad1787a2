#pragma once

#include <array>

/** The eight performance sources of a depth page, in the order of its knobs, and the source
    number each one's depth travels with (NRPN 32/12, data MSB). The Dravik 8 counts its third LFO
    among the sources, so each of its numbers is one higher. */
namespace DepthSources
{
struct Source
{
    const char* name;
    int number;
};

using Table = std::array<Source, 8>;

/** The Zelka 8 and both 5S models; `fourthName` is "Expr" on the 8 models, "Z" on the 5S ones. */
constexpr Table make (const char* fourthName, int numberOffset)
{
    return { { { "Velo", 4 + numberOffset },
               { "AftT", 6 + numberOffset },
               { "Note", 3 + numberOffset },
               { fourthName, 5 + numberOffset },
               { "X-", 8 + numberOffset },
               { "X+", 7 + numberOffset },
               { "Y-", 10 + numberOffset },
               { "Y+", 9 + numberOffset } } };
}

inline constexpr Table zelka8 = make ("Expr", 0);
inline constexpr Table dravik8 = make ("Expr", 1);
inline constexpr Table fiveS = make ("Z", 0);

/** Knob indices in the order the normal layouts place them: the four sources, then X+, X-, Y+, Y-. */
inline constexpr std::array<int, 8> normalOrder { 0, 1, 2, 3, 5, 4, 7, 6 };
} // namespace DepthSources
