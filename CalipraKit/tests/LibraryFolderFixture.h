#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace calipra {

// A data folder "Calipra" with its library folder, inside a temporary folder of its own.
class LibraryFolderFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folders = LibraryFolders::inDataFolder(m_root.filePath("Calipra"));
        ASSERT_TRUE(QDir().mkpath(m_folders.libraryFolder));
    }

    QString dataPath(const QString& name) const { return QDir(m_folders.dataFolder).filePath(name); }
    QString libraryPath(const QString& name) const { return QDir(m_folders.libraryFolder).filePath(name); }

    QTemporaryDir m_root;
    LibraryFolders m_folders;
};

} // namespace calipra
