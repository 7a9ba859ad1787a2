/*
 * Answers the matrix page's questions about one model's routing by searching the option lists and
 * indexing the permission matrix. Menu item ids, wire values and matrix rows are separate
 * numberings, and the lookups convert between them. Building a destination menu combines both: it
 * walks the destination options and asks the matrix about each.
 */
#include "pages/modulation/device/ModRoutingTable.h"

ModRoutingTable::ModRoutingTable (std::vector<Option> sourceOptions, std::vector<Option> destinationOptions,
                                  std::vector<int> receivedAs, int sourceColumns,
                                  std::vector<juce::int8> permissionCells)
    : sources (std::move (sourceOptions))
    , destinations (std::move (destinationOptions))
    , incomingDestinations (std::move (receivedAs))
    , numSourceColumns (sourceColumns)
    , permissions (std::move (permissionCells))
{
    // permission() relies on this size, since it checks row and column but not the resulting cell
    // index.
    jassert (permissions.size() == incomingDestinations.size() * (size_t) numSourceColumns);
}

const ModRoutingTable::Option* ModRoutingTable::find (const std::vector<Option>& options, int itemId)
{
    for (const auto& option : options)
        if (option.itemId == itemId)
            return &option;
    return nullptr;
}

int ModRoutingTable::sourceWireValue (int itemId) const
{
    const auto* option = find (sources, itemId);
    return option != nullptr ? option->wireValue : none;
}

int ModRoutingTable::sourceItemId (int wireValue) const
{
    for (const auto& option : sources)
        if (option.wireValue == wireValue)
            return option.itemId;
    return none;
}

int ModRoutingTable::destinationWireValue (int itemId) const
{
    const auto* option = find (destinations, itemId);
    return option != nullptr ? option->wireValue : none;
}

int ModRoutingTable::destinationItemId (int wireValue) const
{
    return juce::isPositiveAndBelow (wireValue, getNumDestinationRows()) ? incomingDestinations[(size_t) wireValue]
                                                                         : none;
}

ModRoutingTable::Permission ModRoutingTable::permission (int destinationRow, int sourceWireValue) const
{
    // Both indices need their own check: a column too large would otherwise read a cell of a
    // following row.
    if (!juce::isPositiveAndBelow (destinationRow, getNumDestinationRows()) ||
        !juce::isPositiveAndBelow (sourceWireValue, numSourceColumns))
        return Permission::hidden;

    // With 20 columns, row 2 and source 3 give cell 43.
    return (Permission) permissions[(size_t) (destinationRow * numSourceColumns + sourceWireValue)];
}

bool ModRoutingTable::isRealSource (int sourceItemId) const
{
    // An unknown id gives -1 and "-" gives 127; neither falls within the columns.
    return juce::isPositiveAndBelow (sourceWireValue (sourceItemId), numSourceColumns);
}

std::vector<ModRoutingTable::MenuEntry> ModRoutingTable::destinationMenuFor (int sourceWireValue) const
{
    std::vector<MenuEntry> menu;
    if (!juce::isPositiveAndBelow (sourceWireValue, numSourceColumns))
        return menu;

    for (const auto& option : destinations)
    {
        // The row is used here because the wire value of "-" can be 127, which is no matrix row.
        const auto allowed = permission (option.row, sourceWireValue);
        // Entries point into this table's own options, so the table must outlive the menu.
        if (allowed != Permission::hidden)
            menu.push_back ({ &option, allowed == Permission::allowed });
    }
    return menu;
}
