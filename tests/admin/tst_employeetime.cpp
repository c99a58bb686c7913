/*
 * Tests the editor of an employee's check records (TEmployeeTime) on each test database that could
 * be started, and also tests DateRanges::For. Each row creates a new employee with AddEmployee and
 * builds its entries with Entry and At from relative "d+N HH:mm" text anchored at BaseMonday.
 * After each edit it compares Snapshot lines of the CHECKRECORD rows and the EMPLOYEES pointer.
 * NextPunchWorks then checks that a TPunchEngine punch still agrees with LASTOPERATION.
 * initTestCase must start the databases before any row that uses REQUIRE_CLOCK_DATABASE.
 */
#include "tests/clock/ClockTestDatabase.h"
#include "admin/uEmployeeTime.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TBackend = TClockTestDatabase::TBackend;

// Registering TBackend lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TClockTestDatabase::TBackend)

namespace
{

// Monday two weeks back: every date of the tests lies in the past, on a scheduled weekday.
QDate BaseMonday()
{
    // This is not today but the date two weeks back, so every d+N offset used below up to d+13 is
    // still in the past.
    const QDate today = QDate::currentDate().addDays(-14);
    // dayOfWeek runs from 1 (Monday) to 7, so adding 1 - dayOfWeek steps back to that week's
    // Monday; for example, a Thursday (4) moves back 3 days.
    return today.addDays(1 - today.dayOfWeek());
}

// "d+1 08:30": that many days after the base Monday, at that time.
TDateTime At(const QString& text)
{
    // The text must be exactly "d+N HH:mm". mid(2) drops the "d+" so that, for example, "d+7
    // 08:00" becomes 7 days after the base Monday at 08:00.
    const QStringList parts = text.split(u' ');
    const QDate date = BaseMonday().addDays(parts[0].mid(2).toInt());
    return DateTimeConv::FromQDateTime(QDateTime(date, QTime::fromString(parts[1], u"HH:mm"_s)));
}

QString Stamp(TDateTime value)
{
    // A zero check-out time (an open record) prints as "-", which is why an open record shows as
    // "d+7 08:00--": the separator dash followed by this one.
    if (value <= 0)
        return u"-"_s;
    const QDateTime time = DateTimeConv::ToQDateTime(value);
    // This is the inverse of At: the day offset from BaseMonday plus HH:mm, so snapshots read in
    // the same notation as the entries.
    return u"d+%1 %2"_s.arg(BaseMonday().daysTo(time.date())).arg(time.toString(u"HH:mm"_s));
}

TTimeEntry Entry(const QString& checkIn, const QString& checkOut = {}, int type = CheckType::Normal)
{
    // An empty checkOut makes an open entry, with the flag false and a check-out of 0.
    return {At(checkIn), !checkOut.isEmpty(), checkOut.isEmpty() ? 0 : At(checkOut), type};
}

} // namespace

class TestEmployeeTime : public QObject
{
    Q_OBJECT

    std::map<TBackend, std::unique_ptr<TClockTestDatabase>> m_databases;
    // Increases for every employee in every test and backend, so each row has its own employee and
    // group and never sees another row's records in the shared databases.
    int m_nextId = 100;
    // The editor id passed to Add and Change, which shows up as "by7" through MODIFIEDBY.
    static constexpr int Supervisor = 7;

    // A new employee in a group of 08:00-12:00 and 13:00-17:00 (480 minutes) on Monday to Saturday.
    int AddEmployee(TClockTestDatabase& database)
    {
        const int id = m_nextId++;
        // The group takes the same id as the employee, with 480 minutes to work per day.
        database.AddGroup(id, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, false);
        database.AddEmployee(id, id);
        return id;
    }

