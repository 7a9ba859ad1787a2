#pragma once

/** The application's name and version, shared by the application object, the processor and the
    application-version check. */
namespace ApplicationIdentity
{
inline constexpr const char* name = "VAZIRura";
inline constexpr const char* version = "2.8.7";
} // namespace ApplicationIdentity
