#pragma once
// The character that begins a group of switches on this platform's command line, which the
// parameter window's captions show: "-" on POSIX, where "/" begins a path.
namespace quarv {

inline constexpr char kSwitchCharacter = '-';

}  // namespace quarv
