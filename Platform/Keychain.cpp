// libsecret's headers come first: GLib uses "signals" as a name, which Qt defines as a macro.
#include <libsecret/secret.h>

#include "Platform/Keychain.h"

#include <cstdlib>

namespace platform {

namespace {

const SecretSchema *internetPasswordSchema()
{
    // Static because the pointer handed out must outlive the call. The entry with a null name ends
    // the attribute list.
    static const SecretSchema schema = {
        "ork.morva.InternetPassword",
        SECRET_SCHEMA_NONE,
        {
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
            {"protocol", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"authenticationType", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// Writes the code's four bytes from the highest down, so 0x68747470 becomes "http". The length is
// passed because the array has no terminating zero.
QByteArray codeText(quint32 code)
{
    const char text[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return QByteArray(text, 4);
}

// Lets a unique_ptr own one reference to a GLib table and drop it on leaving the scope.
struct HashTableUnref
{
    void operator()(GHashTable *table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableUnref>;

// Builds the attributes that searching and adding share; the account is left out so that a search
// matches whatever the account is. The table holds strings, so port 8080 goes in as "8080".
Attributes identity(const QByteArray &server, int port, quint32 protocol, quint32 authenticationType)
{
    Attributes attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    auto put = [&](const char *key, const QByteArray &value) {
        // The table frees its keys and values with g_free, so it must be given heap copies of
        // both.
        g_hash_table_insert(attributes.get(), g_strdup(key), g_strndup(value.constData(), value.size()));
    };
    put("server", server);
    put("port", QByteArray::number(port));
    put("protocol", codeText(protocol));
    put("authenticationType", codeText(authenticationType));
    return attributes;
}

// Adds the account or overwrites the one present; replacing frees the old key and value through
// the table's destroy functions.
void putAccount(GHashTable *attributes, const QByteArray &account)
{
    g_hash_table_replace(attributes, g_strdup("account"), g_strndup(account.constData(), account.size()));
}

// The shared connection to the store, dropped at exit.
SecretService *service()
{
    // Keeps the exit handler from being registered again on later calls.
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(secret_service_disconnect);
    }
    GError *error = nullptr;
    // Hands the caller a reference of its own, to be dropped with g_object_unref, or null on
    // failure; the error detail is discarded.
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    g_clear_error(&error);
    return service;
}

// The caller owns the result and must unref it. The explicit length keeps passwords with zero
// bytes whole.
SecretValue *secretValue(const QByteArray &password)
{
    return secret_value_new(password.constData(), password.size(), "text/plain");
}

} // namespace

Keychain::Item Keychain::findInternetPassword(const QByteArray &server, int port, quint32 protocol,
                                              quint32 authenticationType)
{
    Item found;
    SecretService *store = service();
    if (!store)
        return found;
    const Attributes attributes = identity(server, port, protocol, authenticationType);
    GError *error = nullptr;
    // Without SECRET_SEARCH_ALL libsecret returns at most one match. The flags also ask for a
    // locked item to be unlocked, which may prompt the user, and for its secret to be loaded, so
    // that copyContent() can usually read it at once.
    GList *items = secret_service_search_sync(store, internetPasswordSchema(), attributes.get(),
                                              SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
                                              nullptr, &error);
    g_clear_error(&error);
    if (items) {
        // The handle takes a reference of its own, because freeing the list below drops the
        // list's.
        found.m_handle = std::shared_ptr<void>(g_object_ref(items->data), g_object_unref);
        g_list_free_full(items, g_object_unref);
    }
    g_object_unref(store);
    return found;
}

bool Keychain::addInternetPassword(const QByteArray &server, const QByteArray &account, int port,
                                   quint32 protocol, quint32 authenticationType,
                                   const QByteArray &password)
{
    SecretService *store = service();
    if (!store)
        return false;
    const Attributes attributes = identity(server, port, protocol, authenticationType);
    putAccount(attributes.get(), account);
    SecretValue *value = secretValue(password);
    GError *error = nullptr;
    // An item in the collection with these same attributes, account included, is updated rather
    // than duplicated.
    const gboolean stored = secret_service_store_sync(store, internetPasswordSchema(), attributes.get(),
                                                      SECRET_COLLECTION_DEFAULT, "", value, nullptr, &error);
    g_clear_error(&error);
    secret_value_unref(value);
    g_object_unref(store);
    return stored;
}

// Writes the password first and the attributes after it, as two separate store calls; true needs
// both to succeed.
bool Keychain::modifyAttributesAndData(const Item &item, const QByteArray &account, const QByteArray &password)
{
    SecretItem *secretItem = static_cast<SecretItem *>(handleOf(item));
    if (!secretItem)
        return false;
    // Starts from the item's present attributes, because setting attributes replaces the whole
    // set: server, port and the rest must be carried over.
    GHashTable *old = secret_item_get_attributes(secretItem);
    Attributes attributes(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    GHashTableIter iter;
    gpointer key;
    gpointer value;
    g_hash_table_iter_init(&iter, old);
    while (g_hash_table_iter_next(&iter, &key, &value)) {
        // The store adds its own schema attribute; it is set again from the schema.
        if (g_str_has_prefix(static_cast<const char *>(key), "xdg:"))
            continue;
        g_hash_table_insert(attributes.get(), g_strdup(static_cast<const char *>(key)),
                            g_strdup(static_cast<const char *>(value)));
    }
    g_hash_table_unref(old);
    // Comes after the copying, so that the new account overrides the old one.
    putAccount(attributes.get(), account);

    SecretValue *secret = secretValue(password);
    GError *error = nullptr;
    bool done = secret_item_set_secret_sync(secretItem, secret, nullptr, &error);
    g_clear_error(&error);
    secret_value_unref(secret);
    if (done) {
        // The error pointer can be used again because g_clear_error() reset it to null, as GLib
        // requires before a call.
        done = secret_item_set_attributes_sync(secretItem, internetPasswordSchema(), attributes.get(),
                                               nullptr, &error);
        g_clear_error(&error);
    }
    return done;
}

// Fills just the outputs whose pointers are given. False means a null item; a password that cannot
// be loaded comes back as a null array with true.
bool Keychain::copyContent(const Item &item, QByteArray *account, QByteArray *password)
{
    SecretItem *secretItem = static_cast<SecretItem *>(handleOf(item));
    if (!secretItem)
        return false;
    if (account) {
        GHashTable *attributes = secret_item_get_attributes(secretItem);
        const char *text = static_cast<const char *>(g_hash_table_lookup(attributes, "account"));
        *account = text ? QByteArray(text) : QByteArray("");
        g_hash_table_unref(attributes);
    }
    if (password) {
        SecretValue *secret = secret_item_get_secret(secretItem);
        // The secret may not be loaded yet, so it is fetched from the store and asked for once
        // more; a failed load leaves it null.
        if (!secret) {
            GError *error = nullptr;
            secret_item_load_secret_sync(secretItem, nullptr, &error);
            g_clear_error(&error);
            secret = secret_item_get_secret(secretItem);
        }
        if (secret) {
            gsize length = 0;
            const gchar *bytes = secret_value_get(secret, &length);
            *password = QByteArray(bytes, qsizetype(length));
            secret_value_unref(secret);
        } else {
            *password = QByteArray();
        }
    }
    return true;
}

// Probes by obtaining the shared connection, then gives the reference straight back.
bool Keychain::isAvailable()
{
    SecretService *store = service();
    if (!store)
        return false;
    g_object_unref(store);
    return true;
}

} // namespace platform
