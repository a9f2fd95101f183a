#pragma once

#include "Calipra/App/FiledPhotoFeatures.h"
#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/Outcome.h"
#include "Calipra/App/PhotoClassification.h"
#include "Calipra/App/PlacementCounts.h"
#include "Calipra/App/PlacementPlan.h"
#include "Calipra/App/WorkProgress.h"
#include "Calipra/Editing/SlotScores.h"
#include "CalipraKit/BulkImport/BulkImportPlan.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Slots/ABOSlot.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <optional>

namespace calipra {

class LibrarySession;
class PatientsController;
class SettingsController;
class SlotClassifier;
class UndoController;

// Photos coming into the library: one into a slot, several sorted into their best slots, and a
// whole folder of patients. Each import strips the photo's identifying metadata as it copies it.
class ImportController : public QObject {
    Q_OBJECT

    Q_PROPERTY(QVariant bulkProgress READ qmlBulkProgress NOTIFY bulkProgressChanged)

public:
    ImportController(LibrarySession& session, SettingsController& settings, PatientsController& patients,
                     UndoController& undo, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<WorkProgress>& bulkProgress() const { return m_bulkProgress; }

    // Into the series on show unless said otherwise.
    // Asks for one image file and imports it into the slot.
    void importPhoto(ABOSlot slot);
    [[nodiscard]] Outcome importImage(const QString& path, ABOSlot slot);
    // Asks for image files and auto-sorts them.
    Q_INVOKABLE void autoSortImport();
    // Imports the photos into their best free slots, and those that find none into the Unsorted tray.
    // The counts once the series is saved; none after a message saying why not.
    std::optional<PlacementCounts> autoSort(const QStringList& paths);
    // Asks for a folder and imports it.
    Q_INVOKABLE void bulkImportPickFolder();
    // Imports a folder with one sub-folder per patient code into stage T0 of those patients, the
    // photos that find no free slot into the Unsorted tray. Returns at once: the work runs on
    // worker threads and from the event loop, with bulkProgress set until the summary is shown.
    // Ignored while a folder import runs.
    void bulkImport(const QString& root);
    // The classifier auto-sorting asks; by default the application's own, which learns from the photos
    // filed in the library. Called from worker threads.
    void setClassifier(std::shared_ptr<const SlotClassifier> classifier);

    // The same for QML: slots by raw name, files as URLs. An unknown slot name does nothing.
    Q_INVOKABLE void importPhoto(const QString& slot);
    Q_INVOKABLE [[nodiscard]] Outcome importImage(const QUrl& file, const QString& slot);
    Q_INVOKABLE void autoSort(const QList<QUrl>& files);
    Q_INVOKABLE void bulkImport(const QUrl& folder);

Q_SIGNALS:
    void bulkProgressChanged();
    // A folder import ended: how many photos are in the library now, how many could not be read
    // and how many could not be saved.
    void bulkImportFinished(int stored, int unreadable, int unsaved);

private:
    void setBulkProgress(const std::optional<WorkProgress>& progress);
    [[nodiscard]] QList<std::optional<PhotoClassification>> classifyAll(const QStringList& paths);
    // The classifier for a batch about to be sorted.
    [[nodiscard]] std::shared_ptr<const SlotClassifier> sortingClassifier();
    // The filed photos of each slot the classifier learns from, the most recently saved: a
    // practice's way of taking a view shows in far fewer, and a sort then costs the same in a
    // library of any size.
    static constexpr int kExamplesPerSlot = 1000;
    [[nodiscard]] QList<IntakeResult> copyAll(const QList<PlacementPlan::Import>& imports) const;
    void startFolderImport(const BulkImportPlan& plan);
    [[nodiscard]] QString autoSortSummary(const PlacementCounts& counts) const;
    [[nodiscard]] static QString importFailure(const QString& fileName, std::optional<EXIFStripperError::Code> refusal);
    [[nodiscard]] QVariant qmlBulkProgress() const;

    LibrarySession& m_session;
    SettingsController& m_settings;
    PatientsController& m_patients;
    UndoController& m_undo;
    std::optional<WorkProgress> m_bulkProgress;
    // Set by setClassifier; none means the application's own, with the library's filed photos.
    std::shared_ptr<const SlotClassifier> m_classifier;
    FiledPhotoFeatures m_filedPhotoFeatures;
};

} // namespace calipra
