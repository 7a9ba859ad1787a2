/*
 * Writes test pictures as PNG files in the temp folder, lays out several in a captioned sheet or
 * table, and compares images pixel by pixel. One environment setting decides whether review files
 * are written, and `writeForReview`, `expectWritten` and `writeContactSheet` all follow it, so a
 * run with writing off does not fail for absent files. `pictureTable` only returns its image;
 * saving it is up to the caller.
 */
#include "Pictures.h"

#include "PixelRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

juce::File Pictures::inTempFolder (const juce::String& folderName, const juce::String& name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile (folderName)
        .getChildFile (name + ".png");
}

bool Pictures::write (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // A file output stream opens an existing file at its end, so without the delete the new PNG
    // would land behind the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

bool Pictures::forReview()
{
    // Read once per process, so later changes to the variable have no effect. Only the exact value
    // "0" turns writing off; an unset variable leaves it on.
    static const bool wanted = juce::SystemStats::getEnvironmentVariable ("VAZ_REVIEW_PICTURES", {}) != "0";
    return wanted;
}

juce::File Pictures::writeForReview (const juce::Image& image, const juce::String& folderName, const juce::String& name)
{
    const auto file = inTempFolder (folderName, name);
    if (forReview())
    {
        EXPECT_TRUE (write (image, file)) << file.getFullPathName();
    }
    // The path comes back whether or not a file was written, so callers must not take it as proof
    // that the file exists.
    return file;
}

// The size must exceed `minimumBytes`; a file of exactly that many bytes fails.
void Pictures::expectWritten (const juce::File& file, juce::int64 minimumBytes)
{
    if (!forReview())
        return;
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    EXPECT_GT (file.getSize(), minimumBytes) << file.getFullPathName();
}

juce::Image snapshotOf (juce::Component& component)
{
    // Drawn at scale 1, so one pixel stands for one unit of the component whatever the display's
    // scale.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

namespace
{
/** An opaque picture of one colour. A fill through Graphics sets the pixels one by one, which a
    sheet of several full-window pictures feels: this sets one row and copies it down. */
juce::Image sheetGroundOf (int width, int height, juce::Colour colour)
{
    // The memory is left uncleared because every pixel is overwritten below. Both dimensions must
    // be at least 1, as row 0 is the source of the copies.
    juce::Image ground (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData pixels (ground, juce::Image::BitmapData::writeOnly);
    for (int x = 0; x < width; ++x)
        pixels.setPixelColour (x, 0, colour);
    for (int y = 1; y < height; ++y)
        std::memcpy (pixels.getLinePointer (y), pixels.getLinePointer (0), (size_t) (width * pixels.pixelStride));
    return ground;
}
} // namespace

// Lays the pictures out row by row, `columns` to a row, or all in one row when `columns` is 0 or
// less. With writing off it returns the path early and skips the drawing.
juce::File writeContactSheet (const juce::String& name, const ContactSheet& images, int columns)
{
    if (!Pictures::forReview())
        return Pictures::inTempFolder ("vaz_editor_snapshots", name);

    constexpr int gap = 12;
    constexpr int captionHeight = 18;
    // At least 1, so an empty sheet does not divide by zero in the next line.
    const auto perRow = columns > 0 ? columns : juce::jmax (1, (int) images.size());
    // Rounds up so a partly filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const auto rows = ((int) images.size() + perRow - 1) / perRow;

    // Each row is as high as its highest picture; a column is as wide as its widest (at least
    // room for a short caption) in the grid, or each picture's own width in a single row.
    std::vector<int> columnWidths ((size_t) perRow, 0), rowHeights ((size_t) juce::jmax (1, rows), 0);

    for (size_t i = 0; i < images.size(); ++i)
    {
        const auto& image = images[i].second;
        auto& columnWidth = columnWidths[i % (size_t) perRow];
        columnWidth = juce::jmax (columnWidth, columns > 0 ? juce::jmax (image.getWidth(), 60) : image.getWidth());
        auto& rowHeight = rowHeights[i / (size_t) perRow];
        rowHeight = juce::jmax (rowHeight, image.getHeight());
    }

    // Both start with the leading gap, and each column or row adds its own trailing one: columns
    // of 100 and 60 give 12 + 112 + 72 = 196.
    auto width = gap, height = gap;

    for (auto w : columnWidths)
        width += w + gap;

    for (auto h : rowHeights)
        height += h + captionHeight + gap;

    // A neutral grey, so transparent parts show as such.
    auto sheet = sheetGroundOf (width, height, juce::Colour (0xff5c6670));
    juce::Graphics g (sheet);
    g.setFont (12.0f);

    auto y = gap;

    for (size_t row = 0; row < rowHeights.size(); ++row)
    {
        auto x = gap;

        for (size_t column = 0; column < columnWidths.size(); ++column)
        {
            const auto index = row * (size_t) perRow + column;

            // The last row may be short; its remaining cells stay plain ground.
            if (index >= images.size())
                break;

            const auto& [caption, image] = images[index];
            g.drawImageAt (image, x, y);
            g.setColour (juce::Colours::white);
            // The caption sits below the row's highest picture, not its own, so captions line up
            // across the row.
            g.drawText (caption, x, y + rowHeights[row] + 2, juce::jmax (image.getWidth(), 60), captionHeight,
                        juce::Justification::centredLeft);
            x += columnWidths[column] + gap;
        }

        y += rowHeights[row] + captionHeight + gap;
    }

    return Pictures::writeForReview (sheet, "vaz_editor_snapshots", name);
}

// Draws one row per entry, with its caption on the left and the headings on top. All cells share
// the width of the widest picture, while each row takes the height of its own highest one. The
// ground stays transparent.
juce::Image pictureTable (const juce::StringArray& headings, const PictureRows& rows)
{
    constexpr int gap = 8, captionWidth = 130, headerHeight = 16;
    std::vector<int> rowHeights;
    int cellWidth = 0;

    for (const auto& [caption, pictures] : rows)
    {
        rowHeights.push_back (0);

        for (const auto& picture : pictures)
        {
            cellWidth = juce::jmax (cellWidth, picture.getWidth());
            rowHeights.back() = juce::jmax (rowHeights.back(), picture.getHeight());
        }
    }

    // The width follows the headings, so a row needs no more pictures than there are headings to
    // fit. Two headings over cells 50 wide give 130 + 2 * 58 = 246.
    const auto width = captionWidth + headings.size() * (cellWidth + gap);
    const auto height =
        headerHeight + std::accumulate (rowHeights.begin(), rowHeights.end(), 0) + gap * (int) rows.size();
    juce::Image table (juce::Image::ARGB, width, height, true);
    juce::Graphics g (table);
    g.setFont (12.0f);
    g.setColour (juce::Colours::white);

    for (int column = 0; column < headings.size(); ++column)
        g.drawText (headings[column], captionWidth + column * (cellWidth + gap), 0, cellWidth, headerHeight,
                    juce::Justification::centred);

    auto y = headerHeight;

    for (size_t row = 0; row < rows.size(); ++row)
    {
        const auto& [caption, pictures] = rows[row];
        g.drawText (caption, 0, y, captionWidth - gap, rowHeights[row], juce::Justification::centredLeft);

        // A null picture leaves its cell blank but keeps its column, so the later ones stay under
        // their headings.
        for (size_t column = 0; column < pictures.size(); ++column)
            if (pictures[column].isValid())
                g.drawImageAt (pictures[column], captionWidth + (int) column * (cellWidth + gap), y);

        y += rowHeights[row] + gap;
    }

    return table;
}

// Each channel, alpha included, is compared by itself and the limit is inclusive: with a tolerance
// of 2, reds of 100 and 102 are close, 100 and 103 are not.
bool coloursClose (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto near = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= tolerance; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) &&
           near (a.getBlue(), b.getBlue());
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    // Two null images count as the same. This is settled before any pixels are read.
    if (!a.isValid())
        return !b.isValid();
    const PixelRows one (a), other (b);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (one.at (x, y) != other.at (x, y))
                return false;
    return true;
}

// Takes the top left pixel as the ground and expects some sampled pixel to differ from it. A null
// image fails, and an empty sheet expects nothing.
void expectEachShowsMoreThanItsGround (const ContactSheet& sheet)
{
    const auto showsSomething = [] (const juce::Image& image)
    {
        if (!image.isValid())
            return false;
        const PixelRows pixels (image);
        const auto ground = pixels.at (0, 0);
        // Reading every third pixel each way is quicker and still sure to hit any mark at least 3
        // by 3 pixels in size.
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                if (pixels.at (x, y) != ground)
                    return true;
        return false;
    };
    for (const auto& [name, image] : sheet)
        EXPECT_TRUE (showsSomething (image)) << name;
}
