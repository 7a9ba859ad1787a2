#pragma once

/** What a control shows where a value belongs that the instrument has not told yet (a setting, a
    version, a preset's name or number): a mark a musician reads as "not known yet", never a blank. */
inline constexpr const char* unreportedValueText = "--";
