// The one exception type of the setup: a platform or program error carrying the exact
// message text that the application's standard error box shows. Where the platform's
// own routines have a fixed text, the routines standing for them raise it; any other
// failed call raises through RaiseLastError, so that its message names the call and
// carries the error code.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace Base {

class PlatformError : public std::exception {
public:
    explicit PlatformError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// The text of a failed range check (a 16-bit count or length overflowing).
inline constexpr const char* kRangeError = "Range check error";

// The system's text for an error code (a Win32 error or an HRESULT) without its line
// break; empty when the system has none.
std::string SystemErrorText(DWORD code);

// The system's text for a Win32 error code, or "error <code>" when it has none.
std::string Win32ErrorText(DWORD code);

// Raises PlatformError for the failed call `api` with the thread's last error:
// "<api> failed: <system text> (error <code>)". Only right after a call that sets it.
[[noreturn]] void RaiseLastError(const char* api);

// Raises PlatformError for a GDI call that made no object: GDI sets no last error, so the
// text says only that: "<api> failed: no GDI object could be made".
[[noreturn]] void RaiseGdiFailure(const char* api);

}  // namespace Base
