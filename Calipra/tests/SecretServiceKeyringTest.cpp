#include "Calipra/tests/PrivateSecretService.h"

#include "Calipra/App/schedule/KeyringError.h"
#include "Calipra/App/schedule/SecretServiceKeyring.h"

#include <gtest/gtest.h>

namespace calipra::testing {
namespace {

// GNOME Keyring on a bus of its own, each case in a process of its own (libsecret keeps one
// connection per process).
class SecretServiceKeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_service.running())
            GTEST_SKIP() << "gnome-keyring-daemon and dbus-daemon are needed (scripts/install-deps installs them)";
    }

    PrivateSecretService m_service;
    SecretServiceKeyring m_keyring;
};

TEST_F(SecretServiceKeyringTest, KeepsEachLibrarysPassphraseApartAndReplacesIt)
{
    m_keyring.store("/srv/practice/Calipra", "first one");
    m_keyring.store("/home/dr/.local/share/Calipra", "other library");
    m_keyring.store("/srv/practice/Calipra", "replaced ü");

    EXPECT_EQ(m_keyring.lookUp("/srv/practice/Calipra"), std::optional<QString>("replaced ü"));
    EXPECT_EQ(m_keyring.lookUp("/home/dr/.local/share/Calipra"), std::optional<QString>("other library"));
    EXPECT_EQ(m_keyring.lookUp("/srv/practice"), std::nullopt);
    EXPECT_TRUE(m_keyring.contains("/srv/practice/Calipra"));

    m_keyring.remove("/srv/practice/Calipra");
    EXPECT_EQ(m_keyring.lookUp("/srv/practice/Calipra"), std::nullopt);
    EXPECT_FALSE(m_keyring.contains("/srv/practice/Calipra"));
    EXPECT_EQ(m_keyring.lookUp("/home/dr/.local/share/Calipra"), std::optional<QString>("other library"));
}

// GIVEN a stored passphrase in a keyring that is then locked WHEN it is looked up THEN the lookup
// says so at once instead of waiting on an unlock prompt that nobody sees; it is still known to be there.
TEST_F(SecretServiceKeyringTest, ALockedKeyringIsToldWithoutAPrompt)
{
    m_keyring.store("/srv/practice/Calipra", "night shift");
    ASSERT_TRUE(m_service.lock());

    try {
        (void)m_keyring.lookUp("/srv/practice/Calipra");
        ADD_FAILURE() << "a locked keyring gave a passphrase";
    } catch (const KeyringError& error) {
        EXPECT_EQ(error.kind(), KeyringError::Kind::locked);
    }
    EXPECT_TRUE(m_keyring.contains("/srv/practice/Calipra"));
}

TEST_F(SecretServiceKeyringTest, NoSecretServiceOnTheBusIsToldAsUnreachable)
{
    m_service.stopKeyring();

    try {
        (void)m_keyring.lookUp("/srv/practice/Calipra");
        ADD_FAILURE() << "a keyring answered that is not there";
    } catch (const KeyringError& error) {
        EXPECT_EQ(error.kind(), KeyringError::Kind::unavailable);
        EXPECT_FALSE(error.detail().isEmpty());
    }
}

} // namespace
} // namespace calipra::testing
