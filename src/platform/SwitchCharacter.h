#pragma once
// The character that begins a group of switches on this platform's command line, which the
// parameter window's captions show: "-" on POSIX, where "/" begins a path; "/" on Windows,
// where "-" begins one too. The platform's folder sets it when the program is built.
namespace quarv {

inline constexpr char kSwitchCharacter = QUARV_SWITCH_CHARACTER;

// Whether an argument that begins with c is a group of switches: the switch character, or
// "-" everywhere, so that scripts shared between the systems work on both.
constexpr bool BeginsSwitchGroup(char c) { return c == kSwitchCharacter || c == '-'; }

}  // namespace quarv
