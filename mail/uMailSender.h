#pragma once

#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

class TAppRegistry;

// One e-mail.
struct TEmailInfo {
    QString Recipients; // addresses separated by commas (semicolons and blanks work too)
    QString Reserved;   // not used by the sender
    QString Subject;
    QString Body;       // HTML
    QString Attachment; // path of a temporary file to attach; empty or missing: none. Deleted after the attempt
    QString AttachmentName; // the name the recipient sees; empty: the file's own name
};

// The company's mail account. A server written as "smtps://host" or "pop3s://host", or the ports
// 465 and 995, speak TLS from the first byte; otherwise TLS is taken up with STARTTLS/STLS
// whenever the server offers it, and required when RequireTLS is set.
struct TMailAccount {
    int PopPort = 0; // 0: 110 (995 for pop3s)
    int SMTPPort = 0; // 1-65535; anything else is refused, as the options refuse it
    QString Password;
    QString FromAddress;
    QString PopServer; // empty: no POP3 log-in before sending
    QString UserName;
    QString SMTPServer;
    QString FromName;
    bool RequireTLS = false;
    // A certificate authority of the office's own (PEM file) trusted beside the system's; taken
    // from the e-mail options (emailCaFile) by FromSettings, or else from HORAVANT_MAIL_CA_FILE.
    QString CaFile;

    // The account of the settings, with `productName` as the sender's name.
    static TMailAccount FromSettings(const TAppRegistry& settings, const QString& productName);
};

// What went wrong, in terms the caller can act on.
enum class TMailFailure {
    None,
    Unreachable,    // the server's name is unknown, or it does not answer
    LoginRefused,   // user name or password refused
    TlsUnavailable, // TLS is required and the server does not offer it
    TlsFailed,      // the TLS handshake or the server's certificate failed
    Refused,        // the SMTP server did not accept the message
    Other,
};

// A failure to reach or log in to a mail server. Message() says which server and why, in the
// user's language; Details() carries the network library's text.
class EMailError : public Exception
{
public:
    EMailError(TMailFailure failure, QString message, QString details)
        : Exception(std::move(message), std::move(details)), m_failure(failure)
    {
    }
    TMailFailure Failure() const noexcept { return m_failure; }

private:
    TMailFailure m_failure;
};

// Sends one HTML e-mail, with at most one attachment, through the account: a POP3 log-in first,
// then SMTP with LOGIN authentication. Synchronous; any thread (each sender on one thread at a
// time). Failures are written to the station's log by SendMail.
class TMailSender final
{
    Q_DECLARE_TR_FUNCTIONS(TMailSender)

public:
    static constexpr const char* MailerName = "Ostrelo Kronvik Clock Mail Sender";
    static constexpr int PopConnectTimeoutMs = 10'000;
    static constexpr int SmtpConnectTimeoutMs = 30'000;
    static constexpr int TransferTimeoutMs = 300'000;

    explicit TMailSender(TMailAccount account);

    // True when the SMTP server accepted the message. Raises EMailError when the POP3 log-in or
    // the SMTP connection or log-in fails; false (LastError()) when the server did not take the
    // message. The attachment file is deleted after every attempt, as it is a temporary file.
    bool Send(const TEmailInfo& info);

    TMailFailure LastFailure() const { return m_lastFailure; }
    const QString& LastError() const { return m_lastError; }     // for the user
    const QString& LastDetails() const { return m_lastDetails; } // the network library's text

    const TMailAccount& Account() const { return m_account; }

private:
    void PopLogin();
    // Why the server's certificate failed, naming the certificate setting the user can change.
    QString CertificateFailure(const QString& server) const;
    bool SendSmtp(const TEmailInfo& info);

    TMailAccount m_account;
    TMailFailure m_lastFailure = TMailFailure::None;
    QString m_lastError;
    QString m_lastDetails;
};

// The outcome of one send, whatever went wrong.
struct TMailOutcome {
    bool Sent = false;
    TMailFailure Failure = TMailFailure::None;
    QString Error;   // for the user; empty when sent
    QString Details; // technical
};

// Sends and catches: never raises. A failure goes to the station's log (foundation/uLog.h).
TMailOutcome SendMail(const TMailAccount& account, const TEmailInfo& info);

// The options dialog's account test: sends the test message ("Email Configuration Test.") to the
// account's own address and waits for the outcome.
TMailOutcome TestMailAccount(const TMailAccount& account);

// Sends on a background thread and forgets the outcome, but for `done` (called on that thread)
// and the log. The account and message are copied.
class TMailSenderThread final
{
public:
    using TDone = std::function<void(const TMailOutcome&)>;
    static void Start(const TMailAccount& account, const TEmailInfo& info, TDone done = {});
    // Waits for every mail still being sent (at exit, and in tests); false on time-out.
    static bool WaitForAll(int timeoutMs);
};
