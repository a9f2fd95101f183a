/*
 * Drives the import with two cursors into the groups: m_nextPlaced, the next group to place, and
 * m_next, the next to file, which never overtakes it. Job results come back through classified()
 * and copied(), which count down a group's pending work and call advance() when it matters.
 * advance() places what it can, files at most one group and queues itself again until all are
 * filed, then finishes.
 */
#include "Calipra/App/FolderImportRun.h"

#include "Calipra/App/BackgroundJob.h"

#include <utility>

namespace calipra {

// m_groups takes its size from m_paths, as `groups` has been moved from by then; m_paths must
// therefore stay declared before m_groups.
FolderImportRun::FolderImportRun(QList<QStringList> groups, QStringList keys, Steps steps, QThreadPool& pool,
                                 QObject* parent)
    : QObject(parent)
    , m_paths(std::move(groups))
    , m_keys(std::move(keys))
    , m_groups(m_paths.size())
    , m_steps(std::move(steps))
    , m_pool(pool)
{
}

void FolderImportRun::start()
{
    for (qsizetype group = 0; group < m_paths.size(); ++group) {
        m_groups[group].scores.resize(m_paths[group].size());
        m_groups[group].scoresPending = m_paths[group].size();
        for (qsizetype photo = 0; photo < m_paths[group].size(); ++photo) {
            runInBackground(
                m_pool, JobPriority::folderClassification, this,
                [classify = m_steps.classify, path = m_paths[group][photo]] { return classify(path); },
                [this, group, photo](std::optional<PhotoClassification> scores) {
                    classified(group, photo, std::move(scores));
                });
        }
    }
    // Empty groups and an empty plan move on without any job.
    QMetaObject::invokeMethod(this, &FolderImportRun::advance, Qt::QueuedConnection);
}

void FolderImportRun::classified(qsizetype group, qsizetype photo, std::optional<PhotoClassification> scores)
{
    m_groups[group].scores[photo] = std::move(scores);
    // A later group that is complete first needs no call here: placeReadyGroups() picks it up when
    // m_nextPlaced reaches it.
    if (--m_groups[group].scoresPending == 0 && group == m_nextPlaced)
        advance();
}

void FolderImportRun::copied(qsizetype group, qsizetype import, IntakeResult copy)
{
    m_groups[group].copies[import] = std::move(copy);
    if (--m_groups[group].copiesPending == 0)
        advance();
}

bool FolderImportRun::waitsForEarlierGroup(qsizetype group) const
{
    // With keys A, B, A and m_next at 0, group 2 waits; once group 0 is filed, m_next is 1, only B
    // is left before it, and it may be placed.
    for (qsizetype earlier = m_next; earlier < group; ++earlier) {
        if (m_keys.value(earlier) == m_keys.value(group))
            return true;
    }
    return false;
}

void FolderImportRun::placeReadyGroups()
{
    while (m_nextPlaced < m_groups.size() && m_groups[m_nextPlaced].scoresPending == 0
           && !waitsForEarlierGroup(m_nextPlaced)) {
        const qsizetype index = m_nextPlaced++;
        Group& group = m_groups[index];
        group.placed = true;
        group.imports = m_steps.place(index, group.scores);
        group.copies.resize(group.imports.size());
        // Without imports no copied() call will follow; the count of 0 lets advance() file the
        // group as it stands.
        group.copiesPending = group.imports.size();
        for (qsizetype import = 0; import < group.imports.size(); ++import) {
            runInBackground(
                m_pool, JobPriority::folderCopy, this,
                [copy = m_steps.copy, request = group.imports[import]] { return copy(request); },
                [this, index, import](IntakeResult copy) { copied(index, import, std::move(copy)); });
        }
    }
}

void FolderImportRun::advance()
{
    placeReadyGroups();
    if (m_next < m_groups.size()) {
        const Group& group = m_groups[m_next];
        if (!group.placed || group.copiesPending > 0)
            return;
        m_steps.file(m_next, group.copies);
        ++m_next;
        // Each group is filed in a pass of its own, so the window redraws in between; a group that
        // waited for this one may be placed now.
        if (m_next < m_groups.size()) {
            QMetaObject::invokeMethod(this, &FolderImportRun::advance, Qt::QueuedConnection);
            return;
        }
    }
    if (m_next == m_groups.size()) {
        // Steps past the end so that finish() runs once: an advance() still queued then meets
        // neither condition.
        ++m_next;
        m_steps.finish();
        deleteLater();
    }
}

} // namespace calipra
