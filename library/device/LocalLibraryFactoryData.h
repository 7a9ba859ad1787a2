#pragma once

#include <juce_core/juce_core.h>

/** Where the rhythm and first synthesizer libraries find their factory documents, by resource name
    ("rhythmFactoryData_xml", "factorySynthPatches_xml"). Injected so that tests can hand in
    documents of their own. */
class LocalLibraryFactoryData
{
public:
    virtual ~LocalLibraryFactoryData() = default;

    /** The named document's text, or an empty text when there is none. */
    virtual juce::String getDocumentText (const char* resourceName) const = 0;

    /** The documents embedded in the program. Defined in the GUI layer, which links the resources. */
    static const LocalLibraryFactoryData& embedded();
};
