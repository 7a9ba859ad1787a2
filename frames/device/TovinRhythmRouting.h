#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstddef>
#include <initializer_list>

/** Who hears what in the rhythm machine's editor: the seven pages, the code each page sends with,
    and which pages show a message that came from the instrument or that one page sent. */
namespace TovinRhythmRouting
{
/** The pages, in the order of the frame's section buttons. */
enum class Page
{
    global,
    manager,
    kit,
    pattern,
    anim,
    live,
    setup
};

inline constexpr int pageCount = 7;

/** The code each page sends with. */
namespace Source
{
inline constexpr int kit = 1;
inline constexpr int pattern = 2;
inline constexpr int live = 4;
inline constexpr int manager = 8;
inline constexpr int global = 16;
inline constexpr int setup = 32;
inline constexpr int anim = 64;
} // namespace Source

/** The code a page hears a message with: Start and Stop, program changes, and control changes
    shown as if the instrument had sent them; `asReceived` keeps the code the message came with. */
namespace Heard
{
inline constexpr int transport = 1;
inline constexpr int programChange = 2;
inline constexpr int value = 3;
inline constexpr int asReceived = -1;
} // namespace Heard

struct Delivery
{
    Page page;
    int heard;

    bool operator== (const Delivery& other) const { return page == other.page && heard == other.heard; }
};

/** The deliveries of one message, at most one per page, kept in place: the routing runs for
    every message the instrument sends, and a list on the heap for each cost more than the
    routing itself. */
class Deliveries
{
public:
    Deliveries() = default;

    Deliveries (std::initializer_list<Delivery> deliveries)
    {
        for (const auto& delivery : deliveries)
            add (delivery);
    }

    void add (Delivery delivery)
    {
        jassert (count < items.size());
        items[count++] = delivery;
    }

    const Delivery* begin() const { return items.data(); }
    const Delivery* end() const { return items.data() + count; }

private:
    std::array<Delivery, pageCount> items {};
    std::size_t count = 0;
};

/** The pages that show a message from the instrument, in the order they hear it. */
Deliveries forIncoming (const juce::MidiMessage& message);

/** The pages that follow the transport when the frame's play button starts or stops it. */
Deliveries forPlayButton();

/** The other pages that show what the page with code `source` sent (the sender is left out). */
Deliveries forSent (int source, const juce::MidiMessage& message);
} // namespace TovinRhythmRouting
