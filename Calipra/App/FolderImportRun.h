#pragma once

#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/PhotoClassification.h"
#include "Calipra/App/PlacementPlan.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace calipra {

// Runs a folder import group by group without blocking its thread: every photo is classified and
// copied on the pool's threads, while placing and filing happen on the run's own thread in plan
// order, each filing in its own pass of the event loop. A group is placed as soon as its photos are
// classified, so the copies of many groups share the pool; only a group whose key an earlier group
// still being copied has waits for that one's filing, as it plans on what that one files. The
// outcome equals doing the groups one by one.
class FolderImportRun : public QObject {
    Q_OBJECT

public:
    struct Steps {
        // Worker threads: the slot scores and features of one photo, none when it cannot be read.
        std::function<std::optional<PhotoClassification>(const QString& path)> classify;
        // Worker threads: one photo copied into the library.
        std::function<IntakeResult(const PlacementPlan::Import& import)> copy;
        // The run's thread, once all earlier groups are filed: what to copy for the group.
        std::function<QList<PlacementPlan::Import>(qsizetype group,
                                                   const QList<std::optional<PhotoClassification>>& classified)>
            place;
        // The run's thread: the copies of the group, one per import in its order.
        std::function<void(qsizetype group, const QList<IntakeResult>& copies)> file;
        // The run's thread, after the last group; the run then deletes itself.
        std::function<void()> finish;
    };

    // `groups` holds the image files of each group, in plan order, and `keys` what each group files
    // into (a patient's code), one per group.
    FolderImportRun(QList<QStringList> groups, QStringList keys, Steps steps, QThreadPool& pool,
                    QObject* parent = nullptr);

    // Queues the classification of every photo and returns; the steps follow from the event loop.
    void start();

private:
    struct Group {
        QList<std::optional<PhotoClassification>> scores;
        qsizetype scoresPending = 0;
        QList<PlacementPlan::Import> imports;
        QList<IntakeResult> copies;
        qsizetype copiesPending = 0;
        bool placed = false;
    };

    void classified(qsizetype group, qsizetype photo, std::optional<PhotoClassification> scores);
    void copied(qsizetype group, qsizetype import, IntakeResult copy);
    // Places, files and finishes whatever is ready, in order.
    void advance();
    void placeReadyGroups();
    // Whether a group before `group` with its key is not filed yet.
    [[nodiscard]] bool waitsForEarlierGroup(qsizetype group) const;

    QList<QStringList> m_paths;
    QStringList m_keys;
    QList<Group> m_groups;
    Steps m_steps;
    QThreadPool& m_pool;
    // The next group to file, and the next to place.
    qsizetype m_next = 0;
    qsizetype m_nextPlaced = 0;
};

} // namespace calipra
