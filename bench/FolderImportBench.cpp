// A folder import of 40 camera-sized photos (12 MP JPEGs) in four patient folders, on every core and
// on one worker thread: photos per second, and the longest time the main thread could not react.
#include "Calipra/App/AppModel.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace calipra;

constexpr int kPatients = 4;
constexpr int kPhotosPerPatient = 10;
constexpr int kPhotoCount = kPatients * kPhotosPerPatient;

// Every fourth photo a portrait, so that faces are found and crops centred on them; the others
// reddish close-ups.
QImage cameraPhoto(int index)
{
    const QImage photo
        = bench::SyntheticPhoto::make(static_cast<quint32>(index + 1), {.red = 50, .green = -50, .blue = -60});
    return index % 4 == 0 ? bench::SyntheticPhoto::withPortrait(photo) : photo;
}

// The card: four folders of ten photos, written once per run on every core.
const QString& cardFolder()
{
    static QTemporaryDir card;
    static const QString path = [] {
        QList<int> indices;
        for (int index = 0; index < kPhotoCount; ++index)
            indices.append(index);
        const QList<bool> written = QtConcurrent::blockingMapped(indices, [](int index) {
            const QString folder = card.filePath(QStringLiteral("P%1").arg(index / kPhotosPerPatient));
            const std::optional<QByteArray> jpeg
                = ImageCodec::encode(cameraPhoto(index), ImageCodec::ImageFormat::jpeg, 92);
            return QDir().mkpath(folder) && jpeg
                   && ImageCodec::writeFileAtomically(QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(index)),
                                                      *jpeg);
        });
        if (!card.isValid() || written.contains(false)) {
            std::fprintf(stderr, "cannot write the benchmark photos\n");
            std::exit(1);
        }
        // The landmark model loads on first use; that is start-up, not import.
        benchmark::DoNotOptimize(PhotoClassifier::slotScores(cameraPhoto(0).scaled(1024, 768)));
        return card.path();
    }();
    return path;
}

// Ticks on the main thread as often as it can; the longest gap between ticks is the longest stall.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start();
    }

    [[nodiscard]] qint64 longestMilliseconds() const { return std::max(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

double g_singleThreadSeconds = 0.0;

// range(0): worker threads, 0 for one per core.
void folderImport(benchmark::State& state)
{
    const QString& card = cardFolder();
    const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : QThread::idealThreadCount();
    for (auto _ : state) {
        QTemporaryDir library;
        AppModel model(library.filePath(QStringLiteral("Calipra")), library.filePath(QStringLiteral("settings.ini")));
        model.session().setBackgroundThreadCount(threads);
        QEventLoop loop;
        QObject::connect(&model.imports(), &ImportController::bulkProgressChanged, &loop, [&] {
            if (!model.imports().bulkProgress())
                loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        StallMeter stalls;
        model.imports().bulkImport(card);
        loop.exec();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["photos_per_s"] = kPhotoCount / seconds;
        state.counters["longest_stall_ms"] = static_cast<double>(stalls.longestMilliseconds());
        state.counters["threads"] = threads;
        if (threads == 1)
            g_singleThreadSeconds = seconds;
        else if (g_singleThreadSeconds > 0.0)
            state.counters["speedup"] = g_singleThreadSeconds / seconds;
        if (model.alert().isEmpty() || model.patients().listed().size() != kPatients)
            state.SkipWithError("the import did not finish as planned");
    }
}

} // namespace

// One worker thread first, so that the run on every core can report its speed-up. The CPU column
// counts every thread of the process: the work done, however busy the machine is otherwise.
BENCHMARK(folderImport)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
