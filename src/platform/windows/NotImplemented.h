#pragma once
// The code of a call that this Windows build does not implement yet; tests that need such a
// call are listed per test folder (quarv_discover_tests' WINDOWS_LATER).
namespace quarv {

constexpr int kNotImplementedYet = 120;  // ERROR_CALL_NOT_IMPLEMENTED

}  // namespace quarv
