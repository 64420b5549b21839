#pragma once

namespace tolvar::info
{
inline constexpr const char* name = "Tolvar";
inline constexpr const char* maker = "Orvane";
inline constexpr const char* version = TOLVAR_VERSION_STRING; // "1.3.4", from the build
} // namespace tolvar::info
