// Punch notices: a punch by a tracked employee reaches the tracking addresses at a real SMTP
// server with the record's figures; nothing else disturbs or is disturbed by the punch.

#include "tests/clock/ClockTestDatabase.h"
#include "tests/mail/MailTestServers.h"
#include "mail/uPunchTracking.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;
using MailTestServers::TSmtp;

// Registers the backend enum with Qt's meta-type system, so the rows added by AddBackendRows can
// carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Monday 2024-03-04, 08:00-11:00 and 12:00-15:00.
const QStringList DaySchedule{u"08:00"_s, u"11:00"_s, u"12:00"_s, u"15:00"_s};

// Parses a minute-precision local date and time, such as "2024-03-04 09:15", into the TDateTime
// that the punch engine and tracking take.
TDateTime At(const QString& text)
{
    return DateTimeConv::FromQDateTime(QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s));
}

// Pulls the decoded text/html part out of a raw received message, because the notice figures are
// checked against the HTML body and not against its encoded transfer form.
QString Html(const MailTestServers::TReceived& message)
{
    return MailTestServers::DecodedPart(message.content, u"text/html"_s);
}

} // namespace

class tst_PunchTracking : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Ids start at 200 and only grow, so each test gets employees and groups that no earlier test
    // used on the same shared database.
    int m_nextId = 200;

    int AddEmployee(TClockTestDatabase& database)
    {
        const int id = m_nextId++;
        // The group takes the employee's own id, so each employee has a group of its own with the
        // two-shift DaySchedule.
        database.AddGroup(id, DaySchedule, 360, 0, false);
        database.AddEmployee(id, id);
        return id;
    }
    static void Track(TClockTestDatabase& database, int employeeId, const QString& address, int options)
    {
        // Inserts one row per address. In these tests the options value is a bit set: 1 gets
        // check-ins, 2 gets check-outs, 4 gets exceptions and 7 gets all three, as the per-address
        // checks below show.
        database.Execute(u"INSERT INTO EMAILTRACKING (EMPLOYEEID, TRACKEMAIL, TRACKOPTIONS) VALUES (%1, '%2', %3)"_s
                             .arg(employeeId)
                             .arg(address)
                             .arg(options));
    }

