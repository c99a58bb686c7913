// The automated e-mail report schedules on SQLite, MariaDB, Firebird and PostgreSQL: what is saved
// reads back as it was, addresses to the letter, and an update changes its own row only.
#include "tests/clock/ClockTestDatabase.h"
#include "mail/uEmailReportStore.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registers the backend type with Qt's meta-type system so QFETCH can read it from the rows that
// AddBackendRows adds.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Builds a weekly schedule in which only the address and Criteria1 vary. SendAtTime 7 / 24.0 is
// 07:00 as a fraction of a day, and NextReport is 29 February 2024 at 07:00, a leap day, so date
// conversion on every backend is also checked.
TEmailReport Schedule(const QString& address, int day)
{
    TEmailReport schedule;
    schedule.EmailAddress = address;
    schedule.Frequency = ReportFrequency::Weekly;
    schedule.Criteria1 = day;
    schedule.Criteria2 = 2;
    schedule.Reports = 1 | 8;
    schedule.DatesRange = 4;
    schedule.IncludeDetails = true;
    schedule.SendAtTime = 7 / 24.0;
    schedule.NextReport = DateTimeConv::EncodeDate(2024, 2, 29) + 7 / 24.0;
    return schedule;
}

// Flattens the compared fields into one string, so a failing QCOMPARE shows them all at once.
// SendAtTime is multiplied back by 24 (7 / 24.0 reads as 7), and NextReport goes through ISO text
// so both its date and its time count. EmailReportId is left out, so saved and unsaved schedules
// compare equal.
QString Text(const TEmailReport& schedule)
{
    return u"%1|%2|%3/%4|%5|%6|%7|%8|%9"_s.arg(schedule.EmailAddress)
        .arg(schedule.Frequency)
        .arg(schedule.Criteria1)
        .arg(schedule.Criteria2)
        .arg(schedule.Reports)
        .arg(schedule.DatesRange)
        .arg(schedule.IncludeDetails ? 1 : 0)
        .arg(schedule.SendAtTime * 24)
        .arg(DateTimeConv::ToQDateTime(schedule.NextReport).toString(Qt::ISODate));
}

} // namespace

class tst_EmailReportStore : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            // A failure here fails the whole test case, not each backend row.
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void savesAndUpdates_data() { TClockTestDatabase::AddBackendRows(); }
    void savesAndUpdates()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmailReportStore store(database->AppData());
        // The addresses carry quotes, backslashes, semicolons, non-ASCII letters, a percent sign,
        // a colon-prefixed word and a question mark, so any quoting or substitution applied to the
        // text on its way into SQL would change what reads back.
        const QStringList addresses{u"o'brien@example.com, \\\\share\\\\it's; ñandú@correo.es"_s,
                                    u"100%@example.com :hv1 ?"_s};
        for (int i = 0; i < addresses.size(); ++i)
            store.Save(Schedule(addresses[i], i + 1));
        // Index i of LoadAll must match address i, so this relies on rows coming back in the order
        // they were saved.
        QList<TEmailReport> saved = store.LoadAll();
        QCOMPARE(saved.size(), 2);
        for (int i = 0; i < addresses.size(); ++i)
            QCOMPARE(Text(saved[i]), Text(Schedule(addresses[i], i + 1)));

        // The copy keeps saved[0]'s EmailReportId, which makes Save update that row rather than
        // insert one; the new address would widen a WHERE clause if it were spliced into the SQL.
        TEmailReport changed = saved[0];
        changed.EmailAddress = u"x' OR '1'='1"_s;
        changed.Criteria1 = 7;
        store.Save(changed);
        QCOMPARE(Text(store.Load(changed.EmailReportId)), Text(changed));
        // The other row must read back untouched, which shows the update was limited to its own
        // id.
        QCOMPARE(Text(store.Load(saved[1].EmailReportId)), Text(saved[1]));

        // Deleting every row by id leaves the table empty and also checks Delete.
        for (const TEmailReport& schedule : store.LoadAll())
            store.Delete(schedule.EmailReportId);
        QVERIFY(store.LoadAll().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_EmailReportStore)
#include "tst_emailreportstore.moc"
