/*
 * Sends e-mail through libcurl: an optional POP3 login first, then one SMTP transfer of an HTML
 * body with an optional file attachment. TMailSender::Send records a failure kind, a message for
 * the user and technical details in its last-failure fields. It throws EMailError for setup,
 * connection, login and TLS failures, and returns false for a missing recipient or a refused
 * message. SendMail wraps both paths into a TMailOutcome and logs unsent mail; TestMailAccount
 * sends to the account's own address; and TMailSenderThread runs SendMail on a shared thread pool.
 */
#include "mail/uMailSender.h"

#include "foundation/uAppRegistry.h"
#include "foundation/uLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRunnable>
#include <QScopeGuard>
#include <QThreadPool>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace
{

void InitCurlOnce()
{
    // call_once runs the global initialisation a single time, even when senders on several pool
    // threads start together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter is overloaded for the three libcurl handle types, so each unique_ptr frees its
// handle with the matching libcurl call.
struct TCurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using TCurl = std::unique_ptr<CURL, TCurlDeleter>;
using TCurlList = std::unique_ptr<curl_slist, TCurlDeleter>;
using TCurlMime = std::unique_ptr<curl_mime, TCurlDeleter>;

void Append(TCurlList& list, const QByteArray& text)
{
    // After the first append, curl_slist_append returns the same head pointer. The old pointer is
    // therefore released before reset, because reset with the same pointer would free the list. On
    // a null return the list is left as it was and the line is dropped.
    curl_slist* grown = curl_slist_append(list.get(), text.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

size_t DiscardOutput(char*, size_t size, size_t count, void*)
{
    // Claims every byte so the transfer does not abort; the POP3 output itself is not needed.
    return size * count;
}

// Keeps the server's last reply line, which says why it refused.
int KeepServerReply(CURL*, curl_infotype type, char* data, size_t size, void* lastReply)
{
    // Only incoming header lines, which carry the server's protocol replies, are kept, each one
    // overwriting the last. The callback only runs because SetCommonOptions turns verbose mode on.
    if (type == CURLINFO_HEADER_IN)
        *static_cast<QByteArray*>(lastReply) = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
    return 0;
}

// A server named "smtps://host" (or "pop3s://host") speaks TLS at once; a bare name gets the
// scheme of its port.
struct TEndpoint {
    QString host;
    int port;
    bool implicitTls;

    QByteArray Url(const char* plainScheme, const char* tlsScheme) const
    {
        return (QLatin1StringView(implicitTls ? tlsScheme : plainScheme) + u"://"_s + host + u':' +
                QString::number(port) + u'/')
            .toUtf8();
    }
    QString Label() const { return host + u':' + QString::number(port); }
};

TEndpoint Endpoint(const QString& server, int port, const QString& tlsScheme, int tlsPort, int defaultPort)
{
    QString host = server.trimmed();
    bool implicitTls = false;
    const qsizetype schemeEnd = host.indexOf(u"://"_s);
    if (schemeEnd >= 0) {
        // Any scheme other than the TLS one is stripped and treated as plain.
        implicitTls = host.left(schemeEnd).compare(tlsScheme, Qt::CaseInsensitive) == 0;
        host = host.mid(schemeEnd + 3);
    }
    while (host.endsWith(u'/'))
        host.chop(1);
    if (port <= 0)
        port = implicitTls ? tlsPort : defaultPort;
    return {host, port, implicitTls || port == tlsPort};
}

void SetCommonOptions(CURL* curl, const TMailAccount& account, char* errorBuffer, QByteArray* lastReply)
{
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, KeepServerReply);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, lastReply);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // With TLS required, the transfer fails when the connection cannot be upgraded. Otherwise TLS
    // is attempted and a plain connection is accepted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(account.RequireTLS ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!account.CaFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(account.CaFile).constData());
    // libcurl copies string options, so the temporary byte arrays may end after each call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, account.UserName.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account.Password.toUtf8().constData());
}

QString CurlText(CURLcode code, const char* errorBuffer, const QByteArray& lastReply)
{
    // The result is libcurl's text for the code, then ": " and the error buffer when that buffer
    // is not empty, then the server's last reply in parentheses.
    const QString text = QString::fromUtf8(errorBuffer).trimmed();
    QString result = QString::fromUtf8(curl_easy_strerror(code));
    if (!text.isEmpty())
        result += u": "_s + text;
    if (!lastReply.isEmpty())
        result += u" (server: "_s + QString::fromUtf8(lastReply) + u')';
    return result;
}

// Maps libcurl codes to the categories that select the user's message. Codes not listed become
// Other, which SendSmtp reports as Refused and PopLogin as LoginRefused.
TMailFailure Classify(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_URL_MALFORMAT:
        return TMailFailure::Unreachable;
    case CURLE_LOGIN_DENIED:
        return TMailFailure::LoginRefused;
    case CURLE_USE_SSL_FAILED:
        return TMailFailure::TlsUnavailable;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return TMailFailure::TlsFailed;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
        return TMailFailure::Refused;
    default:
        return TMailFailure::Other;
    }
}

QStringList SplitAddresses(const QString& text)
{
    // Commas, semicolons and whitespace all act as separators, and empty pieces are skipped, so
    // "a@x; b@y," gives two addresses.
    static const QRegularExpression separators(u"[,;\\s]+"_s);
    return text.split(separators, Qt::SkipEmptyParts);
}

// RFC 2047 for header texts that are not plain ASCII.
QByteArray HeaderText(const QString& text)
{
    bool ascii = true;
    // Control characters count as non-ASCII here, so they are encoded as well.
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray Mailbox(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return '<' + address.toUtf8() + '>';
    QString quoted = name;
    // Backslashes are escaped before quotes, so the backslash added for each quote is not doubled.
    quoted.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
    const QByteArray display = HeaderText(quoted);
    // An encoded word is not wrapped in quotes; only plain ASCII names are quoted.
    return (display.startsWith("=?") ? display : '"' + display + '"') + " <" + address.toUtf8() + '>';
}

void LogFailure(const TMailOutcome& outcome, const TEmailInfo& info)
{
    Log::Warning(u"E-mail \""_s + info.Subject + u"\" to "_s + info.Recipients + u" not sent: "_s + outcome.Error,
                 outcome.Details);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TMailAccount TMailAccount::FromSettings(const TAppRegistry& settings, const QString& productName)
{
    TMailAccount account;
    account.PopPort = settings.PopPort;
    account.SMTPPort = settings.SMTPPort;
    account.Password = settings.emailPassword;
    account.FromAddress = settings.EmailAddress;
    account.PopServer = settings.PopServer;
    account.UserName = settings.emailUsername;
    account.SMTPServer = settings.SMTPServer;
    account.FromName = productName;
    account.RequireTLS = settings.emailRequireTLS;
    account.CaFile = settings.emailCaFile.trimmed();
    // An empty setting falls back to the environment variable.
    if (account.CaFile.isEmpty())
        account.CaFile = qEnvironmentVariable("HORAVANT_MAIL_CA_FILE");
    return account;
}

TMailSender::TMailSender(TMailAccount account) : m_account(std::move(account))
{
    InitCurlOnce();
}

bool TMailSender::Send(const TEmailInfo& info)
{
    m_lastFailure = TMailFailure::None;
    m_lastError.clear();
    m_lastDetails.clear();
    // The attachment is a temporary file: it goes after every attempt, sent or not.
    const auto removeAttachment = qScopeGuard([&] {
        if (!info.Attachment.isEmpty() && QFileInfo(info.Attachment).isFile())
            QFile::remove(info.Attachment);
    });
    const bool badPort = m_account.SMTPPort < 1 || m_account.SMTPPort > 65535;
    // A bad port with no SMTP server set is not reported here; SendSmtp then stops on the missing
    // server.
    if (badPort && !m_account.SMTPServer.trimmed().isEmpty()) {
        // Never guess a port: the message would name one the user did not set.
        m_lastFailure = TMailFailure::Unreachable;
        m_lastError = tr("The SMTP port must be a number from 1 to 65535; the options hold %1. Please correct it on "
                         "the E-mail page of the options.", "stMAILBADSMTPPORT")
                          .arg(m_account.SMTPPort);
        m_lastDetails = u"SMTPPort is "_s + QString::number(m_account.SMTPPort);
        throw EMailError(m_lastFailure, m_lastError, m_lastDetails);
    }
    // A POP3 failure throws, so SMTP is not attempted after it.
    if (!m_account.PopServer.trimmed().isEmpty())
        PopLogin();
    return SendSmtp(info);
}

QString TMailSender::CertificateFailure(const QString& server) const
{
    const QString failed = tr("The encrypted connection to the mail server %1 failed: its certificate could not be verified.",
                              "stMAILTLSFAILED").arg(server);
    // The hint depends on the CA file: none set, set but unreadable, or readable but not matching
    // the server.
    if (m_account.CaFile.isEmpty())
        return failed + u' ' +
               tr("A server with a certificate of the office's own is trusted once its certificate file is chosen "
                  "under \"Server certificate\" on the E-mail page of the options.", "stMAILCAHINT");
    const QString file = QDir::toNativeSeparators(m_account.CaFile);
    if (!QFileInfo(m_account.CaFile).isReadable())
        return failed + u' ' +
               tr("The server certificate file %1 (E-mail page of the options) cannot be read.", "stMAILCAFILEMISSING")
                   .arg(file);
    return failed + u' ' +
           tr("The server certificate file %1 (E-mail page of the options) does not vouch for it.", "stMAILCAFILEHINT")
               .arg(file);
}

void TMailSender::PopLogin()
{
    // POP3 uses port 995 with TLS and 110 without when the port setting is 0 or below.
    const TEndpoint pop = Endpoint(m_account.PopServer, m_account.PopPort, u"pop3s"_s, 995, 110);
    TCurl curl(curl_easy_init());
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray lastReply;
    SetCommonOptions(curl.get(), m_account, errorBuffer, &lastReply);
    curl_easy_setopt(curl.get(), CURLOPT_URL, pop.Url("pop3", "pop3s").constData());
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(PopConnectTimeoutMs));
    // The whole POP3 exchange is limited by the SMTP connect timeout.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(SmtpConnectTimeoutMs));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, DiscardOutput);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_OK)
        return;
    TMailFailure failure = Classify(code);
    if (failure == TMailFailure::Refused || failure == TMailFailure::Other)
        failure = TMailFailure::LoginRefused; // a POP3 server that answers but lets nobody in
    m_lastFailure = failure;
    m_lastDetails = u"POP3 "_s + pop.Label() + u": "_s + CurlText(code, errorBuffer, lastReply);
    switch (failure) {
    case TMailFailure::Unreachable:
        m_lastError = tr("The mail server %1 could not be reached or did not answer.", "stMAILUNREACHABLE").arg(pop.Label());
        break;
    case TMailFailure::TlsUnavailable:
        m_lastError = tr("The mail server %1 offers no encrypted connection, and the e-mail settings require one.", "stMAILNOTLS").arg(pop.Label());
        break;
    case TMailFailure::TlsFailed:
        m_lastError = CertificateFailure(pop.Label());
        break;
    default:
        m_lastError = tr("The mail server %1 refused the user name or the password.", "stMAILLOGINREFUSED").arg(pop.Label());
        break;
    }
    // Every POP3 failure throws; none is reported through a false return.
    throw EMailError(m_lastFailure, m_lastError, m_lastDetails);
}

bool TMailSender::SendSmtp(const TEmailInfo& info)
{
    // SMTP defaults to port 465 with implicit TLS, or 25 without, when the port setting is 0 or
    // below.
    const TEndpoint smtp = Endpoint(m_account.SMTPServer, m_account.SMTPPort, u"smtps"_s, 465, 25);
    // An empty server throws as a setup error, unlike a missing recipient below, which returns
    // false.
    if (smtp.host.isEmpty()) {
        m_lastFailure = TMailFailure::Unreachable;
        m_lastError = tr("No outgoing mail server (SMTP) is set in the options.", "stMAILNOSERVER");
        m_lastDetails = u"SMTPServer is empty"_s;
        throw EMailError(m_lastFailure, m_lastError, m_lastDetails);
    }
    const QStringList recipients = SplitAddresses(info.Recipients);
    if (recipients.isEmpty()) {
        m_lastFailure = TMailFailure::Refused;
        m_lastError = tr("The e-mail has no recipient.", "stMAILNORECIPIENT");
        m_lastDetails = u"recipients: \""_s + info.Recipients + u'"';
        // No exception is raised here: a message without recipients is reported through the
        // last-failure fields and the false result.
        return false;
    }

    TCurl curl(curl_easy_init());
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray lastReply;
    SetCommonOptions(curl.get(), m_account, errorBuffer, &lastReply);
    curl_easy_setopt(curl.get(), CURLOPT_URL, smtp.Url("smtp", "smtps").constData());
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(SmtpConnectTimeoutMs));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(TransferTimeoutMs));
    curl_easy_setopt(curl.get(), CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    const QByteArray from = '<' + m_account.FromAddress.toUtf8() + '>';
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.constData());
    TCurlList rcpt;
    // Each recipient gets its own RCPT entry. An entry that Append cannot add is dropped without
    // an error.
    for (const QString& address : recipients)
        Append(rcpt, '<' + address.toUtf8() + '>');
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());

    TCurlList headers;
    // The local time in RFC 2822 form.
    Append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    Append(headers, "From: " + Mailbox(m_account.FromName, m_account.FromAddress));
    Append(headers, "To: " + recipients.join(u", "_s).toUtf8());
    Append(headers, "Reply-To: " + Mailbox({}, m_account.FromAddress));
    Append(headers, "Subject: " + HeaderText(info.Subject));
    // A fresh UUID gives each message a distinct id.
    Append(headers, "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@horavant>");
    Append(headers, QByteArray("X-Mailer: ") + MailerName);
    // For SMTP, libcurl sends this list as the message's header lines.
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    TCurlMime mime(curl_mime_init(curl.get()));
    // The trailing CRLF ends the body's last line, and quoted-printable keeps non-ASCII bytes in
    // 7-bit form.
    const QByteArray body = (info.Body + u"\r\n"_s).toUtf8();
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/html; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    const QFileInfo attachment(info.Attachment);
    // An attachment path that is not an existing file is left out without an error, and the mail
    // is sent with the body alone.
    if (!info.Attachment.isEmpty() && attachment.isFile()) {
        const QString shownName = info.AttachmentName.isEmpty() ? attachment.fileName() : info.AttachmentName;
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // The file is read during curl_easy_perform, so it must still exist then. The scope guard
        // in Send removes it only afterwards.
        curl_mime_filedata(file, QFile::encodeName(attachment.absoluteFilePath()).constData());
        curl_mime_filename(file, shownName.toUtf8().constData());
        // The content type is chosen from the shown name, not from the file on disk.
        curl_mime_type(file, shownName.endsWith(u".pdf"_s, Qt::CaseInsensitive) ? "application/pdf"
                                                                                 : "application/octet-stream");
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_OK)
        return true;

    m_lastFailure = Classify(code);
    m_lastDetails = u"SMTP "_s + smtp.Label() + u": "_s + CurlText(code, errorBuffer, lastReply);
    switch (m_lastFailure) {
    case TMailFailure::Unreachable:
        m_lastError = tr("The mail server %1 could not be reached or did not answer.", "stMAILUNREACHABLE").arg(smtp.Label());
        break;
    case TMailFailure::LoginRefused:
        m_lastError = tr("The mail server %1 refused the user name or the password.", "stMAILLOGINREFUSED").arg(smtp.Label());
        break;
    case TMailFailure::TlsUnavailable:
        m_lastError = tr("The mail server %1 offers no encrypted connection, and the e-mail settings require one.", "stMAILNOTLS").arg(smtp.Label());
        break;
    case TMailFailure::TlsFailed:
        m_lastError = CertificateFailure(smtp.Label());
        break;
    default:
        // Any category not handled above is reported as Refused, which leads to a false return
        // instead of a throw.
        m_lastFailure = TMailFailure::Refused;
        m_lastError = tr("The mail server %1 did not accept the message.", "stMAILREFUSED").arg(smtp.Label());
        break;
    }
    // Refused is the only SMTP failure that is returned; all others throw.
    if (m_lastFailure == TMailFailure::Refused)
        return false;
    throw EMailError(m_lastFailure, m_lastError, m_lastDetails);
}

