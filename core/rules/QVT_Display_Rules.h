#pragma once

#include "core/display/QVT_Display_Functions.h"
#include "core/values/QVT_Rule_Book.h"

#include <vector>

/** Display rules: rules that give a parameter node the display function its host text comes from.

    One table walker serves the shared pages (rows naming members of `QVT_Display_Functions`) and
    each model's own table (rows naming members of the model's device, its own functions or the
    inherited ones). */
namespace QVT_Display_Rules
{
/** One page of a rule table: a parameter id and the display function of `Functions` that its rule
    attaches. */
template <typename Functions>
struct RowOf
{
    const char* parameter;
    const juce::var::NativeFunction Functions::*function;
};

using Row = RowOf<QVT_Display_Functions>;

/** A rule that attaches the named member of `functions` to the node it runs on. It reads the member
    when it runs, so a model that reassigns a member before any rule has run is seen. The rule holds
    a reference to `functions`, which must outlive the rule book (the device owns both). */
template <typename Functions>
RuleBook::Rule makeDisplayRule (Functions& functions, const juce::var::NativeFunction Functions::*function)
{
    return [&functions, function] (juce::ValueTree& node, juce::var&)
    { QVT_Display::attachDisplayFunction (node, functions.*function); };
}

/** Adds one display rule per row, in table order. */
template <typename Functions>
void addRules (RuleBook& book, Functions& functions, const std::vector<RowOf<Functions>>& rows)
{
    for (const auto& row : rows)
        book.addRule (row.parameter, makeDisplayRule (functions, row.function));
}

/** The 48 display rules that the Zelka 8 and 5S and Dravik 8 and 5S share, in registration order. */
const std::vector<Row>& zelkaDravikCommonRows();

/** Registers the shared Zelka and Dravik pages; the models add their own rules afterwards, so a
    common rule always runs before a model rule of the same parameter. */
void addZelkaDravikCommonRuleBookPages (RuleBook& book, QVT_Display_Functions& functions);
} // namespace QVT_Display_Rules
