#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one guard at a window's edge. A failure is shown in the error box (on the main thread;
// elsewhere it goes to the log), after which the program carries on. With an `outcome`
// (TFailureText::PunchNotRecorded(), ChangesNotSaved(), ...) the user learns that first, then the
// cause in plain words, the technical text behind "Details" (TFailureText::Of); without one, the
// failure's own message. Anything not ours reads as an unexpected error.
void ShowUnhandledException(const std::exception_ptr& failure, const QString& outcome = {});

// Runs `work`, showing any exception it raises as above; false when it raised. Event handlers,
// commands and punches use it so that a failure never unwinds through the toolkit's own frames.
bool RunGuarded(const std::function<void()>& work, const QString& outcome = {});
