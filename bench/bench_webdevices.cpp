// The tablet station's own cost per request: the device of a key found among 1, 10 or 100
// registered devices (the list read from its file, the key hashed and compared), and a check-in
// with its check-out at a device by bar code, through the station's rules and the punch engine, on
// a SQLite file in a temporary directory.

#include "tests/web/WebTestSite.h"
#include "foundation/uPasswordHash.h"
#include "web/uWebDevices.h"
#include "web/uWebTablet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

struct TStation {
    TStation() : Database(TClockTestDatabase::Sqlite)
    {
        if (!Database.Start())
            throw std::runtime_error("the database could not be made");
        WebTestSite::AddPeople(Database);
    }
    TClockTestDatabase Database;
    QTemporaryDir Files;
};

TStation& Station()
{
    static TStation station;
    return station;
}

// A list of its own, empty: the benchmark runs a function more than once.
TWebDevices NewList(const QString& name)
{
    TStation& station = Station();
    const QString file = station.Files.filePath(name);
    QFile::remove(file);
    return TWebDevices(station.Database.AppData(), file);
}

void BM_IdentifyDevice(benchmark::State& state)
{
    TWebDevices devices = NewList(u"devices-%1.json"_s.arg(state.range(0)));
    QString key;
    for (int i = 0; i < state.range(0); ++i)
        key = devices.Register(u"Tablet %1"_s.arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(devices.Identify(key));
}
BENCHMARK(BM_IdentifyDevice)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PunchInAndOutAtDevice(benchmark::State& state)
{
    TStation& station = Station();
    TWebDevices devices = NewList(u"devices-punch.json"_s);
    devices.Register(u"Front desk"_s);
    const TWebDevice device = devices.List().constFirst();
    TTabletPunch punch;
    punch.Who = u"5005"_s;
    for (auto _ : state) {
        punch.CheckOut = false;
        const TTabletOutcome in = PunchAtDevice(station.Database.AppData(), device, punch);
        punch.CheckOut = true;
        const TTabletOutcome out = PunchAtDevice(station.Database.AppData(), device, punch);
        if (in.Kind != TTabletOutcome::Recorded || out.Kind != TTabletOutcome::Recorded)
            state.SkipWithError(qPrintable(in.Message + u" / "_s + out.Message));
    }
}
BENCHMARK(BM_PunchInAndOutAtDevice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    PasswordHash::SetCost(PasswordHash::LowestCost());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
