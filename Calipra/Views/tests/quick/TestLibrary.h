#pragma once

#include "Calipra/App/AppModel.h"
#include "Calipra/App/ScriptedPrompter.h"
#include "Calipra/Views/dialogs/QuickPrompter.h"
#include "Calipra/Views/window/UpdaterController.h"

#include <QObject>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

// Fresh libraries for the Qt Quick tests: each model starts on its own temporary data folder and
// settings file, and lives until the test program ends.
class TestLibrary : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A model on an empty library (one clinic, no patients); null when the folder fails. Its
    // questions are cancelled, save questions after noting what they propose.
    Q_INVOKABLE calipra::AppModel* createModel();
    // The same, asking its questions through the window's prompter and so its real dialogs.
    Q_INVOKABLE calipra::AppModel* createModelAskingThrough(calipra::QuickPrompter* prompter);
    // The file the model's next open-file questions are answered with, for a model of createModel.
    Q_INVOKABLE void answerOpenFile(calipra::AppModel* model, const QUrl& file);
    // The file name the model's last save question proposed; empty before the first.
    [[nodiscard]] Q_INVOKABLE QString proposedSaveName(calipra::AppModel* model) const;
    // Stores a series of the patient at the stage with the given photographic slots filled and
    // reloads the model, so the progress rings show it.
    Q_INVOKABLE void addSeries(calipra::AppModel* model, const QString& patientID, const QString& stage, int filled);
    // Stores a series of the patient at the stage with a photo file of one flat colour in each
    // slot named (raw slot name to colour) and reloads the model; false when a file fails.
    Q_INVOKABLE bool addPhotos(calipra::AppModel* model, const QString& patientID, const QString& stage,
                               const QVariantMap& colours);
    // Imports a 400 × 300 picture into the slot of the model's series on screen; false when it fails.
    Q_INVOKABLE bool addPhoto(calipra::AppModel* model, const QString& slot);
    // The stored preference, read back from the model's settings file.
    [[nodiscard]] Q_INVOKABLE QVariant storedSetting(calipra::AppModel* model, const QString& key) const;
    // The names of the model's clinics as stored.
    [[nodiscard]] Q_INVOKABLE QStringList storedClinicNames(calipra::AppModel* model) const;
    // A PNG of one colour in a fresh temporary folder, to import; an empty URL when it fails.
    Q_INVOKABLE QUrl createImage(int width, int height);
    // A fresh empty temporary folder; an empty URL when it fails.
    Q_INVOKABLE QUrl createFolder();
    [[nodiscard]] Q_INVOKABLE bool isFile(const QUrl& file) const;
    // Deletes the model's stored photo files; the records naming them stay.
    Q_INVOKABLE void removeStoredPhotos(calipra::AppModel* model);
    // Cuts the end off every stored photo list, as a disk fault would, with sqlite3, and shows the
    // series on screen again; false when sqlite3 fails.
    Q_INVOKABLE bool damagePhotoLists(calipra::AppModel* model);
    // What a screen reader announces as the item's name; empty when it has none.
    [[nodiscard]] Q_INVOKABLE QString accessibleName(QQuickItem* item) const;
    // The controls under the root a screen reader cannot name, and the menu items under it that
    // hide their action's key combination (AccessibilityAudit).
    [[nodiscard]] Q_INVOKABLE QStringList unnamedControls(QQuickItem* root) const;
    [[nodiscard]] Q_INVOKABLE QStringList menuItemsHidingShortcuts(QObject* root) const;
    Q_INVOKABLE calipra::UpdaterController* createUpdater();
    Q_INVOKABLE calipra::QuickPrompter* createPrompter();

private:
    [[nodiscard]] QString settingsFile(const calipra::AppModel* model) const;
    [[nodiscard]] calipra::AppModel* newModel(calipra::Prompter* prompter);

    std::vector<std::unique_ptr<QTemporaryDir>> m_folders;
    std::map<const calipra::AppModel*, std::unique_ptr<calipra::ScriptedPrompter>> m_prompters;
};
