// What the layout checker lets pass, each with its reason.

#include "LayoutCheck.h"

const std::vector<LayoutCheck::MeantOverlap>& LayoutCheck::overlapsTheLayoutsMean()
{
    static const std::vector<MeantOverlap> overlaps {};
    return overlaps;
}

const std::vector<LayoutCheck::AwaitedMend>& LayoutCheck::faultsAwaitingMends()
{
    // Faults of pages that other work under way mends. Each entry: the fault lines it covers (page,
    // size, component), what is wrong, and the work that mends it; remove the entry once it has
    // landed and the check holds the page again.
    static const std::vector<AwaitedMend> awaited {};
    return awaited;
}