    // The records as "in-out worked accum exc by", then the employee's pointer.
    static QStringList Snapshot(TClockTestDatabase& database, int employeeId)
    {
        TDBManager& db = database.AppData().DBManager();
        QStringList lines;
        {
            auto rows = db.OpenFmt(
                u"SELECT * FROM CHECKRECORD WHERE EMPLOYEEID = %d ORDER BY CHECKINTIMESTAMP"_s, {employeeId});
            for (; !rows->Eof(); rows->Next()) {
                const auto field = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name)); };
                // One line per record, ordered by check-in: in-out, WORKED (minutes), ACCUMWORKED,
                // CHECKEXCEPTION, CHECKTYPE and MODIFIEDBY, with a NULL MODIFIEDBY shown as -1.
                lines << u"%1-%2 w%3 a%4 e%5 t%6 by%7"_s.arg(Stamp(field("CHECKINTIMESTAMP").AsDateTime()),
                                                            Stamp(field("CHECKOUTTIMESTAMP").AsDateTime()))
                             .arg(field("WORKED").AsFloat())
                             .arg(field("ACCUMWORKED").AsFloat())
                             .arg(field("CHECKEXCEPTION").AsInteger())
                             .arg(field("CHECKTYPE").AsInteger())
                             .arg(field("MODIFIEDBY").IsNull() ? -1 : field("MODIFIEDBY").AsInteger());
            }
        }
        auto employee = db.OpenFmt(
            u"SELECT LASTOPERATION, LASTCHECKTIMESTAMP FROM EMPLOYEES WHERE EMPLOYEEID = %d"_s, {employeeId});
        // The last line is the pointer. The tests read op1 as checked in and op0 as out, each
        // followed by LASTCHECKTIMESTAMP.
        lines << u"op%1 %2"_s.arg(employee->FieldByName(u"LASTOPERATION"_s).AsInteger())
                     .arg(Stamp(employee->FieldByName(u"LASTCHECKTIMESTAMP"_s).AsDateTime()));
        return lines;
    }

    // The station's next punch for the employee works, whatever the editor left.
    static void NextPunchWorks(TClockTestDatabase& database, int employeeId)
    {
        TdtmAppData& appData = database.AppData();
        TPunchEngine engine(appData.Database(), appData.Settings());
        // Server time is later than every d+N date used, so the punch comes after all edited
        // records.
        const TDateTime now = appData.GetServerTime();
        // If the employee is checked in, the check-out must close exactly the open record that
        // ReadOpenRecord finds. Otherwise the punch is a check-in.
        if (appData.GetLastOperation(employeeId) == LastOperation::CheckedIn) {
            const TCheckInInfo open = engine.ReadOpenRecord(employeeId);
            QVERIFY(open.CheckId >= 0 && open.CheckOut == 0);
            engine.RegisterCheckOut({.EmployeeId = employeeId, .PunchTime = now});
            QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE CHECKID = %1 AND CHECKOUTTIMESTAMP IS NOT NULL"_s
                                         .arg(open.CheckId)).toInt(), 1);
        } else {
            engine.RegisterCheckIn({.EmployeeId = employeeId, .PunchTime = now});
        }
        // Afterwards the number of open records (0 or 1) must equal LASTOPERATION. The tests show
        // CheckedIn as op1, so the two agree only when the pointer is consistent.
        QCOMPARE(database.Scalar(u"SELECT COUNT(*) FROM CHECKRECORD WHERE EMPLOYEEID = %1 AND CHECKOUTTIMESTAMP IS NULL"_s
                                     .arg(employeeId)).toInt(),
                 appData.GetLastOperation(employeeId));
    }

