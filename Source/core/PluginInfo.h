#pragma once

namespace tolvar::info
{
inline constexpr const char* name = "Tolvar";
inline constexpr const char* maker = "Orvane";
inline constexpr const char* version = TOLVAR_VERSION_STRING; // "1.3.4", from the build
} // namespace tolvar::info

// The maker's pages opened from the editor's links panel.
namespace tolvar::links
{
inline constexpr const char* manual = "https://orvane.audio/tolvar/manual";
inline constexpr const char* website = "https://orvane.audio";
} // namespace tolvar::links
