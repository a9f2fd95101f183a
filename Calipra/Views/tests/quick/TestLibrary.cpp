/*
 * Sets up throwaway libraries on disk for Qt Quick tests and reads or alters their stored data
 * behind the model's back. Models come from newModel, which puts the data directory and the
 * settings file side by side in one temporary folder, and the other methods find the files again
 * through the model's session. Seeding and damaging go straight to the database, so they end by
 * reloading the model, which would otherwise keep showing what it read before.
 */
#include "TestLibrary.h"

#include "AccessibilityAudit.h"

#include "Calipra/App/LibraryLayout.h"
#include "Calipra/App/SettingsFile.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QQmlEngine>

#include <algorithm>

using namespace calipra;

AppModel* TestLibrary::createModel()
{
    // The model gets the raw pointer, and moving the unique_ptr into the map leaves that address
    // unchanged. When no model could be made, the prompter is simply dropped here.
    auto prompter = std::make_unique<ScriptedPrompter>();
    AppModel* model = newModel(prompter.get());
    if (model != nullptr)
        m_prompters.emplace(model, std::move(prompter));
    return model;
}

// Such a model has no entry in m_prompters, so answerOpenFile does nothing for it and
// proposedSaveName returns an empty string.
AppModel* TestLibrary::createModelAskingThrough(QuickPrompter* prompter)
{
    return newModel(prompter);
}

AppModel* TestLibrary::newModel(Prompter* prompter)
{
    const QUrl folder = createFolder();
    if (folder.isEmpty())
        return nullptr;
    const QDir root(folder.toLocalFile());
    // settingsFile relies on this layout: it climbs one level from the data directory to reach
    // settings.json.
    auto* model = new AppModel(root.filePath(QStringLiteral("Calipra")), root.filePath(QStringLiteral("settings.json")),
                               prompter, this);
    // The pointer is returned to QML from an invokable method. Explicit C++ ownership keeps the
    // JavaScript garbage collector from deleting the model, whose lifetime belongs to its parent,
    // this object.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    // As in the window.
    model->undo().keepHistory();
    return model;
}

QUrl TestLibrary::createFolder()
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {};
    // Read before the move, which leaves the local pointer null.
    const QString path = folder->path();
    // A QTemporaryDir removes its folder from disk when destroyed, so it has to be kept for as
    // long as the returned URL is in use.
    m_folders.push_back(std::move(folder));
    return QUrl::fromLocalFile(path);
}

bool TestLibrary::isFile(const QUrl& file) const
{
    // A folder, a missing path and a URL that is not local all give false.
    return QFileInfo(file.toLocalFile()).isFile();
}

QString TestLibrary::proposedSaveName(AppModel* model) const
{
    const auto found = m_prompters.find(model);
    return found != m_prompters.end() ? found->second->proposedName() : QString();
}

void TestLibrary::answerOpenFile(AppModel* model, const QUrl& file)
{
    if (const auto found = m_prompters.find(model); found != m_prompters.end())
        found->second->setOpenFileAnswer(file.toLocalFile());
}

QString TestLibrary::settingsFile(const AppModel* model) const
{
    return QDir(model->session().dataDirectory() + QStringLiteral("/..")).filePath(QStringLiteral("settings.json"));
}

// Adds a new series on each call, even when the patient already has one at the stage, unlike
// addPhotos. The count must not exceed the number of photo slots; zero stores a series without
// photos.
void TestLibrary::addSeries(AppModel* model, const QString& patientID, const QString& stage, int filled)
{
    Series series{
        QUuid::createUuid(), QUuid::fromString(patientID), SeriesStage{stage}, Timestamp::now(), QString(), {}};
    for (int i = 0; i < filled; ++i) {
        PhotoRecord photo;
        photo.id = QUuid::createUuid();
        photo.slot = ABOSlots::photoSlots().at(i);
        // Only the record is made: no image is written under this name, so the slot counts as
        // filled but has no picture to show.
        photo.fileRef = photo.id.toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
        series.assign(photo);
    }
    LibraryStore(LibraryLayout::databasePath(model->session().dataDirectory())).save(series);
    model->patients().reload();
}

