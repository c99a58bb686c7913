/*
 * Reads the mail test servers' settings from environment variables and inspects what a recording
 * SMTP server saved. Configured tells a test whether the SMTP port, the POP3 port and the record
 * folder are all set. Account builds a mail account for one of four SMTP variants, and
 * UseInSettings copies that account into the program's settings. MessagesTo and WaitForMessagesTo
 * re-read the record file of JSON lines and keep the messages sent to one recipient. UniqueAddress
 * gives each test its own recipient so that earlier records never match, and DecodedPart pulls one
 * decoded MIME part out of a message's raw content.
 */
#include "tests/mail/MailTestServers.h"

#include "foundation/uAppRegistry.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace MailTestServers
{

namespace
{

int Port(const char* variable)
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so callers
    // treat any value of 0 or less as "no port".
    return qEnvironmentVariableIntValue(variable);
}

// A soft line break, which is "=" followed by CRLF or by a bare LF, is dropped. Any other "=" with
// at least two bytes after it becomes the byte those two hex digits give. For example, "caf=C3=A9"
// turns into the two bytes of "é". A "=" too near the end to have two bytes after it is dropped.
QByteArray DecodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            i += 1;
        } else if (i + 2 < text.size()) {
            out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

} // namespace

bool Configured()
{
    // Only these three settings are required. The plain, implicit-TLS and failing SMTP ports are
    // read only when Account asks for their variant, and they come out as 0 if unset.
    return Port("HORAVANT_TEST_SMTP_PORT") > 0 && Port("HORAVANT_TEST_POP3_PORT") > 0 &&
           !qEnvironmentVariableIsEmpty("HORAVANT_TEST_SMTP_RECORD_DIR");
}

TMailAccount Account(TSmtp smtp)
{
    TMailAccount account;
    const QString host = qEnvironmentVariable("HORAVANT_TEST_MAIL_HOST");
    account.PopServer = host;
    account.PopPort = Port("HORAVANT_TEST_POP3_PORT");
    account.SMTPServer = host;
    switch (smtp) {
    case TSmtp::StartTls: account.SMTPPort = Port("HORAVANT_TEST_SMTP_PORT"); break;
    case TSmtp::Plain: account.SMTPPort = Port("HORAVANT_TEST_SMTP_PLAIN_PORT"); break;
    case TSmtp::Implicit:
        account.SMTPServer = u"smtps://"_s + host;
        account.SMTPPort = Port("HORAVANT_TEST_SMTPS_PORT");
        break;
    case TSmtp::Failing: account.SMTPPort = Port("HORAVANT_TEST_SMTP_FAILING_PORT"); break;
    }
    account.UserName = qEnvironmentVariable("HORAVANT_TEST_MAIL_USER");
    account.Password = qEnvironmentVariable("HORAVANT_TEST_MAIL_PASSWORD");
    account.FromAddress = u"clock@example.com"_s;
    account.FromName = u"Horavant"_s;
    account.CaFile = qEnvironmentVariable("HORAVANT_TEST_MAIL_CA_FILE");
    return account;
}

void UseInSettings(TAppRegistry& settings, TSmtp smtp)
{
    // Goes through Account, so the settings get exactly the same host, port and scheme choice that
    // a direct account would.
    const TMailAccount account = Account(smtp);
    settings.PopServer = account.PopServer;
    settings.PopPort = account.PopPort;
    settings.SMTPServer = account.SMTPServer;
    settings.SMTPPort = account.SMTPPort;
    settings.emailUsername = account.UserName;
    settings.emailPassword = account.Password;
    settings.EmailAddress = account.FromAddress;
    settings.emailCaFile = account.CaFile;
}

QList<TReceived> MessagesTo(const QString& recipient)
{
    QList<TReceived> found;
    // A missing record file means no messages yet, not an error, so the result is empty.
    QFile file(qEnvironmentVariable("HORAVANT_TEST_SMTP_RECORD_DIR") + u"/messages.jsonl"_s);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    // A blank or malformed line parses to an empty object with no "rcpt_tos", so the recipient
    // test skips it.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        QStringList recipients;
        for (const QJsonValue& to : record.value(u"rcpt_tos"_s).toArray())
            recipients << to.toString();
        if (!recipients.contains(recipient))
            continue;
        found.append({record.value(u"server"_s).toString(), record.value(u"tls"_s).toBool(),
                      record.value(u"login"_s).toString(), record.value(u"mail_from"_s).toString(), recipients,
                      record.value(u"content"_s).toString()});
    }
    return found;
}

QList<TReceived> WaitForMessagesTo(const QString& recipient, int count, int timeoutMs)
{
    // The whole file is re-read every 50 ms until at least count messages match or the deadline
    // passes. On timeout the caller gets whatever matched, which may be fewer than count.
    const QDeadlineTimer deadline(timeoutMs);
    QList<TReceived> found = MessagesTo(recipient);
    while (found.size() < count && !deadline.hasExpired()) {
        QThread::msleep(50);
        found = MessagesTo(recipient);
    }
    return found;
}

QString UniqueAddress(const QString& tag)
{
    // The UUID's 32 hex digits are cut to their first 12. For example, the tag "report" gives
    // "report-" followed by those 12 digits and the domain.
    return tag + u'-' + QUuid::createUuid().toString(QUuid::Id128).left(12) + u"@example.com"_s;
}

QString DecodedPart(const QString& content, const QString& headerMarker)
{
    const QByteArray text = content.toUtf8();
    // The first "boundary=" anywhere in the content is used, and its value runs up to the end of
    // that line. The offset 9 is the length of "boundary=".
    const qsizetype boundaryAt = text.indexOf("boundary=");
    if (boundaryAt < 0)
        return {};
    QByteArray boundary = text.mid(boundaryAt + 9, text.indexOf("\r\n", boundaryAt) - boundaryAt - 9).trimmed();
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "\r\n--" + boundary;
    // The marker is searched only after the first delimiter, so a match inside the top-level
    // headers is ignored. The part's headers then start at the last delimiter before the marker.
    const qsizetype marker = text.indexOf(headerMarker.toUtf8(), text.indexOf(delimiter));
    if (marker < 0)
        return {};
    const qsizetype headersStart = text.lastIndexOf(delimiter, marker);
    const qsizetype bodyStart = text.indexOf("\r\n\r\n", marker);
    if (headersStart < 0 || bodyStart < 0)
        return {};
    // The last part may end without a closing delimiter, so its body then runs to the end of the
    // content.
    qsizetype bodyEnd = text.indexOf(delimiter, bodyStart);
    if (bodyEnd < 0)
        bodyEnd = text.size();
    // Lower-casing the headers makes the encoding match ignore case. It still needs exactly one
    // space after the colon. A part with neither encoding is returned as raw UTF-8.
    const QByteArray headers = text.mid(headersStart, bodyStart - headersStart).toLower();
    const QByteArray body = text.mid(bodyStart + 4, bodyEnd - bodyStart - 4);
    if (headers.contains("content-transfer-encoding: base64"))
        return QString::fromUtf8(QByteArray::fromBase64(body));
    if (headers.contains("content-transfer-encoding: quoted-printable"))
        return QString::fromUtf8(DecodeQuotedPrintable(body));
    return QString::fromUtf8(body);
}

} // namespace MailTestServers
