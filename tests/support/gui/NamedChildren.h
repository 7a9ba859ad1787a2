#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

/** The first of `parent`'s descendants (depth first) that carries `name` and is a `Type`, or null. */
template <typename Type = juce::Component>
Type* findChildNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && child->getName() == name)
            return typed;
        if (auto* inner = findChildNamed<Type> (*child, name))
            return inner;
    }
    return nullptr;
}

/** The same, as a test reaches a page's control by its caption: a missing control fails the test
    (and ends it with an exception). */
template <typename Type = juce::Component>
Type& childNamed (juce::Component& parent, const juce::String& name)
{
    if (auto* found = findChildNamed<Type> (parent, name))
        return *found;
    ADD_FAILURE() << "no control named " << name << " in " << parent.getName();
    throw std::out_of_range (name.toStdString());
}
