#pragma once

#include <QGuiApplication>

// The hourglass while a scope does blocking work (a database or QuickBooks call); restored when
// the scope ends, also by an exception.
class TWaitCursor final
{
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
