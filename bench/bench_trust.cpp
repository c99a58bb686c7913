// What trust costs: one password check (Argon2id at the program's cost, the whole of a station's
// password identification apart from one indexed read), and one correction in the time-record
// editor on SQLite (and on MariaDB when the HORAVANT_TEST_MYSQL_* variables name a server), beside
// the audit row alone that each correction writes in its transaction. A correction without its
// audit row costs the difference.

#include "tests/clock/ClockTestDatabase.h"
#include "foundation/uAuditTrail.h"
#include "admin/uEmployeeTime.h"
#include "foundation/uPasswordHash.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int Employee = 1;
constexpr int Supervisor = 1;

void PasswordCheck(benchmark::State& state)
{
    PasswordHash::SetCost(PasswordHash::ProductionCost());
    const QString stored = PasswordHash::Hash(u"4821"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHash::Matches(stored, u"4821"_s));
}

std::map<std::string, std::unique_ptr<TClockTestDatabase>> Databases;

TTimeEntry Entry(qint64 iteration)
{
    const TDateTime day = DateTimeConv::EncodeDate(2024, 3, 4) + 7.0 * double(iteration % 100);
    return {day + DateTimeConv::EncodeTime(8, 0), true, day + DateTimeConv::EncodeTime(12, 0), CheckType::Normal};
}

// Each iteration changes one record (the editor's Modify): the record is stored anew, with its audit row.
void Correction(benchmark::State& state, const std::string& name)
{
    TdtmAppData& appData = Databases.at(name)->AppData();
    TEmployeeTime time(appData, Employee);
    time.Add(Entry(0), Supervisor);
    int checkId = time.ListAll().last().CheckId;
    qint64 iteration = 1;
    for (auto _ : state) {
        time.Change(checkId, Entry(iteration++), Supervisor);
        checkId = time.ListAll().last().CheckId;
    }
}

// The audit row alone, in a transaction of its own.
void AuditRow(benchmark::State& state, const std::string& name)
{
    TdtmAppData& appData = Databases.at(name)->AppData();
    for (auto _ : state)
        RecordChange(appData, {u"CHECKRECORD"_s, u"1"_s, AuditKind::Modify, Employee, u"CHECKIN=2024-03-04 08:00"_s,
                               u"CHECKIN=2024-03-04 08:05"_s, {}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("password check (production cost)", PasswordCheck)->Unit(benchmark::kMillisecond);
    for (const auto backend : {TClockTestDatabase::Sqlite, TClockTestDatabase::MariaDb}) {
        auto database = std::make_unique<TClockTestDatabase>(backend);
        if (!database->Start())
            continue;
        database->AddGroup(1, {u"08:00"_s, u"12:00"_s, u"13:00"_s, u"17:00"_s}, 480, 5, true);
        database->AddEmployee(Employee, 1);
        database->AppData().Login(Supervisor, 1, 2);
        const std::string name = TClockTestDatabase::Name(backend).toStdString();
        Databases[name] = std::move(database);
        benchmark::RegisterBenchmark(("correction with its audit row/" + name).c_str(), Correction, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("audit row alone/" + name).c_str(), AuditRow, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Databases.clear();
    return 0;
}
