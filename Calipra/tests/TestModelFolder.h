#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A model folder holding the tiny test classifier (see scripts/make-test-slot-model) with the given
// labels. Its outputs, in order: 0.7, 0.2, the mean red and the mean blue of what the model sees.
class TestModelFolder {
public:
    [[nodiscard]] bool create(const QStringList& labels)
    {
        if (!m_folder.isValid())
            return false;
        if (!QFile::copy(QStringLiteral(CALIPRA_TEST_DATA_DIR "/slot_classifier_test.onnx"), modelPath()))
            return false;
        return writeLabels(labels.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    [[nodiscard]] bool writeLabels(const QByteArray& text)
    {
        QFile file(m_folder.filePath(QStringLiteral("slot_classifier.labels")));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }

    [[nodiscard]] QString path() const { return m_folder.path(); }
    [[nodiscard]] QString modelPath() const { return m_folder.filePath(QStringLiteral("slot_classifier.onnx")); }

private:
    QTemporaryDir m_folder;
};