bool TestLibrary::addPhotos(AppModel* model, const QString& patientID, const QString& stage, const QVariantMap& colours)
{
    LibraryStore store(LibraryLayout::databasePath(model->session().dataDirectory()));
    // The patient's series at the stage when there is one, so that the model's own T0 takes the photos.
    const QList<Series> stored = store.series(QUuid::fromString(patientID));
    // A match is copied with its id and its other photos, so saving it updates that series;
    // otherwise a new one starts with a fresh id.
    const auto existing = std::find_if(stored.cbegin(), stored.cend(),
                                       [&](const Series& each) { return each.stage.rawValue == stage; });
    Series series = existing != stored.cend() ? *existing : Series{QUuid::createUuid(), QUuid::fromString(patientID),
                                                                   SeriesStage{stage},  Timestamp::now(),
                                                                   QString(),           {}};
    bool written = true;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        PhotoRecord photo;
        photo.id = QUuid::createUuid();
        photo.slot = ABOSlots::fromRawValue(it.key());
        photo.fileRef = photo.id.toString(QUuid::WithoutBraces) + QStringLiteral(".png");
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor(it.value().toString()));
        const std::optional<QByteArray> png = ImageCodec::encode(image, ImageCodec::ImageFormat::png);
        // After the first failure the later files are not written, but their records are still
        // assigned and the series is still saved and reloaded. A false result therefore does not
        // mean that nothing was stored.
        written
            = written && png
              && ImageCodec::writeFileAtomically(QDir(model->session().photoDirectory()).filePath(photo.fileRef), *png);
        series.assign(photo);
    }
    // Saved after the files are written, so that the reload finds the pictures in place.
    store.save(series);
    model->patients().reload();
    return written;
}

bool TestLibrary::addPhoto(AppModel* model, const QString& slot)
{
    auto folder = std::make_unique<QTemporaryDir>();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder->filePath(QStringLiteral("photo.png"));
    // The checks run in order and stop at the first failure: the folder, the written file, then
    // the model's own import, which takes the same path as an import of a user's file.
    const bool added = folder->isValid() && picture.save(path)
                       && model->imports().importImage(QUrl::fromLocalFile(path), slot).succeeded();
    m_folders.push_back(std::move(folder));
    return added;
}

QVariant TestLibrary::storedSetting(AppModel* model, const QString& key) const
{
    // Opens the file anew instead of asking the model, so a test sees what was really written.
    return SettingsFile::open(settingsFile(model))->value(key);
}

QStringList TestLibrary::storedClinicNames(AppModel* model) const
{
    QStringList names;
    for (const Clinic& clinic :
         LibraryStore(LibraryLayout::databasePath(model->session().dataDirectory())).allClinics())
        names.append(clinic.name);
    return names;
}

QUrl TestLibrary::createImage(int width, int height)
{
    auto folder = std::make_unique<QTemporaryDir>();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder->filePath(QStringLiteral("photo.png"));
    // On failure the folder is not kept and disappears on return. A width or height of zero ends
    // here too, since a null image cannot be saved.
    if (!folder->isValid() || !image.save(path))
        return {};
    m_folders.push_back(std::move(folder));
    return QUrl::fromLocalFile(path);
}

void TestLibrary::removeStoredPhotos(AppModel* model)
{
    QDir photos(model->session().photoDirectory());
    // Takes only the files directly in the folder, and does not reload the model.
    for (const QString& name : photos.entryList(QDir::Files))
        photos.remove(name);
}

bool TestLibrary::damagePhotoLists(AppModel* model)
{
    QProcess sqlite;
    // Runs on every row of the table. A list of 40 characters keeps its first 35, which drops the
    // closing brackets and leaves JSON that does not parse; one of five or fewer becomes empty.
    sqlite.start(QStringLiteral("sqlite3"),
                 {LibraryLayout::databasePath(model->session().dataDirectory()),
                  QStringLiteral("UPDATE series SET photosJSON = substr(photosJSON, 1, length(photosJSON) - 5)")});
    // Waits up to 30 seconds; a sqlite3 that is not installed fails here as well.
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return false;
    model->session().reloadSeries();
    return true;
}

QString TestLibrary::accessibleName(QQuickItem* item) const
{
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList TestLibrary::unnamedControls(QQuickItem* root) const
{
    return AccessibilityAudit::unnamedControls(root);
}

QStringList TestLibrary::menuItemsHidingShortcuts(QObject* root) const
{
    return AccessibilityAudit::menuItemsHidingShortcuts(root);
}

UpdaterController* TestLibrary::createUpdater()
{
    auto* updater = new UpdaterController(QVersionNumber(1, 0, 0), this);
    QQmlEngine::setObjectOwnership(updater, QQmlEngine::CppOwnership);
    return updater;
}

QuickPrompter* TestLibrary::createPrompter()
{
    // This folder is the prompter's own; a model later made with createModelAskingThrough gets
    // another, so the two do not share a settings file.
    const QUrl folder = createFolder();
    auto* prompter = new QuickPrompter(QDir(folder.toLocalFile()).filePath(QStringLiteral("settings.json")), this);
    QQmlEngine::setObjectOwnership(prompter, QQmlEngine::CppOwnership);
    return prompter;
}
