/*
 * Runs one pass over the due automated reports, prints its three counters to out, then writes each
 * failure on its own line to err.
 */
#include "mail/uDispatchCommand.h"

QString TDispatchCommandTexts::Summary()
{
    return tr("send the automated e-mail reports that are due", "stCLIDISPATCHSUMMARY");
}

int RunDispatchDue(TdtmAppData& appData, const TReportFileWriter& writer, QTextStream& out, QTextStream& err)
{
    const TDispatchResult result = TReportDispatch(appData, writer).DispatchDue();
    out << TDispatchCommandTexts::tr("Due automated reports: %1; sent and moved to their next date: %2; e-mails sent: %3.",
                                     "stCLIDISPATCHDONE")
               .arg(result.dueSchedules)
               .arg(result.advancedSchedules)
               .arg(result.mailsSent)
        << Qt::endl;
    for (const QString& failure : result.failures)
        err << TDispatchCommandTexts::tr("Not sent, tried again at the next run: %1", "stCLIDISPATCHFAILED").arg(failure)
            << Qt::endl;
    // A single failure is enough to make the status 1.
    return result.failures.isEmpty() ? 0 : 1;
}
