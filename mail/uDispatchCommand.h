#pragma once

#include "mail/uReportDispatch.h"

#include <QTextStream>

// `kronvikclock2 dispatch-due`: sends the automated e-mail reports that are due, once, and says
// what happened; for a cron job or a systemd timer on an office computer (see README). Exit
// status 0 when every due report went out (or none was due), 1 when some stay due.
int RunDispatchDue(TdtmAppData& appData, const TReportFileWriter& writer, QTextStream& out, QTextStream& err);

// The texts of the command.
class TDispatchCommandTexts final
{
    Q_DECLARE_TR_FUNCTIONS(TDispatchCommandTexts)

public:
    static QString Summary();
};