private slots:
    void initTestCase()
    {
        // Points the application's CA file variable at the one the test mail servers use, before
        // any station starts sending.
        qputenv("HORAVANT_MAIL_CA_FILE", qgetenv("HORAVANT_TEST_MAIL_CA_FILE"));
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        // StartAvailable may leave a null entry for a backend that could not start; only the
        // started databases get the punch tracker installed.
        for (auto& [backend, database] : m_databases)
            if (database)
                InstallPunchTracking(database->AppData());
    }
    void cleanupTestCase()
    {
        // Waits up to 30 seconds for every queued mail sender thread to finish before the
        // databases are destroyed.
        TMailSenderThread::WaitForAll(30000);
        m_databases.clear();
    }

    void exception_text_data()
    {
        QTest::addColumn<int>("checkException");
        QTest::addColumn<QString>("text");
        // The checkException value is a bit set: 1 adds "Arrived Late", 2 adds "Left Early" and 4
        // adds "Incomplete Time Worked". Rows 3 and 7 show that the phrases follow in that order,
        // each padded with spaces, and 0 gives an empty string.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("late") << 1 << u"  Arrived Late    "_s;
        QTest::newRow("late and early") << 3 << u"  Arrived Late      Left Early    "_s;
        QTest::newRow("incomplete") << 4 << u"  Incomplete Time Worked    "_s;
        QTest::newRow("all") << 7 << u"  Arrived Late      Left Early      Incomplete Time Worked    "_s;
    }
    void exception_text()
    {
        QFETCH(int, checkException);
        QFETCH(QString, text);
        QCOMPARE(TPunchTracking::ExceptionText(checkException), text);
    }

    // A late check-in, then a check-out that leaves the day incomplete: each event reaches the
    // addresses that asked for it, in one message per event, with the record's figures.
    void punches_reach_the_tracking_addresses_data() { TClockTestDatabase::AddBackendRows(); }
    void punches_reach_the_tracking_addresses()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TdtmAppData& appData = database->AppData();
        // Switches this station's mail settings to the STARTTLS test server, so the notices below
        // go through a real SMTP session.
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        const int employee = AddEmployee(*database);
        const QString checkIns = MailTestServers::UniqueAddress(u"in"_s);
        const QString everything = MailTestServers::UniqueAddress(u"all"_s);
        const QString checkOuts = MailTestServers::UniqueAddress(u"out"_s);
        const QString exceptions = MailTestServers::UniqueAddress(u"exc"_s);
        // Insertion order matters: the recipient lists checked below name the matching addresses
        // in the order these rows were added.
        Track(*database, employee, checkIns, 1);
        Track(*database, employee, everything, 7);
        Track(*database, employee, checkOuts, 2);
        Track(*database, employee, exceptions, 4);
        const QString name = u"Last%1, First%1"_s.arg(employee);

        TPunchEngine engine(appData.Database(), appData.Settings(), TPunchEngine::TrackThrough(appData));
        const TDateTime checkIn = At(u"2024-03-04 09:15"_s);
        engine.RegisterCheckIn({.EmployeeId = employee, .PunchTime = checkIn, .Track = true});
        // Mail leaves on a sender thread, so the test waits until the check-in address holds one
        // message instead of reading the server at once.
        auto received = MailTestServers::WaitForMessagesTo(checkIns, 1);
        QCOMPARE(received.size(), 1);
        // Only the addresses with the check-in bit, options 1 and 7, receive this message; the
        // check-out and exceptions addresses are left out.
        QCOMPARE(received[0].recipients, (QStringList{checkIns, everything}));
        QCOMPARE(received[0].login, qEnvironmentVariable("HORAVANT_TEST_MAIL_USER"));
        QVERIFY(received[0].content.contains(u"Subject: Email Tracking - Horavant"_s));
        const QString inBody = Html(received[0]);
        // The schedule starts at 08:00, so the 09:15 check-in is 1 hour 15 minutes late, which the
        // notice shows as " 01:15" next to Minutes Late.
        for (const QString& part : QStringList{u"<b>Check In Track </b> - Please see below"_s, u"<b>"_s + name + u"</b>:"_s,
                                    u"<b>"_s + appData.FormatDateTimeForSQL(checkIn) + u"</b>"_s,
                                    u"<b>  Arrived Late    </b>"_s, u"Minutes Late:"_s, u"<b> 01:15</b>"_s,
                                    u"<b>Horavant</b>"_s})
            QVERIFY2(inBody.contains(part), qPrintable(part + u" missing in "_s + inBody));
        QVERIFY(!inBody.trimmed().contains(u"\r\n"_s)); // the line breaks of the template are gone

        // Checking out at 10:15, well before the day's shifts end, gives two notices: one for the
        // check-out and one for the exception of an incomplete day.
        engine.RegisterCheckOut(
            {.EmployeeId = employee, .PunchTime = At(u"2024-03-04 10:15"_s), .Track = true});
        received = MailTestServers::WaitForMessagesTo(checkOuts, 1);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].recipients, (QStringList{everything, checkOuts}));
        const QString outBody = Html(received[0]);
        QVERIFY2(outBody.contains(u"<b>Check Out Track</b>"_s), qPrintable(outBody));
        QVERIFY2(outBody.contains(u"<b> 01:00</b>"_s), qPrintable(outBody)); // worked 09:15-10:15
        received = MailTestServers::WaitForMessagesTo(exceptions, 1);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].recipients, (QStringList{everything, exceptions}));
        QVERIFY(Html(received[0]).contains(u"<b>Exceptions Track</b>"_s));
        QVERIFY(Html(received[0]).contains(u"Incomplete Time Worked"_s));
        // The count on the check-in address proves that no later notice went there only once every
        // sender has finished.
        QVERIFY(TMailSenderThread::WaitForAll(30000));
        QCOMPARE(MailTestServers::MessagesTo(checkIns).size(), 1); // check-outs were not sent there
    }

    void untracked_employee_gets_no_notice()
    {
        REQUIRE_MAIL_SERVERS();
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::StartTls);
        const int tracked = AddEmployee(*database);
        const int untracked = AddEmployee(*database);
        const QString address = MailTestServers::UniqueAddress(u"other"_s);
        Track(*database, tracked, address, 7);

        TPunchTracking tracking(appData);
        // BuildNotice yields nothing for an employee with no tracking row, so no message is
        // composed.
        QVERIFY(!tracking.BuildNotice(TTrackEvent::CheckIn, untracked, At(u"2024-03-04 08:00"_s)));
        TPunchEngine engine(appData.Database(), appData.Settings(), TPunchEngine::TrackThrough(appData));
        engine.RegisterCheckIn(
            {.EmployeeId = untracked, .PunchTime = At(u"2024-03-04 08:00"_s), .Track = true});
        // A punch made with tracking off (a correction by hand) tells nobody either.
        engine.RegisterCheckIn({.EmployeeId = tracked, .PunchTime = At(u"2024-03-04 08:00"_s)});
        // Missing mail can only be asserted after all sender threads are done; a timeout fails the
        // test here instead of letting it pass early.
        QVERIFY(TMailSenderThread::WaitForAll(30000));
        QVERIFY(MailTestServers::MessagesTo(address).isEmpty());
    }

    // The punch is stored and the station shows no failure, whatever happens to its notice.
    void failing_notice_leaves_the_punch_alone_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("mail server refuses") << u"smtp"_s;
        QTest::newRow("notice cannot be composed") << u"compose"_s;
    }
    void failing_notice_leaves_the_punch_alone()
    {
        REQUIRE_MAIL_SERVERS();
        QFETCH(QString, failure);
        REQUIRE_CLOCK_DATABASE(database, m_databases, TBackend::Sqlite);
        TdtmAppData& appData = database->AppData();
        // The failing server refuses the message; in the compose case the notice never gets that
        // far.
        MailTestServers::UseInSettings(appData.AppRegistry(), TSmtp::Failing);
        const int employee = AddEmployee(*database);
        const QString address = MailTestServers::UniqueAddress(u"failing"_s);
        Track(*database, employee, address, 7);
        if (failure == u"compose")
            appData.SetPunchTracker([](int, int, TDateTime) { throw EDatabaseError(u"Lost connection"_s); });
        // The scope guard reinstalls the real tracker when the test returns, also after a failed
        // check, so later tests on the same database get notices again.
        const auto restore = qScopeGuard([&] { InstallPunchTracking(appData); });

        TPunchEngine engine(appData.Database(), appData.Settings(), TPunchEngine::TrackThrough(appData));
        engine.RegisterCheckIn(
            {.EmployeeId = employee, .PunchTime = At(u"2024-03-04 08:00"_s), .Track = true});
        // The check-in was stored even though its notice failed, so the tracker's failure does not
        // undo the punch.
        QCOMPARE(appData.GetLastOperation(employee), 1);
        QVERIFY(TMailSenderThread::WaitForAll(30000));
        QVERIFY(MailTestServers::MessagesTo(address).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PunchTracking)
#include "tst_punchtracking.moc"