// ---------------------------------------------------------------------------------------------

TMailOutcome SendMail(const TMailAccount& account, const TEmailInfo& info)
{
    TMailOutcome outcome;
    TMailSender sender(account);
    try {
        // Send can return false without throwing, so the last-failure fields are copied in every
        // case. After a success they hold the cleared values.
        outcome.Sent = sender.Send(info);
        outcome.Failure = sender.LastFailure();
        outcome.Error = sender.LastError();
        outcome.Details = sender.LastDetails();
    } catch (const EMailError& e) {
        outcome.Failure = e.Failure();
        outcome.Error = e.Message();
        outcome.Details = e.Details();
    } catch (const std::exception& e) {
        outcome.Failure = TMailFailure::Other;
        outcome.Error = TMailSender::tr("The e-mail could not be sent.", "stMAILNOTSENT");
        outcome.Details = QString::fromUtf8(e.what());
    }
    // Unsent mail is logged whatever the reason, whether it came from a false return or an
    // exception.
    if (!outcome.Sent)
        LogFailure(outcome, info);
    return outcome;
}

TMailOutcome TestMailAccount(const TMailAccount& account)
{
    TEmailInfo info;
    // The test goes to the sending address itself, so a working account receives its own message.
    info.Recipients = account.FromAddress;
    info.Subject = TMailSender::tr("Email Configuration Test.", "stEMAILTEST");
    info.Body = TMailSender::tr("<html><body><h1>Congratulations</h1><p>You have configured properly the e-mail "
                                "account that will be used by the Horavant!</p></body></html>",
                                "stEMAILSUCCEDED");
    return SendMail(account, info);
}

// ---------------------------------------------------------------------------------------------

namespace
{

QThreadPool& MailThreads()
{
    // A single function-local pool is shared by all background sends and is created on first use.
    static QThreadPool pool;
    return pool;
}

} // namespace

void TMailSenderThread::Start(const TMailAccount& account, const TEmailInfo& info, TDone done)
{
    // account and info are captured by copy, so the caller's objects may end before the task runs.
    // done is called on the pool thread, not on the caller's thread.
    MailThreads().start([account, info, done = std::move(done)] {
        const TMailOutcome outcome = SendMail(account, info);
        if (done)
            done(outcome);
    });
}

bool TMailSenderThread::WaitForAll(int timeoutMs)
{
    // Returns true when every queued send finished within timeoutMs; -1 waits with no limit.
    return MailThreads().waitForDone(timeoutMs);
}
