#include "core/state/QVT_Tree_Blob.h"

#include <algorithm>

namespace
{
// The framework's tags for the value kinds it writes.
enum Marker : juce::uint8
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8,
    undefinedMarker = 9
};

// Deeper than any state tree of ours (root, Device, device, Properties, parameter, Versions, entry).
constexpr int maxDepth = 32;

/** Reads forward through a byte range; every read fails instead of passing the end. */
class Cursor
{
public:
    Cursor() = default;

    Cursor (const juce::uint8* start, size_t size)
        : position (start)
        , end (start + size)
    {
    }

    size_t remaining() const noexcept { return (size_t) (end - position); }

    bool readByte (juce::uint8& byte)
    {
        if (remaining() < 1)
            return false;

        byte = *position++;
        return true;
    }

    /** The framework's compressed integer: a size byte (sign in bit 7, up to 4 bytes), then the
        bytes, least significant first. */
    bool readCount (int& count)
    {
        juce::uint8 sizeByte = 0;

        if (!readByte (sizeByte))
            return false;

        const auto numBytes = (size_t) (sizeByte & 0x7f);

        if (numBytes > 4 || remaining() < numBytes || (sizeByte & 0x80) != 0)
            return false; // counts and lengths are never negative

        juce::uint32 value = 0;

        for (size_t i = 0; i < numBytes; ++i)
            value |= (juce::uint32) position[i] << (8 * i);

        position += numBytes;

        if (value > (juce::uint32) std::numeric_limits<int>::max())
            return false;

        count = (int) value;
        return true;
    }

    /** A null-terminated, non-empty UTF-8 name. */
    bool readName()
    {
        const auto* terminator = std::find (position, end, (juce::uint8) 0);

        if (terminator == end || terminator == position || !isUtf8 (position, terminator))
            return false;

        position = terminator + 1;
        return true;
    }

    /** Splits off the next `size` bytes as a cursor of their own. */
    bool take (size_t size, Cursor& part)
    {
        if (remaining() < size)
            return false;

        part = Cursor (position, size);
        position += size;
        return true;
    }

    /** Valid UTF-8 (the caller has found no null in it), each character in its shortest form: the
        framework reads an overlong sequence as its character but counts the character's shortest
        length when it writes the text back, so it cuts the text's end off, and a tree read from
        such bytes would be saved as bytes that no longer read. */
    static bool isUtf8 (const juce::uint8* start, const juce::uint8* stop)
    {
        const auto* first = reinterpret_cast<const char*> (start);
        const auto* end = reinterpret_cast<const char*> (stop);

        if (!juce::CharPointer_UTF8::isValidString (first, (int) (end - first)))
            return false;

        for (juce::CharPointer_UTF8 text (first); text.getAddress() < end;)
        {
            const auto* characterStart = text.getAddress();
            const auto character = text.getAndAdvance();

            if ((size_t) (text.getAddress() - characterStart) !=
                juce::CharPointer_UTF8::getBytesRequiredFor (character))
                return false;
        }

        return true;
    }

    const juce::uint8* position = nullptr;
    const juce::uint8* end = nullptr;
};

bool checkValue (Cursor& cursor, int depth);

bool checkArray (Cursor& content, int depth)
{
    int numElements = 0;

    if (depth > maxDepth || !content.readCount (numElements) || (size_t) numElements > content.remaining())
        return false;

    for (int i = 0; i < numElements; ++i)
        if (!checkValue (content, depth + 1))
            return false;

    return content.remaining() == 0;
}

bool checkString (const Cursor& content)
{
    // The text and exactly one terminating null.
    const auto size = content.remaining();
    return size >= 1 && content.end[-1] == 0 && std::find (content.position, content.end - 1, 0) == content.end - 1 &&
           Cursor::isUtf8 (content.position, content.end - 1);
}

bool checkValue (Cursor& cursor, int depth)
{
    int numBytes = 0;

    if (!cursor.readCount (numBytes))
        return false;

    if (numBytes == 0)
        return true; // void

    Cursor content;
    juce::uint8 marker = 0;

    if (!cursor.take ((size_t) numBytes, content) || !content.readByte (marker))
        return false;

    switch (marker)
    {
        case intMarker:
            return content.remaining() == 4;
        case int64Marker:
        case doubleMarker:
            return content.remaining() == 8;
        case boolTrueMarker:
        case boolFalseMarker:
        case undefinedMarker:
            return content.remaining() == 0;
        case stringMarker:
            return checkString (content);
        case binaryMarker:
            return true;
        case arrayMarker:
            return checkArray (content, depth);
        default:
            return false;
    }
}

bool checkTree (Cursor& cursor, int depth)
{
    int numProperties = 0;
    int numChildren = 0;

    if (depth > maxDepth || !cursor.readName() || !cursor.readCount (numProperties) ||
        (size_t) numProperties > cursor.remaining())
        return false;

    for (int i = 0; i < numProperties; ++i)
        if (!cursor.readName() || !checkValue (cursor, depth))
            return false;

    if (!cursor.readCount (numChildren) || (size_t) numChildren > cursor.remaining())
        return false;

    for (int i = 0; i < numChildren; ++i)
        if (!checkTree (cursor, depth + 1))
            return false;

    return true;
}

bool isStorable (const juce::var& value)
{
    if (auto* elements = value.getArray())
        return std::all_of (elements->begin(), elements->end(), isStorable);

    return !value.isObject() && !value.isMethod();
}

juce::ValueTree storableCopy (const juce::ValueTree& tree)
{
    juce::ValueTree copy (tree.getType());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        if (isStorable (tree[name]))
            copy.setProperty (name, tree[name], nullptr);
    }

    for (const auto& child : tree)
        copy.appendChild (storableCopy (child), nullptr);

    return copy;
}
} // namespace

namespace QVT_Tree_Blob
{
void write (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream out (destination, false);
    (tree.isValid() ? storableCopy (tree) : tree).writeToStream (out);
}

juce::ValueTree read (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    Cursor cursor (static_cast<const juce::uint8*> (data), numBytes);

    if (!checkTree (cursor, 0) || cursor.remaining() != 0)
        return {};

    return juce::ValueTree::readFromData (data, numBytes);
}
} // namespace QVT_Tree_Blob
