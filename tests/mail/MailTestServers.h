#pragma once

// The SMTP and POP3 servers of scripts/test-servers, read from the HORAVANT_TEST_* variables, and
// what the SMTP servers recorded: every message they accepted, with the login that authenticated.

#include "mail/uMailSender.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace MailTestServers
{

// The SMTP servers: offers STARTTLS (AUTH only after it), no TLS at all, TLS from the first byte,
// and one that refuses every message.
enum class TSmtp { StartTls, Plain, Implicit, Failing };

bool Configured();
// The test account on `smtp`, POP3 with STLS, the test certificate trusted.
TMailAccount Account(TSmtp smtp);
// The same account in the program's settings, its certificate file among them.
void UseInSettings(TAppRegistry& settings, TSmtp smtp);

// One accepted message.
struct TReceived {
    QString server;   // "starttls", "plain", "smtps", "failing"
    bool tls = false;
    QString login;    // empty when nobody authenticated
    QString mailFrom;
    QStringList recipients;
    QString content;  // the message as sent (headers and MIME parts)
};

// Every message whose envelope names `recipient`, in the order received.
QList<TReceived> MessagesTo(const QString& recipient);
// Waits up to `timeoutMs` until `count` messages to `recipient` have arrived.
QList<TReceived> WaitForMessagesTo(const QString& recipient, int count, int timeoutMs = 15000);
// A fresh address no other test uses ("<tag>-<uuid>@example.com").
QString UniqueAddress(const QString& tag);
// The decoded text of a MIME part whose headers contain `headerMarker`, or the decoded body.
QString DecodedPart(const QString& content, const QString& headerMarker);

} // namespace MailTestServers

// Skips (or fails, when scripts/test promised the servers) the test function without mail servers.
#define REQUIRE_MAIL_SERVERS()                                                                               \
    do {                                                                                                     \
        if (!MailTestServers::Configured()) {                                                                \
            if (TestSupport::ServersRequired())                                                              \
                QFAIL("the mail test servers are not configured (scripts/test-servers start)");             \
            QSKIP("the mail test servers are not configured (scripts/test-servers start)");                  \
        }                                                                                                    \
    } while (false)
