#pragma once

#include "Calipra/App/AutoCropSettings.h"
#include "Calipra/App/BackgroundWorkers.h"
#include "Calipra/App/DicomStageExport.h"
#include "Calipra/App/ExportOptions.h"
#include "Calipra/App/FiledPhotoFeatures.h"
#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/LibraryAccess.h"
#include "Calipra/App/Outcome.h"
#include "Calipra/App/PatientProgress.h"
#include "Calipra/App/PhotoSlotClassifier.h"
#include "Calipra/App/PlacementCounts.h"
#include "Calipra/App/PlacementPlan.h"
#include "Calipra/App/PreferenceValues.h"
#include "Calipra/App/Preferences.h"
#include "Calipra/App/ThumbnailCache.h"
#include "Calipra/App/WorkProgress.h"
#include "Calipra/Export/DrawnBox.h"
#include "Calipra/Export/ImageProvider.h"
#include "CalipraKit/Backup/BackupProgress.h"
#include "CalipraKit/Backup/RestoreReport.h"
#include "CalipraKit/Batch/BatchExportItem.h"
#include "CalipraKit/BulkImport/BulkImportPlan.h"
#include "CalipraKit/Import/EXIFStripperError.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/Quality/QualityReport.h"
#include "CalipraKit/Records/Clinic.h"
#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Slots/ABOSlot.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace calipra {

class Prompter;
class SlotImages;
struct BatchTally;

