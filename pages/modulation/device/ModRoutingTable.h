#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The modulation routing of one Zelka or Dravik model: the sources and destinations its matrix
    page offers, in menu order, each with its menu item id and the value it carries on the wire, and
    the permission matrix that decides which destinations a source may reach.

    The matrix page builds its menus, its outgoing slot control changes and its reading of incoming
    ones from these lookups alone. A value or id the table does not hold gives `none`, never an
    index outside the table. */
class ModRoutingTable
{
public:
    enum class Permission
    {
        hidden = 0,    // not offered for that source
        allowed = 1,   // offered
        presetOnly = 2 // offered greyed: one of the page's preset assignments covers the route
    };

    struct Option
    {
        const char* text;
        int itemId;
        /** What a choice of this option sends. */
        int wireValue;
        /** The received value that selects it, and its row in the permission matrix; differs
            from `wireValue` only for a "-" that is sent as 127. */
        int row;
    };

    struct MenuEntry
    {
        const Option* option;
        bool enabled;
    };

    /** What a lookup gives for an id or value outside the table. */
    static constexpr int none = -1;
    /** The source "-" on the wire; as a received destination it means "no change". */
    static constexpr int noValue = 127;

    /** The source options in menu order, "-" first. */
    const std::vector<Option>& getSources() const { return sources; }
    /** The destination options in menu order, "-" first. */
    const std::vector<Option>& getDestinations() const { return destinations; }
    const Option& getNoSource() const { return sources.front(); }
    const Option& getNoDestination() const { return destinations.front(); }

    /** Source wire values run from 0 to this minus 1; one matrix column each. */
    int getNumSourceColumns() const { return numSourceColumns; }
    /** Received destination values run from 0 to this minus 1; one matrix row each. */
    int getNumDestinationRows() const { return (int) incomingDestinations.size(); }

    /** The five lookups. An item id of "-" gives 127 as a source and the model's "-" value as a
        destination; a received value gives `none` unless the table covers it (127 included). */
    int sourceWireValue (int itemId) const;
    int sourceItemId (int wireValue) const;
    int destinationWireValue (int itemId) const;
    int destinationItemId (int wireValue) const;
    /** `hidden` outside the matrix. */
    Permission permission (int destinationRow, int sourceWireValue) const;

    /** A real source is one with a matrix column, so "-" and unknown ids are not. */
    bool isRealSource (int sourceItemId) const;

    /** The destination menu of a slot whose source has the given wire value: every option whose
        permission is not hidden, in menu order, "-" first; preset-only ones disabled. Empty for a
        value without a column. */
    std::vector<MenuEntry> destinationMenuFor (int sourceWireValue) const;

    /** A model's data as the instrument's menus give it: options in menu order, "-" first;
        `receivedAs[c]` is the item id that the received destination value c selects; the
        permissions row-major, one row per received destination value. */
    ModRoutingTable (std::vector<Option> sourceOptions, std::vector<Option> destinationOptions,
                     std::vector<int> receivedAs, int sourceColumns, std::vector<juce::int8> permissionCells);

private:
    static const Option* find (const std::vector<Option>& options, int itemId);

    std::vector<Option> sources, destinations;
    std::vector<int> incomingDestinations;
    int numSourceColumns;
    std::vector<juce::int8> permissions;
};

/** The tables of the four Zelka and Dravik models. */
namespace ModRoutingTables
{
const ModRoutingTable& zelka8();
const ModRoutingTable& dravik8();
const ModRoutingTable& zelka5S();
const ModRoutingTable& dravik5S();
} // namespace ModRoutingTables
