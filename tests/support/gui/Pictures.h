#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

/** The pictures tests take of what they draw, and leave for a person to look at. */
namespace Pictures
{
/** "<name>.png" in the folder `folderName` of the temporary directory. */
juce::File inTempFolder (const juce::String& folderName, const juce::String& name);

/** Writes `image` to `file` as PNG, making its folder and replacing an older picture; false when
    it could not be written. */
bool write (const juce::Image& image, const juce::File& file);

/** Whether the pictures for people are written: unless VAZ_REVIEW_PICTURES is "0". The ctest shards
    set it so (tests/cmake/ListSuites.cmake): a test run checks what the pictures show, and encoding
    them as PNG was much of its time; a suite run by hand writes them. */
bool forReview();

/** Writes `image` as "<name>.png" into the folder `folderName` of the temporary directory for a
    person to look at, and returns the file; a picture that cannot be written fails the test. Does
    nothing but name the file when pictures are not `forReview()`. */
juce::File writeForReview (const juce::Image& image, const juce::String& folderName, const juce::String& name);

/** Expects the review picture `file` written, larger than `minimumBytes`, when pictures are
    `forReview()`. */
void expectWritten (const juce::File& file, juce::int64 minimumBytes = 100);
} // namespace Pictures

/** Renders the component (with its children) into an image of its size. */
juce::Image snapshotOf (juce::Component& component);

/** Captioned pictures, side by side. */
using ContactSheet = std::vector<std::pair<juce::String, juce::Image>>;

/** Lays the images out side by side with a caption under each (in rows of `columns` when given,
    else all in one row), writes the sheet as "<name>.png" into the folder "vaz_editor_snapshots"
    of the temporary directory, and returns the file. Names the file only (laying out nothing) when
    pictures are not `Pictures::forReview()`. */
juce::File writeContactSheet (const juce::String& name, const ContactSheet& images, int columns = 0);

/** Rows of pictures with a caption each, one picture per column. */
using PictureRows = std::vector<std::pair<juce::String, std::vector<juce::Image>>>;

/** The rows laid out as a table on a transparent ground: the headings over the columns, each row's
    caption left of it; an invalid picture leaves its cell empty. */
juce::Image pictureTable (const juce::StringArray& headings, const PictureRows& rows);

/** Every picture of the sheet holds more than its ground: some pixel (sampling every third row
    and column) differs from the top-left one. A failure names the picture. */
void expectEachShowsMoreThanItsGround (const ContactSheet& sheet);

/** True when the two images are the same size with the same pixels. */
bool samePixels (const juce::Image& a, const juce::Image& b);

/** True when every channel of the two colours differs by at most `tolerance`. */
bool coloursClose (juce::Colour a, juce::Colour b, int tolerance = 2);
