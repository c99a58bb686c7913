#include "uEmailAccountTest.h"

QString TEmailAccountTest::Subject()
{
    return tr("Email Configuration Test.", "stEMAILTEST");
}

QString TEmailAccountTest::HtmlBody()
{
    return tr("<html><body><h1>Congratulations</h1><p>You have configured properly the e-mail account that will "
              "be used by the Horavant!</p></body></html>",
              "stEMAILSUCCEDED");
}

TEmailTestResult TEmailAccountTest::SendTestMessage(const TAppOptions&, const QString&)
{
    // Placeholder until the mail sender is part of the program: it reports that nothing was sent.
    return {false, tr("This build has no mail sender.", "stNOMAILSENDER")};
}
