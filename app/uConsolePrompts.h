#pragma once

#include "foundation/dmAppData.h"

#include <QTextStream>

// Start-up questions for a program run from a terminal: notices go to the error output and every
// question is declined (a fresh local database needs no answer).
class TConsolePrompts final : public TStartupPrompts
{
public:
    bool AskYesNo(TKind, const QString& text) override
    {
        QTextStream(stderr) << text << Qt::endl;
        return false;
    }
    void Show(TKind, const QString& text) override { QTextStream(stderr) << text << Qt::endl; }
    bool EditDatabaseSettings(TAppRegistry&) override { return false; }
};