private slots:
    void dateRanges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // 1 January 2025 is a Wednesday. The rows show weeks running Monday to Sunday, including a
        // week that crosses into the new year and a Sunday that ends its week instead of starting
        // the next.
        const QDate wednesday(2025, 1, 1);
        QTest::newRow("today") << int(DateRanges::Today) << wednesday << wednesday << wednesday;
        QTest::newRow("this week across the year") << int(DateRanges::ThisWeek) << wednesday << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        QTest::newRow("last week") << int(DateRanges::LastWeek) << wednesday << QDate(2024, 12, 23) << QDate(2024, 12, 29);
        QTest::newRow("this week on Sunday") << int(DateRanges::ThisWeek) << QDate(2025, 1, 5) << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        QTest::newRow("this month, leap February") << int(DateRanges::ThisMonth) << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // LastMonth from January wraps to December of the previous year, and the leap-year row
        // ends February on the 29th.
        QTest::newRow("last month in January") << int(DateRanges::LastMonth) << QDate(2025, 1, 31) << QDate(2024, 12, 1) << QDate(2024, 12, 31);
    }
    void dateRanges()
    {
        QFETCH(int, range);
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QCOMPARE(DateRanges::For(DateRanges::TRange(range), today), std::make_pair(first, last));
    }

    void initTestCase()
    {
        try {
            m_databases = TClockTestDatabase::StartAvailable();
        } catch (const std::exception& error) {
            // Any failure to start the databases fails the whole test case before any row runs.
            QFAIL(error.what());
        }
    }
    void cleanupTestCase() { m_databases.clear(); }

    void edits_data()
    {
        // Adds the backend rows that edits fetches through REQUIRE_CLOCK_DATABASE.
        TClockTestDatabase::AddBackendRows();
    }
    // Adding, closing, reopening and deleting records, each checked against the records and the
    // employee's pointer, and each followed by a punch at the station.
    void edits()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int id = AddEmployee(*database);
        TEmployeeTime time(database->AppData(), id);
        const auto problem = [](const TTimeCheck& check) { return check.Problem; };

        // An open check-in a week later: the employee is in.
        QCOMPARE(problem(time.Add(Entry(u"d+7 08:00"_s), Supervisor)), TTimeProblem::None);
        // An open record has w0 a0, and the pointer is op1 on its check-in.
        QCOMPARE(Snapshot(*database, id), (QStringList{u"d+7 08:00-- w0 a0 e0 t1 by7"_s, u"op1 d+7 08:00"_s}));

        // A complete day added before it leaves the employee in on the later record.
        QCOMPARE(problem(time.Add(Entry(u"d+0 08:00"_s, u"d+0 12:00"_s, CheckType::Sick), Supervisor)), TTimeProblem::None);
        // The morning added under the afternoon is the record marked, and the day adds up.
        QCOMPARE(problem(time.Add(Entry(u"d+0 13:00"_s, u"d+0 17:00"_s), Supervisor)), TTimeProblem::None);
        // The afternoon's ACCUMWORKED is 240 + 240 = 480, which is the day's target, so neither
        // half has an exception. The d+7 record stays open.
        QCOMPARE(Snapshot(*database, id),
                 (QStringList{u"d+0 08:00-d+0 12:00 w240 a240 e0 t2 by7"_s, u"d+0 13:00-d+0 17:00 w240 a480 e0 t1 by7"_s,
                              u"d+7 08:00-- w0 a0 e0 t1 by7"_s, u"op1 d+7 08:00"_s}));

        // Closing the open record: out.
        const QList<TTimeRecord> all = time.ListAll();
        // ListAll is in check-in order, so all[2] is the open d+7 record.
        QCOMPARE(all.size(), 3);
        QCOMPARE(problem(time.Change(all[2].CheckId, Entry(u"d+7 08:00"_s, u"d+7 16:00"_s), Supervisor)),
                 TTimeProblem::None);
        // Closing the record moves the pointer to op0 at the new check-out time, 16:00.
        QCOMPARE(Snapshot(*database, id).last(), u"op0 d+7 16:00"_s);

        // Reopening it: in again.
        const int lastId = time.ListAll().last().CheckId;
        QCOMPARE(problem(time.Change(lastId, Entry(u"d+7 08:00"_s), Supervisor)), TTimeProblem::None);
        QCOMPARE(Snapshot(*database, id).last(), u"op1 d+7 08:00"_s);

        // Deleting the afternoon recomputes the day: 240 of 480 minutes, incomplete.
        QCOMPARE(problem(time.Delete(time.ListAll()[1].CheckId)), TTimeProblem::None);
        // Only 240 of the 480 minutes remain, so the morning now carries exception 4.
        QCOMPARE(Snapshot(*database, id).first(), u"d+0 08:00-d+0 12:00 w240 a240 e4 t2 by7"_s);

        // Deleting the open record: out, on the record before it.
        QCOMPARE(problem(time.Delete(time.ListAll().last().CheckId)), TTimeProblem::None);
        // With the open record gone, the pointer falls back to op0 at the morning's check-out.
        QCOMPARE(Snapshot(*database, id).last(), u"op0 d+0 12:00"_s);
        NextPunchWorks(*database, id);
        // Two calls exercise both directions: a check-in at server time, then a check-out.
        NextPunchWorks(*database, id);

        // The list by range counts whole days.
        QCOMPARE(time.List(At(u"d+0 00:00"_s), At(u"d+0 00:00"_s)).size(), 1);
        QCOMPARE(time.List(At(u"d+1 00:00"_s), At(u"d+6 00:00"_s)).size(), 0);
    }

    void eachEditThenPunch_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("edit");
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            for (const char* edit : {"close", "reopen", "delete open", "delete closed", "change closed"})
                QTest::addRow("%s %s", qPrintable(TClockTestDatabase::Name(backend)), edit) << backend << QString::fromLatin1(edit);
        }
    }
    // Whatever the edit did to the record the employee is checked in on, the station's next two
    // punches work and LASTOPERATION agrees with the records.
    void eachEditThenPunch()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, edit);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int id = AddEmployee(*database);
        TEmployeeTime time(database->AppData(), id);
        time.Add(Entry(u"d+1 08:00"_s, u"d+1 17:00"_s), Supervisor);
        // "reopen" and "change closed" need a closed last record. Every other edit starts from an
        // open check-in on d+2.
        const bool startOpen = edit != u"reopen"_s && edit != u"change closed"_s;
        time.Add(startOpen ? Entry(u"d+2 08:00"_s) : Entry(u"d+2 08:00"_s, u"d+2 17:00"_s), Supervisor);
        const int last = time.ListAll().last().CheckId;
        TTimeCheck check;
        if (edit == u"close"_s)
            check = time.Change(last, Entry(u"d+2 08:00"_s, u"d+2 12:00"_s), Supervisor);
        else if (edit == u"reopen"_s)
            check = time.Change(last, Entry(u"d+2 08:00"_s), Supervisor);
        else if (edit == u"change closed"_s)
            check = time.Change(last, Entry(u"d+3 09:00"_s, u"d+3 10:00"_s), Supervisor);
        else
            check = time.Delete(edit == u"delete open"_s ? last : time.ListAll().first().CheckId);
        QCOMPARE(check.Problem, TTimeProblem::None);
        NextPunchWorks(*database, id);
        NextPunchWorks(*database, id);
    }

    void correctionKeepsReason_data() { TClockTestDatabase::AddBackendRows(); }
    // A record checked out with a reason and a note keeps both when only its times are corrected;
    // made an open check-in, it has no check-out reason any more.
    void correctionKeepsReason()
    {
        QFETCH(TBackend, backend);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int id = AddEmployee(*database);
        // The reason name carries the employee id, so repeated rows on the same database do not
        // collide.
        database->Execute(u"INSERT INTO CHECKOUTREASONS (REASONNAME, REASONCODE, REASONSTATUS) VALUES ('Medical %1', 'M%1', 1)"_s.arg(id));
        const int reasonId =
            database->Scalar(u"SELECT REASONID FROM CHECKOUTREASONS WHERE REASONNAME = 'Medical %1'"_s.arg(id)).toInt();
        // The note contains apostrophes and a non-ASCII letter, so it must survive SQL quoting and
        // text encoding unchanged.
        const QString note = u"Dentist appointment, back at 3 (O'Brien's, Müller)"_s;
        TPunchEngine engine(database->AppData().Database(), database->AppData().Settings());
        engine.RegisterCheckIn({.EmployeeId = id, .PunchTime = At(u"d+0 08:00"_s)});
        engine.RegisterCheckOut({.EmployeeId = id,
                                 .PunchTime = At(u"d+0 11:00"_s),
                                 .WithReason = true,
                                 .ReasonId = reasonId,
                                 .Note = note});

        TEmployeeTime time(database->AppData(), id);
        const auto reasonAndNote = [&] {
            const QString where = u" FROM CHECKRECORD WHERE EMPLOYEEID = %1"_s.arg(id);
            // The employee has only this one record. A NULL REASONID is reported as -1.
            const QVariant reason = database->Scalar(u"SELECT REASONID"_s + where);
            return std::pair(reason.isNull() ? -1 : reason.toInt(), database->Scalar(u"SELECT NOTE"_s + where).toString());
        };
        QCOMPARE(time.Change(time.ListAll().first().CheckId, Entry(u"d+0 08:00"_s, u"d+0 11:30"_s), Supervisor).Problem,
                 TTimeProblem::None);
        // Only the times changed, so the station's reason and note must both still be there.
        QCOMPARE(reasonAndNote(), std::pair(reasonId, note));
        const TTimeRecord corrected = time.ListAll().first();
        QCOMPARE(corrected.ModifiedBy, Supervisor);
        QCOMPARE(Stamp(corrected.CheckOut), u"d+0 11:30"_s);

        QCOMPARE(time.Change(corrected.CheckId, Entry(u"d+0 08:00"_s), Supervisor).Problem, TTimeProblem::None);
        // Reopening the record, by giving it no check-out, clears the reason.
        QCOMPARE(reasonAndNote().first, -1);
    }

    void refusals_data()
    {
        QTest::addColumn<TBackend>("backend");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("checkOut");
        QTest::addColumn<TTimeProblem>("problem");
        // Every case is measured against the d+1 08:00-17:00 record and the open d+2 check-in.
        // "touches next" ends exactly where d+1 starts and still counts as an overlap, and "after
        // open" overlaps because the open record has no end.
        const QList<std::tuple<const char*, const char*, const char*, TTimeProblem>> cases{
            {"out before in", "d+0 12:00", "d+0 11:00", TTimeProblem::CheckOutNotAfterCheckIn},
            {"early", "d+0 07:30", "d+0 09:00", TTimeProblem::EarlyCheckIn},
            {"touches next", "d+0 08:00", "d+1 08:00", TTimeProblem::Overlap},
            {"inside other", "d+1 09:00", "d+1 10:00", TTimeProblem::Overlap},
            {"encloses other", "d+1 08:00", "d+1 18:00", TTimeProblem::Overlap},
            {"after open", "d+3 09:00", "d+3 10:00", TTimeProblem::Overlap},
            {"in the future", "d+20 09:00", "", TTimeProblem::InFuture},
            {"open before last", "d+0 09:00", "", TTimeProblem::OpenNotLast},
            {"second open", "d+4 09:00", "", TTimeProblem::OpenNotLast},
            {"fine", "d+0 08:00", "d+0 12:00", TTimeProblem::None},
        };
        for (TBackend backend : TClockTestDatabase::AllBackends()) {
            for (const auto& [name, in, out, problem] : cases) {
                QTest::addRow("%s %s", qPrintable(TClockTestDatabase::Name(backend)), name)
                    << backend << QString::fromLatin1(in) << QString::fromLatin1(out) << problem;
            }
        }
    }
    // With a record d+1 08:00-17:00 and an open check-in on d+2, each bad entry is refused with
    // its reason and changes nothing.
    void refusals()
    {
        QFETCH(TBackend, backend);
        QFETCH(QString, checkIn);
        QFETCH(QString, checkOut);
        QFETCH(TTimeProblem, problem);
        REQUIRE_CLOCK_DATABASE(database, m_databases, backend);
        const int id = AddEmployee(*database);
        TEmployeeTime time(database->AppData(), id);
        QCOMPARE(time.Add(Entry(u"d+1 08:00"_s, u"d+1 17:00"_s), Supervisor).Problem, TTimeProblem::None);
        QCOMPARE(time.Add(Entry(u"d+2 08:00"_s), Supervisor).Problem, TTimeProblem::None);
        const QStringList before = Snapshot(*database, id);
        const TTimeCheck check = time.Add(Entry(checkIn, checkOut), Supervisor);
        QCOMPARE(check.Problem, problem);
        if (problem == TTimeProblem::EarlyCheckIn)
            QCOMPARE(qRound(check.DayStart * 1440), 8 * 60);
        // A refused entry must leave the records and the pointer exactly as they were. The "fine"
        // row is accepted and so is not compared.
        if (problem != TTimeProblem::None)
            QCOMPARE(Snapshot(*database, id), before);
    }
};

// Runs without a GUI application. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestEmployeeTime)
#include "tst_employeetime.moc"
