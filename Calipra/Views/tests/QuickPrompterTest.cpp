#include "Calipra/Views/QuickPrompter.h"
#include "GuiTestApplication.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace calipra {
namespace {

class QuickPrompterTest : public testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }

    // Answers the next question from the event loop, as a dialog does after the user acts.
    void answerLater(std::function<void()> answer) { QTimer::singleShot(0, &m_prompter, std::move(answer)); }

    QuickPrompter m_prompter;
};

TEST_F(QuickPrompterTest, WithoutAWindowListeningEveryQuestionIsCancelled)
{
    EXPECT_FALSE(m_prompter.openFile(QStringLiteral("Open"), {QStringLiteral("*.png")}));
    EXPECT_FALSE(m_prompter.folder(QStringLiteral("Folder")));
    EXPECT_FALSE(m_prompter.passphrase(QStringLiteral("Passphrase"), QString()));
}

TEST_F(QuickPrompterTest, ReturnsTheChosenLocalFileWithReadyFilters)
{
    QStringList shownFilters;
    QObject::connect(&m_prompter, &QuickPrompter::openFileRequested, [&](const QString&, const QStringList& filters) {
        shownFilters = filters;
        answerLater([this] { m_prompter.answerUrl(QUrl::fromLocalFile(QStringLiteral("/photos/logo.png"))); });
    });
    EXPECT_EQ(m_prompter.openFile(QStringLiteral("Logo"), {QStringLiteral("*.png"), QStringLiteral("*.jpg")}),
              QStringLiteral("/photos/logo.png"));
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Supported files (*.png *.jpg)")});
}

TEST_F(QuickPrompterTest, CancelAndNonLocalAnswersReturnNothing)
{
    QObject::connect(&m_prompter, &QuickPrompter::folderRequested,
                     [&](const QString&) { answerLater([this] { m_prompter.cancel(); }); });
    EXPECT_FALSE(m_prompter.folder(QStringLiteral("Import")));

    QObject::connect(&m_prompter, &QuickPrompter::openFileRequested, [&](const QString&, const QStringList&) {
        answerLater([this] { m_prompter.answerUrl(QUrl(QStringLiteral("https://example.org/logo.png"))); });
    });
    EXPECT_FALSE(m_prompter.openFile(QStringLiteral("Logo"), {}));
}

TEST_F(QuickPrompterTest, SaveProposesTheNameAndPassphraseReturnsTheTypedText)
{
    QUrl proposed;
    QObject::connect(&m_prompter, &QuickPrompter::saveFileRequested,
                     [&](const QString&, const QUrl& file, const QStringList&) {
                         proposed = file;
                         answerLater([this, file] { m_prompter.answerUrl(file); });
                     });
    const std::optional<QString> saved = m_prompter.saveFile(QStringLiteral("Export"), QStringLiteral("CASE-1.jpg"), {});
    ASSERT_TRUE(saved);
    EXPECT_TRUE(proposed.isLocalFile());
    EXPECT_EQ(proposed.fileName(), QStringLiteral("CASE-1.jpg"));
    EXPECT_EQ(*saved, proposed.toLocalFile());

    QObject::connect(&m_prompter, &QuickPrompter::passphraseRequested, [&](const QString&, const QString&) {
        answerLater([this] { m_prompter.answerText(QStringLiteral(" secret words ")); });
    });
    EXPECT_EQ(m_prompter.passphrase(QStringLiteral("Backup"), QStringLiteral("Enter it twice")),
              QStringLiteral(" secret words "));
}

TEST_F(QuickPrompterTest, ASecondQuestionWhileOneIsOpenIsCancelled)
{
    std::optional<QString> nested = QStringLiteral("unset");
    QObject::connect(&m_prompter, &QuickPrompter::folderRequested, [&](const QString&) {
        answerLater([this, &nested] {
            nested = m_prompter.folder(QStringLiteral("Again"));
            m_prompter.answerUrl(QUrl::fromLocalFile(QStringLiteral("/first")));
        });
    });
    EXPECT_EQ(m_prompter.folder(QStringLiteral("First")), QStringLiteral("/first"));
    EXPECT_FALSE(nested);
}

} // namespace
} // namespace calipra
