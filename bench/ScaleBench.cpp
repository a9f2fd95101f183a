// How the real main window (software renderer, offscreen) copes with a large library (see
// ScaleLibrary). For each N it measures the start up to the first frame, selecting a patient
// up to the frame that shows it, one keystroke in the search field up to the next frame, and the
// resident memory while stepping through 500 patients with their thumbnails shown.
// Goals: start < 1.0 s, select < 50 ms, keystroke < 30 ms, memory < 400 MB and flat after the
// first 100 patients, none of them growing faster than the patient count.
#include "Calipra/App/AppModel.h"
#include "Calipra/App/ScriptedPrompter.h"

#include "bench/support/MainWindow.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/ScaleLibrary.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(CalipraPlugin)

namespace {

using namespace calipra;

constexpr int kSteppedPatients = 500;
constexpr int kFrameTimeoutMs = 600000;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "scale benchmark: %s\n", what);
    std::exit(1);
}

double megabytes(long long bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

long long residentBytes()
{
    return calipra::bench::PeakMemory::statusKilobytes("VmRSS:") * 1024LL;
}

// Milliseconds from now until the window has rendered a frame after `action`.
template <typename Action> double msUntilNextFrame(QQuickWindow& window, Action&& action)
{
    QEventLoop loop;
    const QMetaObject::Connection rendered
        = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &loop, [&] { fail("no frame came"); });
    QElapsedTimer clock;
    clock.start();
    action();
    loop.exec();
    QObject::disconnect(rendered);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Lets the thumbnail jobs of the shown patient finish and the window draw their results.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Window {
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

// Through the visual tree: QML items need not be QObject children of the item they sit in.
QQuickItem* findItemUnder(QQuickItem* item, const QString& objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItemUnder(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem* findItem(QQuickWindow& window, const char* objectName)
{
    QQuickItem* item = findItemUnder(window.contentItem(), QString::fromLatin1(objectName));
    if (item == nullptr)
        fail("an item of the window is missing");
    return item;
}

void typeKey(QQuickWindow& window, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
}

void BM_LargeLibrary(benchmark::State& state)
{
    const int patientCount = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    if (!folder.isValid())
        fail("cannot create a folder");
    const QString dataDirectory = bench::ScaleLibrary::of(patientCount, "scale");

    ScriptedPrompter answers;
    UpdaterController updater{QVersionNumber(1, 0, 0)};
    QuickPrompter windowPrompter;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto model
            = std::make_unique<AppModel>(dataDirectory, folder.filePath(QStringLiteral("settings.json")), &answers);
        const double modelMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        auto shown = std::make_unique<Window>();
        QQuickWindow* window = &bench::MainWindow::load(shown->engine, *model, updater, windowPrompter);
        msUntilNextFrame(*window, [] {});
        const double startMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window->requestActivate();
        settle(200);

        // Patients from the middle of the list, so that a list that builds rows lazily has to
        // reach them too.
        const QList<Patient> patients = model->patients().listed();
        double selectTotal = 0;
        double selectWorst = 0;
        constexpr int kSelections = 20;
        for (int step = 0; step < kSelections; ++step) {
            const QUuid id = patients.at((patients.size() / 2 + step * 7) % patients.size()).id;
            const double ms = msUntilNextFrame(*window, [&] { model->patients().clickPatient(id); });
            selectTotal += ms;
            selectWorst = std::max(selectWorst, ms);
        }

        QQuickItem* searchField = findItem(*window, "searchField");
        searchField->forceActiveFocus();
        double keystrokeTotal = 0;
        double keystrokeWorst = 0;
        // A search that narrows step by step, then widens again as it is erased.
        const QList<std::pair<Qt::Key, QString>> keys{
            {Qt::Key_P, QStringLiteral("P")}, {Qt::Key_0, QStringLiteral("0")}, {Qt::Key_1, QStringLiteral("1")},
            {Qt::Key_2, QStringLiteral("2")}, {Qt::Key_Backspace, QString()},   {Qt::Key_Backspace, QString()},
            {Qt::Key_Backspace, QString()},   {Qt::Key_Backspace, QString()}};
        QString longestSearch;
        for (const auto& [key, text] : keys) {
            const double ms = msUntilNextFrame(*window, [&] { typeKey(*window, key, text); });
            keystrokeTotal += ms;
            keystrokeWorst = std::max(keystrokeWorst, ms);
            longestSearch = std::max(longestSearch, searchField->property("text").toString(),
                                     [](const QString& a, const QString& b) { return a.size() < b.size(); });
        }
        if (longestSearch != QLatin1String("P012") || !searchField->property("text").toString().isEmpty())
            fail("the keystrokes did not reach the search field");

        long long residentAfter100 = 0;
        const int stepped = std::min(kSteppedPatients, static_cast<int>(patients.size()));
        for (int index = 0; index < stepped; ++index) {
            msUntilNextFrame(*window, [&] { model->patients().clickPatient(patients.at(index).id); });
            settle(25);
            if (index + 1 == std::min(100, stepped))
                residentAfter100 = residentBytes();
        }
        const long long residentAfterStepping = residentBytes();

        state.counters["start_ms"] = startMs;
        state.counters["model_ms"] = modelMs;
        state.counters["select_ms"] = selectTotal / kSelections;
        state.counters["select_worst_ms"] = selectWorst;
        state.counters["keystroke_ms"] = keystrokeTotal / static_cast<double>(keys.size());
        state.counters["keystroke_worst_ms"] = keystrokeWorst;
        state.counters["rss_after_100_mb"] = megabytes(residentAfter100);
        state.counters["rss_after_500_mb"] = megabytes(residentAfterStepping);
        // The window goes before the model it binds to.
        shown.reset();
        model.reset();
    }
    state.counters["patients"] = patientCount;
}
BENCHMARK(BM_LargeLibrary)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return calipra::bench::MainWindow::runHeadless(argc, argv);
}
