// How long the window goes without a frame while "Batch: all patients…" exports 20 patients with
// twelve photos each: the real main window (software renderer, offscreen) with a spinning item
// that asks for a frame on every tick, timed between its frames while the batch runs, twice in one
// process. The goal is a longest gap under 100 ms.
#include "Calipra/App/AppModel.h"
#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/ScriptedPrompter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Store/LibraryStore.h"

#include "bench/support/MainWindow.h"
#include "bench/support/SyntheticPhoto.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(CalipraPlugin)

namespace {

using namespace calipra;

constexpr int kPatients = 20;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "frame gap benchmark: %s\n", what);
    std::exit(1);
}

// Twelve 3-megapixel camera-like photos in the library folder, shared by every patient's series.
QList<PhotoRecord> writePhotos(const QString& photoDirectory)
{
    QDir().mkpath(photoDirectory);
    QList<PhotoRecord> photos;
    for (const ABOSlot slot : ABOSlots::photoSlots()) {
        const QImage image = bench::SyntheticPhoto::make(11 + static_cast<quint32>(slot))
                                 .scaled(2000, 1500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString fileRef = rawValue(slot) + QStringLiteral(".jpg");
        const std::optional<QByteArray> jpeg = ImageCodec::encode(image, ImageCodec::ImageFormat::jpeg, 92);
        if (!jpeg || !ImageCodec::writeFileAtomically(QDir(photoDirectory).filePath(fileRef), *jpeg))
            fail("cannot write the photos");
        PhotoRecord photo;
        photo.id = QUuid::createUuid();
        photo.slot = slot;
        photo.fileRef = fileRef;
        photos.append(photo);
    }
    return photos;
}

// The library, the model on it and the real window showing it, made once.
struct Scene {
    Scene()
    {
        if (!folder.isValid())
            fail("cannot create a folder");
        const QString dataDirectory = QDir(folder.path()).filePath(QStringLiteral("Calipra"));
        model = std::make_unique<AppModel>(dataDirectory, folder.filePath(QStringLiteral("settings.json")), &answers);
        const QList<PhotoRecord> photos = writePhotos(model->session().photoDirectory());
        for (int index = 1; index <= kPatients; ++index) {
            if (!model->patients().addPatient(QStringLiteral("P%1").arg(index, 2, 10, QLatin1Char('0'))))
                fail("cannot add a patient");
        }
        LibraryStore store(LibraryLayout::databasePath(dataDirectory));
        for (const Patient& patient : model->patients().listed()) {
            Series series{QUuid::createUuid(), patient.id, SeriesStage::t0(), Timestamp::now(), QString(), {}};
            for (const PhotoRecord& photo : photos)
                series.assign(photo);
            store.save(series);
        }
        model->patients().reload();
        answers.setFolderAnswer(folder.filePath(QStringLiteral("out")));
        QDir().mkpath(folder.filePath(QStringLiteral("out")));

        window = &bench::MainWindow::load(engine, *model, updater, windowPrompter);
        // Asks for a frame on every animation tick, as anything moving on screen does.
        QQmlComponent spinner(&engine);
        spinner.setData(
            "import QtQuick\nRectangle { width: 16; height: 16; color: \"red\"\n"
            "  RotationAnimation on rotation { from: 0; to: 360; duration: 500; loops: Animation.Infinite } }",
            QUrl());
        auto* item = qobject_cast<QQuickItem*>(spinner.create());
        if (item == nullptr)
            fail("the spinner does not load");
        item->setParentItem(window->contentItem());
        QObject::connect(
            window, &QQuickWindow::afterRendering, window, [this] { frames.append(clock.elapsed()); },
            Qt::DirectConnection);
        clock.start();
        waitForFirstFrames();
    }

    // A user starts a batch in a window that has been painted: its first frames, which build every
    // glyph and picture of the window once, belong to start-up, not to the batch.
    void waitForFirstFrames()
    {
        QEventLoop loop;
        QObject::connect(window, &QQuickWindow::afterRendering, &loop, [&] {
            if (frames.size() >= 10)
                loop.quit();
        });
        loop.exec();
    }

    QTemporaryDir folder;
    ScriptedPrompter answers;
    std::unique_ptr<AppModel> model;
    UpdaterController updater{QVersionNumber(1, 0, 0)};
    QuickPrompter windowPrompter;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    QElapsedTimer clock;
    QList<qint64> frames;
};

void waitForBatchEnd(const AppModel& model)
{
    QEventLoop loop;
    QObject::connect(&model.exports(), &ExportsController::batchProgressChanged, &loop, [&] {
        if (!model.exports().batchProgress())
            loop.quit();
    });
    if (model.exports().batchProgress())
        loop.exec();
}

void BM_LongestFrameGapDuringBatchExportAll(benchmark::State& state)
{
    // Kept to the end of the process: the window must not outlive the application object.
    static Scene& scene = *new Scene;
    qint64 longestGap = 0;
    qint64 longestGapAt = 0;
    int gapsOver100 = 0;
    qint64 startCall = 0;
    // The first batch of a process also pays for loading the codecs and fonts.
    qint64 longestLaterGap = 0;
    int batches = 0;
    qsizetype frameCount = 0;
    for (auto _ : state) {
        scene.frames.clear();
        const qint64 start = scene.clock.elapsed();
        scene.model->exports().batchExportAll();
        startCall = std::max(startCall, scene.clock.elapsed() - start);
        if (!scene.model->exports().batchProgress())
            fail("the batch did not start");
        waitForBatchEnd(*scene.model);
        const qint64 end = scene.clock.elapsed();
        QList<qint64> times{start};
        times.append(scene.frames);
        times.append(end);
        for (qsizetype index = 1; index < times.size(); ++index) {
            const qint64 gap = times[index] - times[index - 1];
            gapsOver100 += gap > 100 ? 1 : 0;
            if (batches > 0)
                longestLaterGap = std::max(longestLaterGap, gap);
            if (gap > longestGap) {
                longestGap = gap;
                longestGapAt = times[index - 1] - start;
            }
        }
        frameCount += scene.frames.size();
        ++batches;
        scene.model->setAlert({});
    }
    state.counters["longest_frame_gap_ms"] = static_cast<double>(longestGap);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frameCount), benchmark::Counter::kAvgIterations);
    state.counters["series"] = kPatients;
    state.counters["longest_gap_after_first_batch_ms"] = static_cast<double>(longestLaterGap);
    state.counters["gaps_over_100ms"] = gapsOver100;
    // The part of starting the batch that runs on the window's thread.
    state.counters["start_call_ms"] = static_cast<double>(startCall);
    state.counters["longest_gap_starts_at_ms"] = static_cast<double>(longestGapAt);
}
BENCHMARK(BM_LongestFrameGapDuringBatchExportAll)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return calipra::bench::MainWindow::runHeadless(argc, argv);
}
