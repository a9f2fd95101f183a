#include "Calipra/App/imports/ImportController.h"

#include "Calipra/App/patients/PatientsController.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/settings/SettingsController.h"

#include "Calipra/App/CountPhrases.h"
#include "Calipra/App/FolderImportRun.h"
#include "Calipra/App/ImportFeatures.h"
#include "Calipra/App/PhotoIntake.h"
#include "Calipra/App/PhotoPlacement.h"
#include "Calipra/App/Prompter.h"
#include "Calipra/App/SeriesFiles.h"
#include "Calipra/App/WriteFailure.h"
#include "CalipraKit/BulkImport/BulkImportPlanner.h"

#include <QHash>

#include <algorithm>

namespace calipra {
namespace {

// What a folder import carries from group to group on the main thread.
struct FolderImportTally {
    BulkImportPlan plan;
    std::optional<QUuid> clinicID;
    // Code to patient; the oldest patient of a code wins.
    QHash<QString, QUuid> knownPatients;
    // The groups placed but not filed yet: their series, what is being copied into it and how its
    // photos were classified; no series for a group whose patient could not be saved.
    struct OpenGroup {
        std::optional<Series> series;
        PlacementPlan placement;
        QList<std::optional<PhotoClassification>> classified;
    };
    QHash<qsizetype, OpenGroup> openGroups;
    // The features of the photos filed into slots so far, kept once the run ends.
    QList<std::pair<FiledPhoto, PhotoFeatures>> filedFeatures;
    int done = 0;
    int placed = 0;
    int unreadable = 0;
    int newPatients = 0;
    // Photos of groups whose patient or series could not be saved, and the last reason.
    int unsaved = 0;
    QString failure;
};

// The known patient with the code, or a new one of the import's clinic, saved; none when saving
// failed.
std::optional<QUuid> patientWithCode(FolderImportTally& tally, LibraryStore& store, const QString& code)
{
    if (const QUuid known = tally.knownPatients.value(code); !known.isNull())
        return known;
    Patient patient;
    patient.id = QUuid::createUuid();
    patient.code = code;
    patient.createdAt = Timestamp::now();
    patient.clinicID = tally.clinicID;
    try {
        store.save(patient);
    } catch (const std::exception& error) {
        tally.failure = WriteFailure::reason(error);
        return std::nullopt;
    }
    tally.knownPatients.insert(code, patient.id);
    ++tally.newPatients;
    return patient.id;
}

// The patient's first series at T0, or a new one that is not saved yet.
Series seriesAtT0(const QList<Series>& stored, const QUuid& patientID)
{
    const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                    [](const Series& series) { return series.stage == SeriesStage::t0(); });
    if (found != stored.cend())
        return *found;
    return Series{QUuid::createUuid(), patientID, SeriesStage::t0(), Timestamp::now(), QString(), {}};
}

std::optional<Series> seriesWithID(const QList<Series>& all, const QUuid& id)
{
    const auto found = std::find_if(all.cbegin(), all.cend(), [&](const Series& series) { return series.id == id; });
    return found != all.cend() ? std::optional(*found) : std::nullopt;
}

} // namespace

void ImportController::bulkImportPickFolder()
{
    if (!m_session.prompter() || m_session.refuseChange())
        return;
    m_session.prompter()->folder(FileWork::imports, tr("Import Folder"), tr("Import"), this,
                                 [this](std::optional<QString> folder) {
                                     if (folder)
                                         bulkImport(*folder);
                                 });
}

void ImportController::bulkImport(const QString& root)
{
    // A second run would file into the same series as the first while it copies.
    if (m_bulkProgress || m_session.refuseChange())
        return;
    const BulkImportPlan plan
        = BulkImportPlanner::plan(root, &BulkImportPlanner::diskChildren, BulkImportPlanner::imageExtensions());
    if (plan.groups.isEmpty()) {
        m_session.report(Outcome::refused(tr("No images found in that folder.")));
        return;
    }
    setBulkProgress(WorkProgress{0, static_cast<int>(plan.totalImages())});
    startFolderImport(plan);
}

