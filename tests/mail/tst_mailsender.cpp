// The mail sender against real SMTP and POP3 servers: what arrives, that the login really
// happened, and the failures a user meets.

#include "tests/mail/MailTestServers.h"
#include "tests/support/TestSupport.h"
#include "mail/uMailSender.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

using namespace Qt::StringLiterals;
using MailTestServers::TSmtp;

// Registers both types so QFETCH can read them from the data rows.
Q_DECLARE_METATYPE(TSmtp)
Q_DECLARE_METATYPE(TMailFailure)

class tst_MailSender : public QObject
{
    Q_OBJECT

private:
    // Holds the attachments and the user directories of the run; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;

    // Writes bytes under the temporary directory and ends the run with qFatal if the file cannot
    // be opened or is written short, so later checks never see a partial attachment.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Runs once before any test, with a path inside the temporary directory.
        TestSupport::UseUserDirectoriesIn(m_dir.filePath(u"home"_s));
    }

    // Three servers, each paired with a POP3 connection; only the server without TLS should record
    // the message as received without TLS.
    void delivers_with_login_and_attachment_data()
    {
        QTest::addColumn<TSmtp>("smtp");
        QTest::addColumn<bool>("popOverTls");
        QTest::addColumn<bool>("expectTls");
        QTest::newRow("STARTTLS, POP3 with STLS") << TSmtp::StartTls << false << true;
        QTest::newRow("implicit TLS, POP3S") << TSmtp::Implicit << true << true;
        QTest::newRow("server without TLS") << TSmtp::Plain << false << false;
    }
    void delivers_with_login_and_attachment()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(TSmtp, smtp);
        QFETCH(bool, popOverTls);
        QFETCH(bool, expectTls);
        TMailAccount account = MailTestServers::Account(smtp);
        if (popOverTls) {
            account.PopServer = u"pop3s://"_s + account.PopServer;
            account.PopPort = qEnvironmentVariableIntValue("HORAVANT_TEST_POP3S_PORT");
        }
        // A unique address keeps messages from other tests or earlier runs out of the count.
        const QString to = MailTestServers::UniqueAddress(u"delivery"_s);
        // Ends with control and high bytes, so the attachment has to be sent as binary.
        const QByteArray pdf = "%PDF-1.4 report bytes\n\x01\x02\xff";
        TEmailInfo info;
        info.Recipients = to;
        // The en dash and ñ force the subject into an encoded word, which is checked below as
        // "=?UTF-8?B?".
        info.Subject = u"Automatic Report by Horavant – año"_s;
        info.Body = u"<html><body><h1>Automatic Report</h1><p>Niño</p></body></html>"_s;
        // The file is written under a temporary-looking name, while AttachmentName is what the
        // recipient sees; the sender has to remove the file once it has sent.
        info.Attachment = WriteFile(u"horavant-tmp-1234.pdf"_s, pdf);
        info.AttachmentName = u"Punctuality Report.pdf"_s;

        TMailSender sender(account);
        // On failure the message shows both the user's error text and the details.
        QVERIFY2(sender.Send(info), qPrintable(sender.LastError() + u" | "_s + sender.LastDetails()));
        QVERIFY2(!QFile::exists(info.Attachment), "the temporary attachment is removed after sending");

        const auto received = MailTestServers::WaitForMessagesTo(to, 1);
        QCOMPARE(received.size(), 1);
        const auto& message = received.first();
        // The server records a login only when AUTH succeeded, so matching the test user shows the
        // login took place.
        QCOMPARE(message.login, qEnvironmentVariable("HORAVANT_TEST_MAIL_USER")); // AUTH really happened
        QCOMPARE(message.tls, expectTls);
        QCOMPARE(message.mailFrom, u"clock@example.com"_s);
        QVERIFY(message.content.contains(u"X-Mailer: Ostrelo Kronvik Clock Mail Sender"_s));
        QVERIFY(message.content.contains(u"From: \"Horavant\" <clock@example.com>"_s));
        QVERIFY(message.content.contains(u"Reply-To: <clock@example.com>"_s));
        QVERIFY(message.content.contains(u"Subject: =?UTF-8?B?"_s));
        QVERIFY(message.content.contains(u"text/html"_s));
        // DecodedPart undoes the transfer encoding, so the HTML is compared as text.
        QVERIFY(MailTestServers::DecodedPart(message.content, u"text/html"_s).contains(info.Body));
        QVERIFY(message.content.contains(u"filename=\"Punctuality Report.pdf\""_s));
        // toLatin1 maps each decoded character back to one byte, for comparison with the original
        // bytes.
        QCOMPARE(MailTestServers::DecodedPart(message.content, u"filename="_s).toLatin1().left(20), pdf.left(20));
    }

    void every_listed_recipient_gets_one_message()
    {
        REQUIRE_MAIL_SERVERS();
        const QString first = MailTestServers::UniqueAddress(u"first"_s);
        const QString second = MailTestServers::UniqueAddress(u"second"_s);
        const QString third = MailTestServers::UniqueAddress(u"third"_s);
        TEmailInfo info;
        // Commas and "; " both separate addresses, and the trailing comma must not add an empty
        // recipient.
        info.Recipients = first + u","_s + second + u"; "_s + third + u","_s; // trailing comma
        info.Subject = u"Email Tracking - Horavant"_s;
        info.Body = u"<p>x</p>"_s;
        TMailSender sender(MailTestServers::Account(TSmtp::StartTls));
        QVERIFY2(sender.Send(info), qPrintable(sender.LastDetails()));
        const auto received = MailTestServers::WaitForMessagesTo(first, 1);
        QCOMPARE(received.size(), 1);
        // One message reaches the server with all three addresses in its envelope, in the order
        // listed.
        QCOMPARE(received.first().recipients, (QStringList{first, second, third}));
    }

    void missing_attachment_sends_without_one()
    {
        REQUIRE_MAIL_SERVERS();
        const QString to = MailTestServers::UniqueAddress(u"noattachment"_s);
        // The neighbouring file must survive: a missing attachment must not lead to other files in
        // the directory being removed.
        const QString neighbour = WriteFile(u"neighbour.pdf"_s, "keep me");
        TEmailInfo info;
        info.Recipients = to;
        info.Subject = u"no attachment"_s;
        info.Body = u"<p>body</p>"_s;
        info.Attachment = m_dir.filePath(u"does-not-exist.pdf"_s);
        TMailSender sender(MailTestServers::Account(TSmtp::StartTls));
        QVERIFY2(sender.Send(info), qPrintable(sender.LastDetails()));
        const auto received = MailTestServers::WaitForMessagesTo(to, 1);
        QCOMPARE(received.size(), 1);
        // The send succeeds without any attachment part.
        QVERIFY(!received.first().content.contains(u"filename="_s));
        QVERIFY(QFile::exists(neighbour));
    }

    void refused_message_returns_false_and_removes_the_attachment()
    {
        REQUIRE_MAIL_SERVERS();
        TEmailInfo info;
        info.Recipients = MailTestServers::UniqueAddress(u"refused"_s);
        info.Subject = u"refused"_s;
        info.Body = u"<p>body</p>"_s;
        info.Attachment = WriteFile(u"refused.pdf"_s, "%PDF");
        // The failing server refuses every message.
        TMailSender sender(MailTestServers::Account(TSmtp::Failing));
        QVERIFY(!sender.Send(info));
        QCOMPARE(sender.LastFailure(), TMailFailure::Refused);
        QVERIFY(sender.LastError().contains(u"did not accept"_s));
        // The details carry the server's 554 reply, and the attachment is removed even though the
        // send failed.
        QVERIFY(sender.LastDetails().contains(u"554"_s));
        QVERIFY(!QFile::exists(info.Attachment));
    }

    // The account test gives the user a message that says what is wrong with which server.
    void account_test_explains_failures_data()
    {
        // Each row names one change to a working account, the failure kind expected and a piece of
        // the text the user sees.
        QTest::addColumn<QString>("change");
        QTest::addColumn<TMailFailure>("failure");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("wrong password") << u"password"_s << TMailFailure::LoginRefused << u"refused the user name or the password"_s;
        QTest::newRow("POP3 port 0 is 110, where nobody listens") << u"pop port 0"_s << TMailFailure::Unreachable << u"127.0.0.1:110 could not be reached"_s;
        QTest::newRow("no SMTP server set") << u"no smtp"_s << TMailFailure::Unreachable << u"No outgoing mail server"_s;
        QTest::newRow("unreachable SMTP server") << u"smtp closed port"_s << TMailFailure::Unreachable << u"could not be reached"_s;
        QTest::newRow("TLS required, server has none") << u"require tls on plain"_s << TMailFailure::TlsUnavailable << u"offers no encrypted connection"_s;
        QTest::newRow("SMTP port 0 is not guessed") << u"smtp port 0"_s << TMailFailure::Unreachable << u"The SMTP port must be a number from 1 to 65535; the options hold 0."_s;
        QTest::newRow("negative SMTP port") << u"smtp port -25"_s << TMailFailure::Unreachable << u"the options hold -25"_s;
        QTest::newRow("certificate not trusted names the setting") << u"untrusted"_s << TMailFailure::TlsFailed << u"certificate could not be verified. A server with a certificate of the office's own is trusted once its certificate file is chosen under \"Server certificate\" on the E-mail page"_s;
        QTest::newRow("certificate file missing") << u"missing ca file"_s << TMailFailure::TlsFailed << u"certificate file /nonexistent/office-ca.pem (E-mail page of the options) cannot be read"_s;
        QTest::newRow("message refused") << u"failing"_s << TMailFailure::Refused << u"did not accept the message"_s;
    }
    void account_test_explains_failures()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(QString, change);
        QFETCH(TMailFailure, failure);
        QFETCH(QString, messagePart);
        TMailAccount account = MailTestServers::Account(TSmtp::StartTls);
        // Each change breaks one thing. The closed-port case uses the Plain account with no POP
        // server and SMTP port 1; the "smtp port" rows take the number from the third word of the
        // change, so "smtp port -25" gives -25.
        if (change == u"password")
            account.Password += u"-wrong"_s;
        else if (change == u"pop port 0")
            account.PopPort = 0;
        else if (change == u"smtp closed port")
            account = [&] { auto a = MailTestServers::Account(TSmtp::Plain); a.PopServer.clear(); a.SMTPPort = 1; return a; }();
        else if (change == u"no smtp")
            account.SMTPServer.clear();
        else if (change == u"require tls on plain") {
            account = MailTestServers::Account(TSmtp::Plain);
            // The Plain server offers no TLS, so requiring it has to fail instead of sending in
            // clear.
            account.RequireTLS = true;
        } else if (change == u"untrusted")
            account.CaFile.clear();
        else if (change == u"missing ca file")
            account.CaFile = u"/nonexistent/office-ca.pem"_s;
        else if (change.startsWith(u"smtp port "_s))
            account.SMTPPort = change.section(u' ', 2).toInt();
        else if (change == u"failing")
            account = MailTestServers::Account(TSmtp::Failing);
        // The account test sends to the account's own address, so with a unique address the check
        // below shows nothing was delivered.
        account.FromAddress = MailTestServers::UniqueAddress(u"accounttest"_s);

        const TMailOutcome outcome = TestMailAccount(account);
        QVERIFY(!outcome.Sent);
        QCOMPARE(outcome.Failure, failure);
        QVERIFY2(outcome.Error.contains(messagePart), qPrintable(outcome.Error));
        // Details have to be filled even for failures found before any connection, such as a
        // missing server.
        QVERIFY(!outcome.Details.isEmpty());
        QVERIFY(MailTestServers::MessagesTo(account.FromAddress).isEmpty());
    }

    void account_test_sends_to_the_account_itself()
    {
        REQUIRE_MAIL_SERVERS();
        TMailAccount account = MailTestServers::Account(TSmtp::StartTls);
        // With TLS required, STARTTLS is enough; the test message arrives at the account's own
        // address and is recorded as received over TLS.
        account.RequireTLS = true;
        account.FromAddress = MailTestServers::UniqueAddress(u"accountok"_s);
        const TMailOutcome outcome = TestMailAccount(account);
        QVERIFY2(outcome.Sent, qPrintable(outcome.Error + u" | "_s + outcome.Details));
        const auto received = MailTestServers::WaitForMessagesTo(account.FromAddress, 1);
        QCOMPARE(received.size(), 1);
        QVERIFY(received.first().content.contains(u"Subject: Email Configuration Test."_s));
        QVERIFY(received.first().tls);
    }

    void background_thread_reports_its_outcome()
    {
        REQUIRE_MAIL_SERVERS();
        TEmailInfo info;
        info.Recipients = MailTestServers::UniqueAddress(u"thread"_s);
        info.Subject = u"thread"_s;
        info.Body = u"<p>body</p>"_s;
        // Atomics, since the callbacks may run on the sender threads.
        std::atomic<int> sent{0}, failed{0};
        // Two sends run at once, one to the server that refuses every message; WaitForAll has to
        // finish within 30 seconds.
        TMailSenderThread::Start(MailTestServers::Account(TSmtp::StartTls), info,
                                 [&](const TMailOutcome& o) { ++(o.Sent ? sent : failed); });
        TMailSenderThread::Start(MailTestServers::Account(TSmtp::Failing), info,
                                 [&](const TMailOutcome& o) { ++(o.Sent ? sent : failed); });
        QVERIFY(TMailSenderThread::WaitForAll(30000));
        QCOMPARE(sent.load(), 1);
        QCOMPARE(failed.load(), 1);
        // Only the accepted message is recorded for the shared recipient.
        QCOMPARE(MailTestServers::MessagesTo(info.Recipients).size(), 1);
    }
};

// No widgets are used, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(tst_MailSender)
#include "tst_mailsender.moc"