// The application's one model: it owns the library store and the preferences, holds every piece
// of state the views show and carries out every user operation. It lives on the main thread,
// the only thread that touches the store.
//
// QML reads the properties in their QML form: identifiers as upper-case UUID text ("" for none),
// stages as their labels, records as maps keyed by the record's field names, an absent value as
// null. Lists of records reach QML through the list models that follow this model's signals. C++ callers use the typed
// accessors of the same names. Operations taking identifiers accept the UUID text from QML.
class AppModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(QVariantList patients READ qmlPatients NOTIFY patientsChanged)
    Q_PROPERTY(QString selectedPatientID READ qmlSelectedPatientID WRITE qmlSetSelectedPatientID NOTIFY
                   selectedPatientIDChanged)
    Q_PROPERTY(QStringList selectedPatientIDs READ qmlSelectedPatientIDs NOTIFY selectedPatientIDsChanged)
    Q_PROPERTY(QString stage READ qmlStage WRITE qmlSetStage NOTIFY stageChanged)
    Q_PROPERTY(QVariant series READ qmlSeries NOTIFY seriesChanged)
    Q_PROPERTY(QString alert READ alert WRITE setAlert NOTIFY alertChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(QStringList selectedSlots READ qmlSelectedSlots NOTIFY selectedSlotsChanged)
    Q_PROPERTY(int trashedCount READ trashedCount NOTIFY trashedCountChanged)
    Q_PROPERTY(QStringList displayStages READ qmlDisplayStages NOTIFY displayStagesChanged)
    Q_PROPERTY(QString activeClinicID READ qmlActiveClinicID NOTIFY activeClinicIDChanged)
    Q_PROPERTY(QVariant bulkProgress READ qmlBulkProgress NOTIFY bulkProgressChanged)
    Q_PROPERTY(QVariant batchProgress READ qmlBatchProgress NOTIFY batchProgressChanged)
    // An encrypted backup is being written, or a backup restored, on a worker thread.
    Q_PROPERTY(bool backingUp READ backingUp NOTIFY backingUpChanged)
    Q_PROPERTY(bool restoring READ restoring NOTIFY restoringChanged)
    Q_PROPERTY(QVariant backupProgress READ qmlBackupProgress NOTIFY backupProgressChanged)
    // True when another process holds the library: it can be viewed, and every change is refused.
    Q_PROPERTY(bool readOnly READ readOnly CONSTANT)

    Q_PROPERTY(bool autoCropOnImport READ autoCropOnImport WRITE setAutoCropOnImport NOTIFY autoCropOnImportChanged)
    Q_PROPERTY(bool anonymiseOnExport READ anonymiseOnExport WRITE setAnonymiseOnExport NOTIFY anonymiseOnExportChanged)
    Q_PROPERTY(double extraoralRatio READ extraoralRatio WRITE setExtraoralRatio NOTIFY extraoralRatioChanged)
    Q_PROPERTY(double intraoralRatio READ intraoralRatio WRITE setIntraoralRatio NOTIFY intraoralRatioChanged)
    Q_PROPERTY(double slotPhotoHeight READ slotPhotoHeight WRITE setSlotPhotoHeight NOTIFY slotPhotoHeightChanged)
    Q_PROPERTY(QString guideColorName READ guideColorName WRITE setGuideColorName NOTIFY guideColorNameChanged)
    Q_PROPERTY(bool brandingEnabled READ brandingEnabled WRITE setBrandingEnabled NOTIFY brandingEnabledChanged)
    Q_PROPERTY(bool exportLandscape READ exportLandscape WRITE setExportLandscape NOTIFY exportLandscapeChanged)
    // The paper every page export is laid out for and printed on: "A4" or "Letter" (a PaperSizes
    // name; another is ignored).
    Q_PROPERTY(QString paperSize READ paperSize WRITE setPaperSize NOTIFY paperSizeChanged)

    // Derived from the state above.
    Q_PROPERTY(QVariant selectedPatient READ qmlSelectedPatient NOTIFY selectedPatientChanged)
    Q_PROPERTY(QVariant activeClinic READ qmlActiveClinic NOTIFY activeClinicChanged)
    Q_PROPERTY(QString clinicName READ clinicName WRITE setClinicName NOTIFY activeClinicChanged)
    Q_PROPERTY(QStringList groupsList READ groupsList NOTIFY patientsChanged)
    Q_PROPERTY(QColor guideColor READ guideColor NOTIFY guideColorNameChanged)
    // Each entry a map with `name` and `color`, in the order the settings offer them.
    Q_PROPERTY(QVariantList guideColors READ qmlGuideColors CONSTANT)
    // The Export menu's items, in order: each a map of the kind's `name`, its `text`, whether it is
    // `printed` and whether it `startsGroup` of the menu.
    Q_PROPERTY(QVariantList exportMenu READ qmlExportMenu CONSTANT)
    // The active clinic's logo file, or an empty URL when it has none. The file is rewritten in
    // place, so an image showing it must not cache.
    Q_PROPERTY(QUrl clinicLogoUrl READ clinicLogoUrl NOTIFY clinicLogoChanged)

public:
    // Starts the model on the data folder (the user's own when empty) and the settings file (the
    // user's own store when empty). Questions go to the prompter; without one every question
    // counts as cancelled. Throws StoreError when the library's database cannot be opened: a
    // stand-in would lose every change without a word. The caller holds the library's lock
    // (LibraryLock) for a model that may change the library.
    explicit AppModel(const QString& dataDirectory = {}, const QString& settingsFile = {}, Prompter* prompter = nullptr,
                      QObject* parent = nullptr);
    AppModel(const QString& dataDirectory, const QString& settingsFile, Prompter* prompter, const LibraryAccess& access,
             QObject* parent = nullptr);

    [[nodiscard]] const QString& dataDirectory() const { return m_dataDirectory; }
    [[nodiscard]] const QString& photoDirectory() const { return m_importer.libraryDirectory(); }

    // Observable state.
    [[nodiscard]] const QList<Patient>& patients() const { return m_patients; }
    [[nodiscard]] const std::optional<QUuid>& selectedPatientID() const { return m_selectedPatientID; }
    void setSelectedPatientID(const std::optional<QUuid>& id);
    [[nodiscard]] const QSet<QUuid>& selectedPatientIDs() const { return m_selectedPatientIDs; }
    [[nodiscard]] const SeriesStage& stage() const { return m_stage; }
    // Shows the selected patient's series at that stage, loaded from the store.
    void setStage(const SeriesStage& stage);
    [[nodiscard]] const std::optional<Series>& series() const { return m_series; }
    // The message waiting to be shown; empty when there is none. The window clears it.
    [[nodiscard]] const QString& alert() const { return m_alert; }
    void setAlert(const QString& alert);
    // What the latest operation came to; for the ones that end later (imports, exports, backups)
    // it is set when they end.
    [[nodiscard]] const Outcome& lastOutcome() const { return m_lastOutcome; }
    [[nodiscard]] bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool selectionMode);
    [[nodiscard]] const QSet<ABOSlot>& selectedSlots() const { return m_selectedSlots; }
    [[nodiscard]] const QHash<QUuid, PatientProgress>& patientProgress() const { return m_patientProgress; }
    [[nodiscard]] int trashedCount() const { return static_cast<int>(m_trashedPatients.size()); }
    [[nodiscard]] const QList<SeriesStage>& displayStages() const { return m_displayStages; }
    [[nodiscard]] const QList<Clinic>& clinics() const { return m_clinics; }
    [[nodiscard]] const std::optional<QUuid>& activeClinicID() const { return m_activeClinicID; }
    [[nodiscard]] const std::optional<WorkProgress>& bulkProgress() const { return m_bulkProgress; }
    [[nodiscard]] const std::optional<WorkProgress>& batchProgress() const { return m_batchProgress; }
    [[nodiscard]] bool backingUp() const { return m_backingUp; }
    [[nodiscard]] bool restoring() const { return m_restoring; }
    // Thousandths of the running backup or restore done; none when neither runs.
    [[nodiscard]] const std::optional<WorkProgress>& backupProgress() const { return m_backupProgress; }
    [[nodiscard]] bool readOnly() const { return m_access.isReadOnly(); }

    // Preferences; each setter stores the value at once.
    [[nodiscard]] bool autoCropOnImport() const { return m_preferenceValues.autoCropOnImport; }
    void setAutoCropOnImport(bool value);
    [[nodiscard]] bool anonymiseOnExport() const { return m_preferenceValues.anonymiseOnExport; }
    void setAnonymiseOnExport(bool value);
    [[nodiscard]] double extraoralRatio() const { return m_preferenceValues.extraoralRatio; }
    void setExtraoralRatio(double value);
    [[nodiscard]] double intraoralRatio() const { return m_preferenceValues.intraoralRatio; }
    void setIntraoralRatio(double value);
    [[nodiscard]] double slotPhotoHeight() const { return m_preferenceValues.slotPhotoHeight; }
    void setSlotPhotoHeight(double value);
    [[nodiscard]] const QString& guideColorName() const { return m_preferenceValues.guideColorName; }
    void setGuideColorName(const QString& value);
    [[nodiscard]] bool brandingEnabled() const { return m_preferenceValues.brandingEnabled; }
    void setBrandingEnabled(bool value);
    [[nodiscard]] bool exportLandscape() const { return m_preferenceValues.exportLandscape; }
    [[nodiscard]] ExportOptions exportOptions() const;
    // Export options for this model's exports only: the stored preferences stay as they are, so a
    // script can never change what the window uses, not even when it is killed half-way.
    void useExportOptionsForThisRun(const ExportOptions& options);
    void setExportLandscape(bool value);
    [[nodiscard]] QString paperSize() const { return m_preferenceValues.paperSize; }
    void setPaperSize(const QString& value);
    [[nodiscard]] PaperSize exportPaper() const;

    // Derived values.
    [[nodiscard]] std::optional<Patient> selectedPatient() const;
    [[nodiscard]] std::optional<Clinic> activeClinic() const;
    [[nodiscard]] QString clinicName() const;
    // Renames the active clinic, as renameActiveClinic does.
    void setClinicName(const QString& name);
    [[nodiscard]] QList<PhotoRecord> unsortedPhotos() const;
    [[nodiscard]] QColor guideColor() const;
    [[nodiscard]] QUrl clinicLogoUrl() const;

    // Bring the observable state back in line with the store.
    Q_INVOKABLE void reloadPatients();
    void reloadSeries();
    Q_INVOKABLE void recomputeProgress();
    // The progress of one patient, after one of its series changed.
    void recomputeProgress(const QUuid& patientID);

    // Patients.
    Q_INVOKABLE [[nodiscard]] Outcome addPatient(const QString& code);
    [[nodiscard]] Outcome updatePatient(const Patient& patient, const QString& code, const QString& displayName,
                                        const QString& notes, const std::optional<Timestamp>& dateOfBirth);
    // The patient editor's form: the listed patient with that id, the date of birth a date or null.
    Q_INVOKABLE [[nodiscard]] Outcome updatePatient(const QUuid& id, const QString& code, const QString& displayName,
                                                    const QString& notes, const QVariant& dateOfBirth);
    // Moves the patient to the trash.
    Q_INVOKABLE [[nodiscard]] Outcome deletePatient(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome deleteSelectedPatients();

    // Selection of the patient list.
    Q_INVOKABLE void clickPatient(const QUuid& id);
    Q_INVOKABLE void commandClickPatient(const QUuid& id);
    // `visibleOrder`: the ids of the list as shown, top to bottom.
    Q_INVOKABLE void shiftClickPatient(const QUuid& id, const QList<QUuid>& visibleOrder);
    Q_INVOKABLE void selectAllPatients();
    Q_INVOKABLE void clearPatientSelection();
    // The multi-selection made at once, as a script names the patients.
    void selectPatients(const QList<QUuid>& ids);

    // Groups.
    [[nodiscard]] QStringList groupsList() const;
    Q_INVOKABLE [[nodiscard]] Outcome assignGroup(const QString& name, const QList<QUuid>& ids);

    // Clinics.
    Q_INVOKABLE [[nodiscard]] Outcome addClinic(const QString& name);
    Q_INVOKABLE [[nodiscard]] Outcome renameActiveClinic(const QString& name);
    Q_INVOKABLE [[nodiscard]] Outcome deleteClinic(const QUuid& id);
    Q_INVOKABLE void setActiveClinic(const QUuid& id);
    [[nodiscard]] std::optional<QImage> clinicLogo() const;
    Q_INVOKABLE void pickClinicLogo();
    Q_INVOKABLE [[nodiscard]] Outcome removeClinicLogo();

    // Stages of the selected patient.
    [[nodiscard]] QList<SeriesStage> availableStages() const;
    Q_INVOKABLE [[nodiscard]] Outcome addStage();
    Q_INVOKABLE [[nodiscard]] Outcome renameStage(const QString& stage, const QString& newName);
    Q_INVOKABLE [[nodiscard]] Outcome deleteStage(const QString& stage);

    // Trash of the active clinic.
    [[nodiscard]] const QList<Patient>& trashedPatients() const { return m_trashedPatients; }
    Q_INVOKABLE [[nodiscard]] Outcome restorePatient(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome permanentlyDelete(const QUuid& id);
    Q_INVOKABLE [[nodiscard]] Outcome emptyTrash();

    // Encrypted backup of the whole library, and replacing the library by such a backup. Each asks
    // its questions through the prompter, does its work on a worker thread with backingUp or
    // restoring set and backupProgress following, reports through `alert` and ends with its
    // finished signal. Ignored while either runs.
    Q_INVOKABLE void exportEncryptedBackup();
    Q_INVOKABLE void restoreEncryptedBackup();
    // The same for a backup the user opened already (from the file manager): asks the passphrase.
    void restoreEncryptedBackupFrom(const QString& backupFile);

    // Photo import and placement, into the current series unless said otherwise.
    // Asks for one image file and imports it into the slot.
    void importPhoto(ABOSlot slot);
    [[nodiscard]] Outcome importImage(const QString& path, ABOSlot slot);
    // Asks for image files and auto-sorts them.
    Q_INVOKABLE void autoSortImport();
    // Imports the photos into their best free slots; photos that find none are not imported.
    // The counts once the series is saved; none after a message saying why not.
    std::optional<PlacementCounts> autoSort(const QStringList& paths);
    // Asks for a folder and imports it.
    Q_INVOKABLE void bulkImportPickFolder();
    // Imports a folder with one sub-folder per patient code into stage T0 of those patients, the
    // photos that find no free slot into the Unsorted tray. Returns at once: the work runs on
    // worker threads and from the event loop, with bulkProgress set until the summary is shown.
    // Ignored while a folder import runs.
    void bulkImport(const QString& root);
    // Classifies and copies the photos into the series' free slots, and with importSurplus the
    // rest into its Unsorted tray; the caller saves the series.
    PlacementCounts assignAndImport(const QStringList& paths, Series& series, bool importSurplus);
    // The crop aspect (width / height) of the slot.
    [[nodiscard]] double ratio(ABOSlot slot) const;
    [[nodiscard]] Outcome assignUnsorted(const QUuid& photoID, ABOSlot slot);
    // Removes the slot's photo and deletes its file.
    [[nodiscard]] Outcome removePhoto(ABOSlot slot);
    // Removes a photo, normally one of the Unsorted tray; its file stays.
    [[nodiscard]] Outcome removePhoto(const QUuid& photoID);
    // The classifier auto-sorting asks; by default the application's own, which learns from the photos
    // filed in the library. Called from worker threads.
    void setClassifier(std::shared_ptr<const SlotClassifier> classifier);
    // Threads for background work (folder imports, thumbnails, quality checks); one per core unless set.
    void setBackgroundThreadCount(int count);

    // Photo edits in the current series; none of them shows a message.
    // Without an aspect the crop becomes the full frame, otherwise the centred crop of that aspect.
    [[nodiscard]] Outcome recrop(ABOSlot slot, std::optional<double> aspect);
    [[nodiscard]] Outcome setCrop(ABOSlot slot, const CropRect& crop);
    // These three rewrite the stored file; the record stays as it is.
    [[nodiscard]] Outcome rotatePhoto(ABOSlot slot, int quarterTurns);
    [[nodiscard]] Outcome flipPhoto(ABOSlot slot);
    [[nodiscard]] Outcome flipVertical(ABOSlot slot);
    void toggleSelection(ABOSlot slot);
    Q_INVOKABLE void selectAllFilled();
    Q_INVOKABLE void exitSelectionMode();
    // Rewrites the file of every selected slot's photo; the selection stays.
    Q_INVOKABLE [[nodiscard]] Outcome transformSelected(int quarterTurns, bool flipHorizontally, bool flipVertically);
    [[nodiscard]] Outcome setAnnotations(ABOSlot slot, const QList<AnnotationStroke>& strokes);
    // Puts eye bars on the slot's photo as a new JPEG file; the previous file stays.
    [[nodiscard]] Outcome anonymise(ABOSlot slot);
    // Anonymises every extraoral photo of the series; a photo that fails leaves the others to go on.
    Q_INVOKABLE [[nodiscard]] Outcome anonymiseFaces();

    // Images of photos for the views.
    // The finished photo from its full-size file; none when the file cannot be read.
    [[nodiscard]] std::optional<QImage> displayImage(const PhotoRecord& photo, bool includeAnnotations) const;
    // The cached thumbnail, or one made now at most maxPixel on the longer side and cached. Each
    // size is cached apart, so that a small one never stands in for a larger one.
    [[nodiscard]] std::optional<QImage> thumbnail(const PhotoRecord& photo, int maxPixel);
    // Makes the thumbnail on a worker thread unless it is cached or being made; thumbnailReady follows.
    void requestThumbnail(const PhotoRecord& photo, int maxPixel);
    [[nodiscard]] std::optional<QImage> cachedThumbnail(const PhotoRecord& photo, int maxPixel) const;
    [[nodiscard]] static QString thumbKey(const PhotoRecord& photo);
    // Checks the photo's file on a worker thread unless it is checked or being checked; qualityReady follows.
    void requestQuality(const PhotoRecord& photo);
    [[nodiscard]] std::optional<QualityReport> cachedQuality(const PhotoRecord& photo) const;

    // The photo operations for QML: slots by raw name, files as URLs, photos as the maps that
    // `series` holds. An unknown slot name does nothing.
    Q_INVOKABLE void importPhoto(const QString& slot);
    Q_INVOKABLE [[nodiscard]] Outcome importImage(const QUrl& file, const QString& slot);
    Q_INVOKABLE void autoSort(const QList<QUrl>& files);
    Q_INVOKABLE void bulkImport(const QUrl& folder);
    Q_INVOKABLE double ratio(const QString& slot) const;
    Q_INVOKABLE [[nodiscard]] Outcome assignUnsorted(const QUuid& photoID, const QString& slot);
    // A slot's raw name removes that slot's photo with its file; a photo id removes that photo only.
    Q_INVOKABLE [[nodiscard]] Outcome removePhoto(const QString& slotOrPhotoID);
    // A null or undefined aspect gives the full frame.
    Q_INVOKABLE [[nodiscard]] Outcome recrop(const QString& slot, const QVariant& aspect);
    Q_INVOKABLE [[nodiscard]] Outcome setCrop(const QString& slot, double x, double y, double width, double height);
    Q_INVOKABLE [[nodiscard]] Outcome rotatePhoto(const QString& slot, int quarterTurns);
    Q_INVOKABLE [[nodiscard]] Outcome flipPhoto(const QString& slot);
    Q_INVOKABLE [[nodiscard]] Outcome flipVertical(const QString& slot);
    Q_INVOKABLE void toggleSelection(const QString& slot);
    // Strokes as maps of `colorHex`, `width` and `points` (maps of `x` and `y`); nothing changes
    // when one does not read.
    Q_INVOKABLE [[nodiscard]] Outcome setAnnotations(const QString& slot, const QVariantList& strokes);
    Q_INVOKABLE [[nodiscard]] Outcome anonymise(const QString& slot);
    Q_INVOKABLE void requestThumbnail(const QVariantMap& photo, int maxPixel);
    Q_INVOKABLE QString thumbKey(const QVariantMap& photo) const;
    Q_INVOKABLE void requestQuality(const QVariantMap& photo);
    // The report as a map of its fields plus `hasIssue` and `summary`; null when not checked yet.
    Q_INVOKABLE QVariant cachedQuality(const QVariantMap& photo) const;

    // Exports. Each needs a selected patient, most also the series on screen, and no export
    // running; without them nothing happens. Destinations come from the prompter, a cancelled
    // question ends the export quietly, and failures are reported through `alert`. Once the
    // destination is known the file is written on a worker thread, with batchProgress set (to one
    // step) until it is done.
    // The photo sheet of the series on screen, as PDF or PNG.
    Q_INVOKABLE void exportSheet(bool asPDF);
    // The case record of the series on screen as a JPEG, or on paper through the print dialog.
    Q_INVOKABLE void exportABO();
    Q_INVOKABLE void printABO();
    // A cover and one case record for every series of the selected patient that has photos.
    Q_INVOKABLE void exportPatientReport();
    // The selected patient's photos at two stages side by side.
    Q_INVOKABLE void exportBeforeAfter(const QString& stageA, const QString& stageB);
    // One slide per filled slot of the series on screen.
    Q_INVOKABLE void exportSlides();
    // A JPEG of every filled slot of the series on screen into a folder, for a board submission:
    // the finished photo alone, eye-barred when anonymiseOnExport is on.
    Q_INVOKABLE void exportSubmissionImages();
    // One DICOM file per filled slot of the series on screen, into a folder.
    Q_INVOKABLE void exportDicom();
    // Starts the export of that kind (an ExportKinds name), as its own operation above does;
    // stages are the two compared by a before/after. An unknown kind does nothing.
    Q_INVOKABLE void startExport(const QString& kind, const QStringList& stages = {});
    // Batches into a folder: a case record JPEG for every series with photos of the selected
    // patients, or a sheet PDF for every series with photos of every listed patient. They return
    // at once and go on from the event loop, one series a turn, with batchProgress set; the series
    // are read when the batch starts. Ignored while a batch runs.
    Q_INVOKABLE void batchExportSelectedPatients();
    Q_INVOKABLE void batchExportAll();
    // Every series of the selected patient, by stage label in plain string order.
    [[nodiscard]] QList<Series> allSeries() const;
    // The photo as every export shows it: finished with its annotations, eye-barred when
    // anonymiseOnExport is on; none when its file cannot be read. With a drawn box (in pixels),
    // decoded no larger than drawing it into that box needs.
    [[nodiscard]] std::optional<QImage> imageForExport(const PhotoRecord& photo,
                                                       std::optional<DrawnBox> drawnBox = std::nullopt) const;

Q_SIGNALS:
    void patientsChanged();
    void selectedPatientIDChanged();
    void selectedPatientIDsChanged();
    void stageChanged();
    void seriesChanged();
    void alertChanged();
    void selectionModeChanged();
    void selectedSlotsChanged();
    // The progress of every patient may have changed.
    void patientProgressChanged();
    // Only this patient's progress changed.
    void onePatientProgressChanged(const QUuid& patientID);
    void trashedCountChanged();
    void trashedPatientsChanged();
    void displayStagesChanged();
    void clinicsChanged();
    void activeClinicIDChanged();
    void bulkProgressChanged();
    void batchProgressChanged();
    // A batch export has ended, after its summary was set: how many files were written, how many not.
    void batchExportFinished(int written, int failed);
    // A thumbnail of the stored file was made, could not be, or was dropped because the file was
    // rewritten: pictures of that file look again.
    void thumbnailReady(const QString& fileRef);
    // The quality check of the stored file has ended.
    void qualityReady(const QString& fileRef);
    void backingUpChanged();
    void restoringChanged();
    void backupProgressChanged();
    void autoCropOnImportChanged();
    void anonymiseOnExportChanged();
    void extraoralRatioChanged();
    void intraoralRatioChanged();
    void slotPhotoHeightChanged();
    void guideColorNameChanged();
    void brandingEnabledChanged();
    void exportLandscapeChanged();
    void paperSizeChanged();
    void selectedPatientChanged();
    void activeClinicChanged();
    // The active clinic changed or its logo file was written or removed.
    void clinicLogoChanged();
    // The end of exportEncryptedBackup and restoreEncryptedBackup: true when the backup was written
    // or the library replaced, false when a question was cancelled or the work failed.
    void encryptedBackupFinished(bool saved);
    void backupRestoreFinished(bool restored);
    // A folder import ended: how many photos are in the library now, how many could not be read
    // and how many could not be saved.
    void bulkImportFinished(int stored, int unreadable, int unsaved);

private:
    // Start-up.
    void setUpClinics();
    void createFirstClinic();
    [[nodiscard]] QList<Clinic> readClinics() const;
    // Writes the image file as the clinic's logo; a file that does not read changes nothing.
    Outcome setClinicLogo(const QUuid& clinicID, const QString& file);

    // State changes; each notifies only when the value differs.
    void setPatients(const QList<Patient>& patients);
    void setSelectedPatientIDs(const QSet<QUuid>& ids);
    void setSeries(const std::optional<Series>& series);
    void setPatientProgress(const QHash<QUuid, PatientProgress>& progress);
    void setPatientProgress(const QUuid& patientID, const PatientProgress& progress);
    void setTrashedPatients(const QList<Patient>& patients);
    void setDisplayStages(const QList<SeriesStage>& stages);
    void setClinics(const QList<Clinic>& clinics);
    void setActiveClinicID(const std::optional<QUuid>& id);
    // Takes the value for this model and says so; false when it was the value already.
    template <typename Value>
    bool applyPreference(Value PreferenceValues::*field, const Value& value, void (AppModel::*changed)());
    // The same, and written to the settings.
    template <typename Value>
    void storePreference(Value PreferenceValues::*field, const char* key, const Value& value,
                         void (AppModel::*changed)());

    // Helpers of the operations.
    // Keeps the outcome as the last one and shows its message, if any; returns it.
    Outcome report(const Outcome& outcome);
    // The refusal, already reported, when the library is open for viewing only.
    [[nodiscard]] std::optional<Outcome> refuseChange();
    // Runs a store or file write; when it fails, reports `failure` followed by the reason.
    Outcome writeOrAlert(const QString& failure, const std::function<void()>& write);
    [[nodiscard]] bool belongsToActiveClinic(const Patient& patient) const;
    [[nodiscard]] std::optional<Patient> listedPatient(const QUuid& id) const;
    [[nodiscard]] QList<Series> seriesOf(const QUuid& patientID) const;
    // The patient's progress from its series as read or just written.
    void recomputeProgress(const QUuid& patientID, const QList<Series>& stored);
    // The defaults and the stages of the patient's series as read, in display order.
    [[nodiscard]] static QList<SeriesStage> offeredStages(const QList<Series>& stored);
    // The selected patient's series at the current stage (created empty when there is none) and
    // its stages, from its series as read or just written.
    void publishStoredSeries(const QList<Series>& stored);
    // Switches to the stage and publishes its series from those given, without reading the store.
    void showStage(const SeriesStage& stage, const QList<Series>& stored);
    // Saves an empty series of the patient at the stage (not on view only); a failed save alerts.
    Series createEmptySeries(const QUuid& patientID, const SeriesStage& stage);
    // Deletes the photo files that no record of the library, trash included, refers to any more.
    // A file still in use, or every file when the records cannot be read, stays; a failure alerts.
    Outcome deleteUnreferencedFiles(const QStringList& fileRefs);
    // Moves every patient of one clinic, live or trashed, to another.
    Outcome movePatients(const std::optional<QUuid>& fromClinicID, const QUuid& toClinicID);

    // QML forms of the properties.
    [[nodiscard]] QVariantList qmlPatients() const;
    [[nodiscard]] QString qmlSelectedPatientID() const;
    void qmlSetSelectedPatientID(const QString& id);
    [[nodiscard]] QStringList qmlSelectedPatientIDs() const;
    [[nodiscard]] QString qmlStage() const;
    void qmlSetStage(const QString& stage);
    [[nodiscard]] QVariant qmlSeries() const;
    [[nodiscard]] QStringList qmlSelectedSlots() const;
    [[nodiscard]] QStringList qmlDisplayStages() const;
    [[nodiscard]] QString qmlActiveClinicID() const;
    [[nodiscard]] QVariant qmlBulkProgress() const;
    [[nodiscard]] QVariant qmlBatchProgress() const;
    [[nodiscard]] QVariant qmlBackupProgress() const;
    [[nodiscard]] QVariant qmlSelectedPatient() const;
    [[nodiscard]] QVariant qmlActiveClinic() const;
    [[nodiscard]] QVariantList qmlGuideColors() const;
    [[nodiscard]] QVariantList qmlExportMenu() const;

    // Photos.
    void setSelectedSlots(const QSet<ABOSlot>& slots);
    void setBulkProgress(const std::optional<WorkProgress>& progress);
    [[nodiscard]] AutoCropSettings autoCropSettings() const;
    [[nodiscard]] std::optional<QString> storedPhotoPath(const QString& fileRef) const;
    // Publishes a changed series, and its patient's progress ring when its filled slots changed.
    void publishSeries(const Series& series);
    // Changes the slot's photo on a copy of the series, assigns it back and saves; the copy is
    // published even when saving fails. Nothing happens when the slot is empty.
    template <typename Change> Outcome editSlotPhoto(ABOSlot slot, Change&& change);
    // Rewrites the files of the slots' photos and redraws the series.
    Outcome bakeSlotPhotos(const QList<ABOSlot>& slots, int quarterTurns, bool flipHorizontally, bool flipVertically);
    // Forgets the thumbnails of a rewritten file, including those still being made from it.
    void dropThumbnails(const QString& fileRef);
    // Forgets every thumbnail and quality report, for a library replaced as a whole.
    void clearImageCaches();
    [[nodiscard]] QList<std::optional<SlotScores>> classifyAll(const QStringList& paths);
    // The classifier for a batch about to be sorted.
    [[nodiscard]] std::shared_ptr<const SlotClassifier> sortingClassifier();
    [[nodiscard]] QList<IntakeResult> copyAll(const QList<PlacementPlan::Import>& imports) const;
    void startFolderImport(const BulkImportPlan& plan);
    [[nodiscard]] QString autoSortSummary(const PlacementCounts& counts) const;
    [[nodiscard]] static QString importFailure(const QString& fileName, std::optional<EXIFStripperError::Code> refusal);

    // Backup and restore once the questions are answered.
    void startBackup(const QString& destination, const QString& passphrase);
    void startRestore(const QString& backupFile, const QString& passphrase);
    // A restore's end on the worker: the report of a restore that went through, or why it failed.
    struct RestoreOutcome {
        std::optional<RestoreReport> report;
        QString failure;
    };
    void finishRestore(const RestoreOutcome& outcome, const QString& databasePath);
    void setBackingUp(bool backingUp);
    void setRestoring(bool restoring);
    // Hands the worker's progress to the model's thread, once for every thousandth.
    [[nodiscard]] BackupProgress backupProgressReporter();
    void setBackupProgress(const std::optional<WorkProgress>& progress);

    // Exports.
    void setBatchProgress(const std::optional<WorkProgress>& progress);
    // The export images of the series' photos, none for every slot without a series. Holds copies
    // of what it needs, so it may be called from any thread and outlive the model's state.
    [[nodiscard]] ImageProvider exportImageLoader(const std::optional<Series>& series,
                                                  std::optional<DrawnBox> drawnBox) const;
    // The case record of the series (or an empty one).
    [[nodiscard]] std::optional<QImage> renderRecord(const std::optional<Series>& series, const QString& title,
                                                     QSizeF canvasSize) const;
    // The writes of the exports once the destination is known, made on this thread from the model's
    // state and safe to run on any thread; each returns whether the file was written.
    [[nodiscard]] std::function<bool()> sheetWriter(const std::optional<Series>& series, const QString& title,
                                                    bool asPDF, const QString& path) const;
    [[nodiscard]] std::function<bool()> reportWriter(const Patient& patient, const QList<Series>& withPhotos,
                                                     const QString& path) const;
    // Runs an export's write on a worker thread with batchProgress showing it, as a batch of one;
    // a failure shows failureMessage unless it is empty.
    void runExport(std::function<bool()> write, const QString& failureMessage);
    // The case record of the series, drawn when called; safe to call on any thread.
    [[nodiscard]] std::function<std::optional<QImage>()> recordRenderer(const std::optional<Series>& series,
                                                                        const QString& title, QSizeF canvasSize) const;
    // Writes the case record as a JPEG to the path given, while it is drawn; false when either
    // fails. Holds copies of what it needs, so it may be called from any thread.
    [[nodiscard]] std::function<bool(const QString& path)> recordWriter(const std::optional<Series>& series,
                                                                        const QString& title, QSizeF canvasSize) const;
    [[nodiscard]] QSizeF recordCanvasSize() const;
    // The active clinic's name and logo when branding is on; empty and none otherwise.
    [[nodiscard]] QString brandedClinicName() const;
    [[nodiscard]] std::optional<QImage> brandedLogo() const;
    // One item per series with photos of the listed patients that pass the filter, in list order.
    [[nodiscard]] QList<BatchExportItem> batchItems(const std::function<bool(const Patient&)>& include) const;
    void startSelectedPatientsBatch(const QString& folder);
    void startAllSeriesBatch(const QString& folder);
    void startDicomExport(const DicomStageExport::Stage& stage, const QString& folder);
    // Runs the writes one after another on a worker thread with batchProgress following and the
    // tally counting, then finish.
    void runBatch(QList<std::function<bool()>> writes, const std::shared_ptr<BatchTally>& tally,
                  std::function<void()> finish);

    Preferences m_preferences;
    PreferenceValues m_preferenceValues;
    LibraryAccess m_access;
    QString m_dataDirectory;
    LibraryStore m_store;
    ImportService m_importer;
    Prompter* m_prompter;

    QList<Patient> m_patients;
    std::optional<QUuid> m_selectedPatientID;
    QSet<QUuid> m_selectedPatientIDs;
    std::optional<QUuid> m_selectionAnchor;
    SeriesStage m_stage = SeriesStage::t0();
    std::optional<Series> m_series;
    QString m_alert;
    Outcome m_lastOutcome;
    bool m_selectionMode = false;
    QSet<ABOSlot> m_selectedSlots;
    QHash<QUuid, PatientProgress> m_patientProgress;
    QList<Patient> m_trashedPatients;
    QList<SeriesStage> m_displayStages = SeriesStage::defaults();
    QList<Clinic> m_clinics;
    std::optional<QUuid> m_activeClinicID;
    std::optional<WorkProgress> m_bulkProgress;
    std::optional<WorkProgress> m_batchProgress;
    bool m_backingUp = false;
    bool m_restoring = false;
    std::optional<WorkProgress> m_backupProgress;

    // Photos.
    // Set by setClassifier; none means the application's own, with the library's filed photos.
    std::shared_ptr<const SlotClassifier> m_classifier;
    FiledPhotoFeatures m_filedPhotoFeatures;
    ThumbnailCache m_thumbCache;
    QHash<QString, QualityReport> m_qualityCache;
    QSet<QString> m_thumbLoading;
    QSet<QString> m_qualityLoading;
    // Thumbnails being made from files that have been rewritten since: their pictures are dropped.
    QSet<QString> m_staleThumbnails;
    // Last, so that it goes first: it waits for the running jobs, which report to this model.
    BackgroundWorkers m_workers;
};

} // namespace calipra