void ImportController::startFolderImport(const BulkImportPlan& plan)
{
    const auto tally = std::make_shared<FolderImportTally>();
    tally->plan = plan;
    tally->clinicID = m_session.activeClinicID();
    for (const Patient& patient : m_patients.listed()) {
        if (!tally->knownPatients.contains(patient.code))
            tally->knownPatients.insert(patient.code, patient.id);
    }

    FolderImportRun::Steps steps;
    steps.classify
        = [classifier = sortingClassifier()](const QString& path) { return PhotoIntake::classify(path, *classifier); };
    steps.copy = [importer = m_session.importer(),
                  settings = m_settings.autoCropSettings()](const PlacementPlan::Import& import) {
        return PhotoIntake::importRecord(importer, import.path, import.slot, settings);
    };
    steps.place = [this, tally](qsizetype group, const QList<std::optional<PhotoClassification>>& classified) {
        const BulkImportPlan::Group& files = tally->plan.groups[group];
        const std::optional<QUuid> patientID = patientWithCode(*tally, m_session.store(), files.code);
        if (!patientID) {
            tally->openGroups.insert(group, {});
            return QList<PlacementPlan::Import>();
        }
        const Series series = seriesAtT0(m_session.seriesOf(*patientID), *patientID);
        const PlacementPlan placement
            = PhotoPlacement::plan(files.images, ImportFeatures::scores(classified), series, true);
        tally->openGroups.insert(group, {series, placement, classified});
        return placement.imports;
    };
    steps.file = [this, tally](qsizetype group, const QList<IntakeResult>& copies) {
        const auto [planned, placement, classified] = tally->openGroups.take(group);
        const int groupSize = static_cast<int>(tally->plan.groups[group].images.size());
        tally->done += groupSize;
        if (!planned) {
            tally->unsaved += groupSize;
            setBulkProgress(WorkProgress{tally->done, static_cast<int>(tally->plan.totalImages())});
            return;
        }
        // The event loop ran while the photos were copied, so the user may have changed the series.
        const Series before = seriesWithID(m_session.seriesOf(planned->patientID), planned->id).value_or(*planned);
        Series series = before;
        const PlacementCounts counts = PhotoPlacement::file(series, placement, copies);
        tally->unreadable += counts.unreadable;
        try {
            m_session.store().save(series);
            tally->filedFeatures += ImportFeatures::filedInSlots(series, placement, copies,
                                                                 tally->plan.groups[group].images, classified);
            tally->placed += counts.placed;
            tally->unsaved += counts.unsaved;
            if (counts.unsaved > 0)
                tally->failure = counts.writeFailure;
        } catch (const std::exception& error) {
            tally->failure = WriteFailure::reason(error);
            tally->unsaved += groupSize - counts.unreadable;
            m_session.deleteUnreferencedFiles(SeriesFiles::dropped(series, before));
            series = before;
        }
        // The series on show must not fall behind the store, or the next edit would drop these photos.
        if (m_session.series() && m_session.series()->id == series.id)
            m_session.setSeries(series);
        setBulkProgress(WorkProgress{tally->done, static_cast<int>(tally->plan.totalImages())});
    };
    steps.finish = [this, tally] {
        m_filedPhotoFeatures.remember(tally->filedFeatures);
        m_patients.reload();
        setBulkProgress(std::nullopt);
        const int total = static_cast<int>(tally->plan.totalImages());
        const int groups = static_cast<int>(tally->plan.groups.size());
        // Only what is in the library now counts as imported.
        const int stored = total - tally->unreadable - tally->unsaved;
        QString summary = tr("Imported %1 into %2 (%3 new).")
                              .arg(CountPhrases::photos(stored), CountPhrases::patients(groups),
                                   QString::number(tally->newPatients))
                          + QLatin1Char(' ') + tr("%1 auto-sorted into slots.").arg(tally->placed);
        if (const int kept = total - tally->placed - tally->unreadable - tally->unsaved; kept > 0)
            summary += QLatin1Char(' ') + tr("%1 kept in the Unsorted tray to place by hand.").arg(kept);
        if (tally->unreadable > 0)
            summary += QLatin1Char(' ') + tr("%1 couldn't be read.").arg(tally->unreadable);
        if (tally->unsaved > 0)
            summary += QLatin1Char(' ') + tr("%1 couldn't be saved. %2").arg(tally->unsaved).arg(tally->failure);
        // The summary tells what happened either way; a run that stored nothing did not do its job.
        m_session.report(tally->unsaved > 0 ? Outcome::failed(summary)
                         : stored == 0      ? Outcome::refused(summary)
                                            : Outcome::done(summary));
        Q_EMIT bulkImportFinished(stored, tally->unreadable, tally->unsaved);
    };
    QList<QStringList> groups;
    QStringList codes;
    for (const BulkImportPlan::Group& group : plan.groups) {
        groups.append(group.images);
        codes.append(group.code);
    }
    // The run deletes itself once finished.
    (new FolderImportRun(groups, codes, std::move(steps), m_session.workers().pool(), this))->start();
}

void ImportController::setBulkProgress(const std::optional<WorkProgress>& progress)
{
    if (m_bulkProgress == progress)
        return;
    m_bulkProgress = progress;
    Q_EMIT bulkProgressChanged();
}

} // namespace calipra
