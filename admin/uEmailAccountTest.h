#pragma once

#include "uAppOptions.h"

#include <QCoreApplication>
#include <QString>

// What sending the account's test message gave.
struct TEmailTestResult {
    bool Sent = false;
    QString Details; // the mail servers' or the connection's technical text when it failed
};

// The e-mail account test of the options: a message to the account's own address, sent at once
// with the entered settings (sender name `productName`).
class TEmailAccountTest final
{
    Q_DECLARE_TR_FUNCTIONS(TEmailAccountTest)

public:
    static QString Subject();
    static QString HtmlBody();
    // Blocks until the servers answered or timed out.
    static TEmailTestResult SendTestMessage(const TAppOptions& options, const QString& productName);
};
