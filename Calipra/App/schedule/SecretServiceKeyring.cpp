// libsecret's GLib headers use names Qt's keywords would take over, so they come first.
#include <libsecret/secret.h>

#include "Calipra/App/schedule/SecretServiceKeyring.h"

#include "Calipra/App/schedule/KeyringError.h"

#include <QCoreApplication>

#include <memory>

namespace calipra {
namespace {

const SecretSchema* schema()
{
    // Built once and kept for the life of the process, so the pointer handed out stays valid for
    // later libsecret calls.
    static const SecretSchema kSchema = [] {
        // Zeroed, so the attribute list ends after the one it names.
        SecretSchema built{};
        built.name = "org.calipra.Calipra.ScheduledBackup";
        built.flags = SECRET_SCHEMA_NONE;
        built.attributes[0] = {"library", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return built;
    }();
    return &kSchema;
}

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using OwnedError = std::unique_ptr<GError, ErrorFree>;

// Takes a plain gpointer because the service is held as a void pointer, which g_object_unref
// accepts for GObject types.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

// Takes ownership of the error and frees it as the exception leaves; the message is copied into a
// QString first. A null error is allowed and gives the fallback text.
[[noreturn]] void throwUnavailable(GError* raw)
{
    const OwnedError error(raw);
    throw KeyringError(KeyringError::Kind::unavailable,
                       error ? QString::fromUtf8(error->message) : QStringLiteral("no Secret Service"));
}

// The table is created without destroy functions, so it borrows both key and value: the byte array
// passed in must outlive the returned table.
std::unique_ptr<GHashTable, HashTableUnref> attributesOf(const QByteArray& library)
{
    std::unique_ptr<GHashTable, HashTableUnref> attributes(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(attributes.get(), const_cast<char*>("library"), const_cast<char*>(library.constData()));
    return attributes;
}

// The service and the items stored for the library, locked ones included and none unlocked.
class Search {
public:
    Search(const QString& library, bool loadSecrets)
    {
        GError* error = nullptr;
        m_service.reset(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error));
        if (!m_service)
            throwUnavailable(error);
        const QByteArray name = library.toUtf8();
        // SECRET_SEARCH_ALL asks for every match instead of just the first. Without
        // SECRET_SEARCH_UNLOCK the search raises no unlock prompt.
        const auto flags
            = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | (loadSecrets ? SECRET_SEARCH_LOAD_SECRETS : 0));
        m_items = secret_service_search_sync(static_cast<SecretService*>(m_service.get()), schema(),
                                             attributesOf(name).get(), flags, nullptr, &error);
        // The error decides here and not the list, because a null list is also the normal answer
        // when nothing matches.
        if (error)
            throwUnavailable(error);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    // Drops the reference held on each item and frees the list itself; a null list is fine.
    ~Search() { g_list_free_full(m_items, g_object_unref); }

    [[nodiscard]] GList* items() const { return m_items; }

private:
    std::unique_ptr<void, ObjectUnref> m_service;
    GList* m_items = nullptr;
};

} // namespace

void SecretServiceKeyring::store(const QString& library, const QString& passphrase)
{
    const QByteArray name = library.toUtf8();
    const QByteArray secret = passphrase.toUtf8();
    const QByteArray label
        = QCoreApplication::translate("SecretServiceKeyring", "Calipra scheduled backup passphrase").toUtf8();
    GError* error = nullptr;
    // The closing nullptr ends the variable list of attribute pairs. Storing again under the same
    // library replaces the earlier passphrase, since libsecret updates an item whose attributes
    // match.
    if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
                                    &error, "library", name.constData(), nullptr))
        throwUnavailable(error);
}

// The first unlocked item that has a secret wins. With one locked and one readable item the
// readable passphrase is returned; the locked error is thrown only when no item could be read and
// at least one was locked.
std::optional<QString> SecretServiceKeyring::lookUp(const QString& library)
{
    const Search search(library, true);
    bool locked = false;
    for (GList* entry = search.items(); entry; entry = entry->next) {
        auto* item = static_cast<SecretItem*>(entry->data);
        if (secret_item_get_locked(item)) {
            locked = true;
            continue;
        }
        const std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
        if (!value)
            continue;
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        // The length is passed on instead of relying on a terminator, and the text is copied
        // before the value is released at the end of the scope.
        return QString::fromUtf8(bytes, static_cast<qsizetype>(length));
    }
    if (locked)
        throw KeyringError(KeyringError::Kind::locked, QStringLiteral("the keyring is locked"));
    return std::nullopt;
}

// Locked items count too, so this can be true while lookUp throws for a locked keyring. No secret
// is loaded for the answer.
bool SecretServiceKeyring::contains(const QString& library)
{
    return Search(library, false).items() != nullptr;
}

void SecretServiceKeyring::remove(const QString& library)
{
    const QByteArray name = library.toUtf8();
    GError* error = nullptr;
    // The return value is ignored because false also means that nothing matched; removing an
    // absent passphrase is therefore no failure, and only a set error throws.
    secret_password_clear_sync(schema(), nullptr, &error, "library", name.constData(), nullptr);
    if (error)
        throwUnavailable(error);
}

} // namespace calipra
