// A folder import of 40 camera-sized photos (12 MP JPEGs) in four patient folders of ten and in forty
// folders of one, on every core and on one worker thread: photos per second, the peak resident memory
// and the longest time the main thread could not react. Against it, `vips copy IN OUT[strip,Q=95]`
// of libvips on the same 40 photos, one process per photo and as many at once as there are cores.
#include "Calipra/App/AppModel.h"
#include "Calipra/Editing/PhotoClassifier.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include "bench/support/PeakMemory.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace calipra;

constexpr int kPhotoCount = 40;

// Every fourth photo a portrait, so that faces are found and crops centred on them; the others
// reddish close-ups.
QImage cameraPhoto(int index)
{
    const QImage photo
        = bench::SyntheticPhoto::make(static_cast<quint32>(index + 1), {.red = 50, .green = -50, .blue = -60});
    return index % 4 == 0 ? bench::SyntheticPhoto::withPortrait(photo) : photo;
}

// The card: the photos in that many folders, written once per run on every core.
QString cardFolder(int folders)
{
    static QHash<int, std::shared_ptr<QTemporaryDir>> cards;
    if (const auto written = cards.constFind(folders); written != cards.constEnd())
        return (*written)->path();
    const auto card = std::make_shared<QTemporaryDir>();
    cards.insert(folders, card);
    {
        QList<int> indices;
        for (int index = 0; index < kPhotoCount; ++index)
            indices.append(index);
        const int perFolder = kPhotoCount / folders;
        const QList<bool> written = QtConcurrent::blockingMapped(indices, [&](int index) {
            const QString folder = card->filePath(QStringLiteral("P%1").arg(index / perFolder));
            const std::optional<QByteArray> jpeg
                = ImageCodec::encode(cameraPhoto(index), ImageCodec::ImageFormat::jpeg, 92);
            return QDir().mkpath(folder) && jpeg
                   && ImageCodec::writeFileAtomically(QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(index)),
                                                      *jpeg);
        });
        if (!card->isValid() || written.contains(false)) {
            std::fprintf(stderr, "cannot write the benchmark photos\n");
            std::exit(1);
        }
        // The landmark model loads on first use; that is start-up, not import.
        benchmark::DoNotOptimize(PhotoClassifier::slotScores(cameraPhoto(0).scaled(1024, 768)));
    }
    return card->path();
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

// range(0): worker threads, 0 for one per core; range(1): patient folders.
void folderImport(benchmark::State& state)
{
    const int folders = static_cast<int>(state.range(1));
    const QString card = cardFolder(folders);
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
        const long long residentBefore = bench::PeakMemory::startMeasuring();
        model.imports().bulkImport(card);
        loop.exec();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.counters["peak_rss_MB"] = static_cast<double>(bench::PeakMemory::peakResidentBytes()) / (1024.0 * 1024.0);
        state.counters["peak_growth_MB"]
            = static_cast<double>(bench::PeakMemory::peakResidentBytes() - residentBefore) / (1024.0 * 1024.0);
        state.SetIterationTime(seconds);
        state.counters["photos_per_s"] = kPhotoCount / seconds;
        state.counters["longest_stall_ms"] = static_cast<double>(stalls.longestMilliseconds());
        state.counters["threads"] = threads;
        if (threads == 1)
            g_singleThreadSeconds = seconds;
        else if (g_singleThreadSeconds > 0.0)
            state.counters["speedup"] = g_singleThreadSeconds / seconds;
        if (model.alert().isEmpty() || model.patients().listed().size() != folders)
            state.SkipWithError("the import did not finish as planned");
    }
}

// Every photo of the card in 40 folders through `vips copy`, as many processes at once as cores.
void BM_LibvipsCopyStripOnEveryCore(benchmark::State& state)
{
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    if (vips.isEmpty()) {
        state.SkipWithError("vips is not installed (libvips-tools)");
        return;
    }
    const QDir card(cardFolder(kPhotoCount));
    QStringList photos;
    for (const QString& folder : card.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& photo : QDir(card.filePath(folder)).entryList(QDir::Files))
            photos.append(card.filePath(folder + QLatin1Char('/') + photo));
    }
    const int cores = QThread::idealThreadCount();
    for (auto _ : state) {
        QTemporaryDir output;
        QElapsedTimer clock;
        clock.start();
        QList<std::shared_ptr<QProcess>> running;
        for (qsizetype index = 0; index < photos.size(); ++index) {
            if (running.size() == cores) {
                running.first()->waitForFinished(-1);
                running.removeFirst();
            }
            auto process = std::make_shared<QProcess>();
            process->start(vips, {QStringLiteral("copy"), photos[index],
                                  output.filePath(QStringLiteral("%1.jpg[strip,Q=95]").arg(index))});
            running.append(process);
        }
        for (const std::shared_ptr<QProcess>& process : running)
            process->waitForFinished(-1);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["photos_per_s"] = kPhotoCount / seconds;
        if (QDir(output.path()).entryList(QDir::Files).size() != photos.size())
            state.SkipWithError("vips did not write every photo");
    }
}

} // namespace

// One worker thread first, so that the run on every core can report its speed-up. The CPU column
// counts every thread of the process: the work done, however busy the machine is otherwise.
BENCHMARK(folderImport)
    ->Args({1, 4})
    ->Args({0, 4})
    ->Args({0, 40})
    ->Iterations(1)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LibvipsCopyStripOnEveryCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    bench::PeakMemory::returnFreedMemoryToTheSystem();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
