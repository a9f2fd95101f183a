#pragma once

#include "Calipra/App/Prompter.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace calipra {

// Where each kind of file work last went, kept in the settings file, so that the next dialog of
// that kind opens there and not where the program happened to start.
class RecentFolders {
public:
    // An empty path opens the user's own settings file.
    explicit RecentFolders(const QString& settingsFile);

    // The folder of the last answer of that kind while it still exists; else the Documents
    // folder, or home without one.
    [[nodiscard]] QString folderFor(FileWork work) const;
    // Notes the folder the answer lies in: a chosen folder itself, a file's folder otherwise.
    void remember(FileWork work, const QString& answer, bool answerIsFolder);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace calipra
