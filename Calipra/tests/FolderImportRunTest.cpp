#include "Calipra/App/FolderImportRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace calipra {
namespace {

// What the run's thread did, in order: "place 1", "file 0"...
struct Journal {
    QStringList steps;
    bool finished = false;
};

// Groups 0 and 2 file into the same patient, group 1 into another. Group 0's copy holds its worker
// until group 1 is placed: a run that waited for each group's filing before placing the next would
// never place it, and the copy gives up after a few seconds.
TEST(FolderImportRun, PlacesOtherPatientsGroupsWhileOneCopiesAndAPatientsLaterGroupAfterItsFiling)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    const auto journal = std::make_shared<Journal>();
    const auto secondPlaced = std::make_shared<QSemaphore>();
    FolderImportRun::Steps steps;
    steps.classify = [](const QString&) { return std::optional<PhotoClassification>(PhotoClassification{}); };
    steps.copy = [secondPlaced](const PlacementPlan::Import& import) {
        if (import.path == QLatin1String("g0"))
            secondPlaced->tryAcquire(1, 5000);
        return IntakeResult{};
    };
    steps.place = [journal, secondPlaced](qsizetype group, const QList<std::optional<PhotoClassification>>&) {
        journal->steps.append(QStringLiteral("place %1").arg(group));
        if (group == 1)
            secondPlaced->release();
        return QList<PlacementPlan::Import>{{QStringLiteral("g%1").arg(group), std::nullopt}};
    };
    steps.file = [journal](qsizetype group, const QList<IntakeResult>& copies) {
        EXPECT_EQ(copies.size(), 1);
        journal->steps.append(QStringLiteral("file %1").arg(group));
    };
    steps.finish = [journal] { journal->finished = true; };

    (new FolderImportRun({{"a"}, {"b"}, {"c"}}, {"P1", "P2", "P1"}, std::move(steps), pool))->start();
    const QDeadlineTimer deadline(30000);
    while (!journal->finished && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }

    ASSERT_TRUE(journal->finished);
    EXPECT_EQ(journal->steps, QStringList({"place 0", "place 1", "file 0", "place 2", "file 1", "file 2"}));
}

} // namespace
} // namespace calipra
