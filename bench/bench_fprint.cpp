// 1:N identification as the station runs it on a libfprint reader: one finger taken by libfprint's
// virtual_image reader and identified among N enrolled prints (libfprint's detection of the finger's
// minutiae, then its matching against every print). The prints are three fingers enrolled once and
// repeated; the finger sought is enrolled last, so every print is compared. Compare with
// bench_fingerprint, the simulated reader behind the automation server.
#include "tests/fingerprint/VirtualFprint.h"
#include "clock/uFprintReader.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_OneToManyThroughLibfprint(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TVirtualFprint virtualReaders;
    TFprintReader reader;
    reader.SetFingerNeeded([&] { virtualReaders.FeedNext(); });
    try {
        reader.Open(QStringLiteral("virtual_image"));
    } catch (const EFprintError& error) {
        state.SkipWithError(qPrintable(error.Message()));
        return;
    }
    const auto enrol = [&](const QString& finger) {
        virtualReaders.Queue(QList<QByteArray>(reader.EnrollStages(), TVirtualFprint::Impression(finger)));
        return reader.Enroll({}, 60000);
    };
    const QStringList others{enrol(QStringLiteral("arch")), enrol(QStringLiteral("loop-right")),
                             enrol(QStringLiteral("tented_arch"))};
    QList<QPair<int, QString>> templates;
    for (int i = 1; i < count; ++i)
        templates.append({i, others.at(i % others.size())});
    templates.append({count, enrol(QStringLiteral("whorl"))});
    const auto gallery = reader.LoadGallery(templates);
    const QByteArray probe = TVirtualFprint::Impression(QStringLiteral("whorl"), {5, 3});

    int found = 0;
    for (auto _ : state) {
        virtualReaders.Queue({probe});
        found = reader.Identify(*gallery, 600000);
        benchmark::DoNotOptimize(found);
    }
    if (found != count)
        state.SkipWithError("the finger sought was not found");
    state.counters["prints/s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneToManyThroughLibfprint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv); // the sample prints are read as images
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
