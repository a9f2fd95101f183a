#pragma once

#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/PlacementPlan.h"
#include "Calipra/Editing/SlotScores.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace calipra {

// Runs a folder import group by group without blocking its thread: every photo is classified and
// copied on the pool's threads, while placing and filing happen on the run's own thread, one group
// at a time and in plan order, each in its own pass of the event loop. Classification runs ahead
// for later groups, so both cores stay busy; the outcome equals doing the groups one by one.
class FolderImportRun : public QObject {
    Q_OBJECT

public:
    struct Steps {
        // Worker threads: the slot scores of one photo, none when it cannot be read.
        std::function<std::optional<SlotScores>(const QString& path)> classify;
        // Worker threads: one photo copied into the library.
        std::function<IntakeResult(const PlacementPlan::Import& import)> copy;
        // The run's thread, once all earlier groups are filed: what to copy for the group.
        std::function<QList<PlacementPlan::Import>(qsizetype group, const QList<std::optional<SlotScores>>& scores)>
            place;
        // The run's thread: the copies of the group, one per import in its order.
        std::function<void(qsizetype group, const QList<IntakeResult>& copies)> file;
        // The run's thread, after the last group; the run then deletes itself.
        std::function<void()> finish;
    };

    // `groups` holds the image files of each group, in plan order.
    FolderImportRun(QList<QStringList> groups, Steps steps, QThreadPool& pool, QObject* parent = nullptr);

    // Queues the classification of every photo and returns; the steps follow from the event loop.
    void start();

private:
    struct Group {
        QList<std::optional<SlotScores>> scores;
        qsizetype scoresPending = 0;
        QList<PlacementPlan::Import> imports;
        QList<IntakeResult> copies;
        qsizetype copiesPending = 0;
        bool placed = false;
    };

    void classified(qsizetype group, qsizetype photo, std::optional<SlotScores> scores);
    void copied(qsizetype group, qsizetype import, IntakeResult copy);
    // Places, files and finishes whatever is ready, in order.
    void advance();

    QList<QStringList> m_paths;
    QList<Group> m_groups;
    Steps m_steps;
    QThreadPool& m_pool;
    qsizetype m_next = 0;
};

} // namespace calipra
