// E-mail tracking rows on SQLite, MariaDB, Firebird and PostgreSQL: a change moves the one row it
// names to its new employee, address and options, and leaves the others as they were.
#include "tests/clock/ClockTestDatabase.h"
#include "mail/uEmailTracking.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registers the backend type so QFETCH can read it from the data rows.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

class tst_EmailTracking : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;

    // Renders each loaded row as "employee address options" in Load's order, so one QCOMPARE
    // covers ids, addresses and option bits.
    static QStringList Rows(TEmailTracking& tracking)
    {
        QStringList rows;
        for (const TTrackingRow& row : tracking.Load())
            rows << u"%1 %2 %3"_s.arg(row.EmployeeId).arg(row.Address).arg(row.Options);
        return rows;
    }

private slots:
    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        for (auto& [backend, database] : m_databases) {
            // Backends whose entry is null are skipped, so no group or employees are added for
            // them.
            if (!database)
                continue;
            // Employees 1 and 2 both join group 1, which is added first; the tracking rows below
            // use these two ids.
            database->AddGroup(1, {u"08:00"_s, u""_s, u""_s, u"16:00"_s}, 480, 5, false);
            database->AddEmployee(1, 1);
            database->AddEmployee(2, 1);
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void updateChangesItsRowOnly_data() { TClockTestDatabase::AddBackendRows(); }
    void updateChangesItsRowOnly()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        TEmailTracking tracking(database->AppData());
        // The apostrophe in the address checks that it is stored and matched as text.
        tracking.Add(1, u"a'b@example.com"_s, TrackOption::CheckIn);
        tracking.Add(1, u"c@example.com"_s, TrackOption::CheckOut);

        // The row is found by its old employee and old address, then moved to employee 2, a new
        // address and CheckIn | Exceptions, which reads back as 5.
        tracking.Update({.OldEmployeeId = 1,
                         .OldAddress = u"a'b@example.com"_s,
                         .EmployeeId = 2,
                         .Address = u"b'c@example.com"_s,
                         .Options = TrackOption::CheckIn | TrackOption::Exceptions});
        // The moved row keeps the first place, and the untouched row still has employee 1, its
        // address and CheckOut, which reads back as 2.
        QCOMPARE(Rows(tracking), (QStringList{u"2 b'c@example.com 5"_s, u"1 c@example.com 2"_s}));

        // Deletion uses the new key; the old key no longer names any row, so deleting by it would
        // leave Load non-empty.
        tracking.Delete(2, u"b'c@example.com"_s);
        tracking.Delete(1, u"c@example.com"_s);
        QVERIFY(tracking.Load().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_EmailTracking)
#include "tst_emailtracking.moc"
