// Whole calipra-cli writers started at once on one library, as a script running commands side by
// side starts them: `photo CODE SLOT rotate 1` on 36 different slots of three patients, against the
// same command run alone. Goal: the 36 together finish within about 36 times one alone (the lock
// hands the library from one writer to the next without a gap), reported as `ratio`.
#include "bench/support/ApplicationMain.h"
#include "bench/support/SyntheticPhoto.h"

#include "CalipraKit/Codec/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace calipra;

const QStringList kSlots{"frontalRest",      "frontalSmiling",    "profileRight", "profileLeft",
                         "intraoralFrontal", "intraoralOpenBite", "buccalRight",  "buccalLeft",
                         "occlusalUpper",    "occlusalLower",     "panoramic",    "ceph"};
const QStringList kPatients{"P1", "P2", "P3"};

// A library of three patients with a 4-megapixel photo in every slot, made once.
class Library {
public:
    Library()
    {
        const QImage photo = bench::SyntheticPhoto::make(3).scaled(2400, 1800);
        const QString file = m_folder.filePath("photo.jpg");
        const std::optional<QByteArray> jpeg = ImageCodec::encode(photo, ImageCodec::ImageFormat::jpeg, 92);
        m_ready = jpeg && ImageCodec::writeFileAtomically(file, *jpeg);
        for (const QString& code : kPatients) {
            m_ready = m_ready && run({"patients", "add", code});
            for (const QString& slot : kSlots)
                m_ready = m_ready && run({"import", code, file, "--slot", slot});
        }
    }

    [[nodiscard]] bool ready() const { return m_ready; }

    [[nodiscard]] std::unique_ptr<QProcess> start(const QStringList& arguments) const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("CALIPRA_LOCK_WAIT_SECONDS", "600");
        variables.insert("CALIPRA_MODEL_DIR", "/nonexistent/models");
        process->setProcessEnvironment(variables);
        process->start(QStringLiteral(CALIPRA_CLI_PATH), QStringList{"--data-dir", m_folder.filePath("library"),
                                                                     "--settings", m_folder.filePath("settings.json")}
                                                             + arguments);
        return process;
    }

    // Starts every command, then waits for all; true when each succeeded.
    [[nodiscard]] bool runAtOnce(const QList<QStringList>& commands) const
    {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& command : commands)
            processes.push_back(start(command));
        bool succeeded = true;
        for (const auto& process : processes) {
            succeeded = process->waitForFinished(600000) && process->exitStatus() == QProcess::NormalExit
                        && process->exitCode() == 0 && succeeded;
        }
        return succeeded;
    }

    [[nodiscard]] bool run(const QStringList& command) const { return runAtOnce({command}); }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};

const Library& library()
{
    static const Library made;
    return made;
}

QList<QStringList> rotates(int count)
{
    QList<QStringList> commands;
    for (int index = 0; index < count; ++index)
        commands.append({"photo", kPatients[index / kSlots.size() % kPatients.size()], kSlots[index % kSlots.size()],
                         "rotate", "1"});
    return commands;
}

// Milliseconds one rotate takes alone, the middle of five.
double aloneMilliseconds()
{
    static const double measured = [] {
        std::vector<qint64> times;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer clock;
            clock.start();
            if (!library().run(rotates(1).first()))
                return -1.0;
            times.push_back(clock.elapsed());
        }
        std::sort(times.begin(), times.end());
        return static_cast<double>(times[times.size() / 2]);
    }();
    return measured;
}

void BM_WritersAtOnce(benchmark::State& state)
{
    if (!library().ready() || aloneMilliseconds() < 0) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    double together = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!library().runAtOnce(rotates(count))) {
            state.SkipWithError("a writer failed");
            return;
        }
        together = static_cast<double>(clock.elapsed());
    }
    state.counters["alone_ms"] = aloneMilliseconds();
    state.counters["per_writer_ms"] = together / count;
    state.counters["ratio"] = together / (aloneMilliseconds() * count);
}

BENCHMARK(BM_WritersAtOnce)->Arg(1)->Arg(12)->Arg(36)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return calipra::bench::runInApplication(argc, argv);
}
