#pragma once

#include "core/display/QVT_Display_Functions.h"
#include "core/values/QVT_Rule_Book.h"

#include <vector>

/** Display rules: rules that give a parameter node the display function its host text comes from. */
namespace QVT_Display_Rules
{
/** One page of a rule table: a parameter id and the display function its rule attaches. */
struct Row
{
    const char* parameter;
    QVT_Display_Functions::Member function;
};

/** A rule that attaches the named member of `functions` to the node it runs on. It reads the member
    when it runs, so a model that reassigns a member before any rule has run is seen. The rule holds
    a reference to `functions`, which must outlive the rule book (the device owns both). */
RuleBook::Rule makeDisplayRule (QVT_Display_Functions& functions, QVT_Display_Functions::Member function);

/** Adds one display rule per row, in table order. */
void addRules (RuleBook& book, QVT_Display_Functions& functions, const std::vector<Row>& rows);

/** The 48 display rules that the Zelka 8 and 5S and Dravik 8 and 5S share, in registration order. */
const std::vector<Row>& zelkaDravikCommonRows();

/** Registers the shared Zelka and Dravik pages; the models add their own rules afterwards, so a
    common rule always runs before a model rule of the same parameter. */
void addZelkaDravikCommonRuleBookPages (RuleBook& book, QVT_Display_Functions& functions);
} // namespace QVT_Display_Rules
