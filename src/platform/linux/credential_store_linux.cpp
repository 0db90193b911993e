// Uses libsecret: the slot is one Secret Service item found by its service and user attributes.
#include <libsecret/secret.h>

#include <cstring>

#include "platform/credential_store.h"

namespace orvel::platform {
namespace {

const SecretSchema* slot_schema() {
  static const SecretSchema schema = {
      "org.freedesktop.Secret.Generic",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"username", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// GLib's check refuses NUL bytes, yet U+0000 is a character a text may hold: check what lies between them.
bool valid_utf8(const gchar* bytes, gsize length) {
  const gchar* end = bytes + length;
  while (bytes < end) {
    const auto* nul = static_cast<const gchar*>(std::memchr(bytes, '\0', static_cast<std::size_t>(end - bytes)));
    const gchar* stop = nul ? nul : end;
    if (!g_utf8_validate_len(bytes, static_cast<gsize>(stop - bytes), nullptr)) return false;
    bytes = nul ? nul + 1 : end;
  }
  return true;
}

class SecretServiceSlot final : public OpenCredentialSlot {
 public:
  SecretServiceSlot(SecretService* service, CredentialSlotName slot, GCancellable* cancellable)
      : service_(service), slot_(std::move(slot)), cancellable_(G_CANCELLABLE(g_object_ref(cancellable))) {}
  ~SecretServiceSlot() override {
    g_object_unref(cancellable_);
    g_object_unref(service_);
  }

  CredentialText read() override {
    GError* error = nullptr;
    // A plain lookup answers "nothing" both when there is no item and when the person dismissed the
    // unlock prompt; searching tells the two apart, as a dismissed unlock leaves the item locked.
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_service_search_sync(service_, slot_schema(), attributes(), flags, cancellable_, &error);
    if (error) {
      failed(error);
      return {};
    }
    if (!items) return {CredentialStatus::not_found, {}};
    CredentialText result;
    SecretItem* item = SECRET_ITEM(items->data);
    if (SecretValue* value = secret_item_get_locked(item) ? nullptr : secret_item_get_secret(item)) {
      gsize length = 0;
      const gchar* bytes = secret_value_get(value, &length);
      if (valid_utf8(bytes, length)) result = {CredentialStatus::done, std::string(bytes, length)};
      secret_value_unref(value);
    }
    g_list_free_full(items, g_object_unref);
    return result;
  }

  CredentialStatus write(const std::string& text) override {
    GError* error = nullptr;
    SecretValue* value = secret_value_new(text.data(), static_cast<gssize>(text.size()), "text/plain");
    // The service replaces an item with the same attributes in one step.
    gboolean stored = secret_service_store_sync(service_, slot_schema(), attributes(), SECRET_COLLECTION_DEFAULT,
                                                slot_.label.c_str(), value, cancellable_, &error);
    secret_value_unref(value);
    if (error) {
      failed(error);
      return CredentialStatus::failed;
    }
    return stored ? CredentialStatus::done : CredentialStatus::failed;
  }

  CredentialStatus remove() override {
    GError* error = nullptr;
    // Clearing skips items it could not unlock and still answers "nothing removed", so each item is
    // unlocked and deleted here, and one left locked is a failure rather than an absent session.
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
    GList* items = secret_service_search_sync(service_, slot_schema(), attributes(), flags, cancellable_, &error);
    if (error) {
      failed(error);
      return CredentialStatus::failed;
    }
    CredentialStatus status = items ? CredentialStatus::done : CredentialStatus::not_found;
    for (GList* entry = items; entry && status == CredentialStatus::done; entry = entry->next) {
      SecretItem* item = SECRET_ITEM(entry->data);
      if (secret_item_get_locked(item)) {
        status = CredentialStatus::failed;
      } else if (!secret_item_delete_sync(item, cancellable_, &error)) {
        if (error) failed(error);
        status = CredentialStatus::failed;
      }
    }
    g_list_free_full(items, g_object_unref);
    return status;
  }

 private:
  GHashTable* attributes() {
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char*>("service"), const_cast<char*>(slot_.service.c_str()));
    g_hash_table_insert(table, const_cast<char*>("username"), const_cast<char*>(slot_.user.c_str()));
    attributes_.reset(table);
    return table;
  }

  // The error's details stay here: they can name the item, and the caller only needs the kind.
  static void failed(GError* error) {
    g_error_free(error);
    // A service that went away leaves a stale shared connection; the next call opens a fresh one.
    secret_service_disconnect();
  }

  struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
  };

  SecretService* service_;
  CredentialSlotName slot_;
  GCancellable* cancellable_;
  std::unique_ptr<GHashTable, TableUnref> attributes_;
};

class SecretServiceStore final : public CredentialStore {
 public:
  SecretServiceStore() : cancellable_(g_cancellable_new()) {}
  ~SecretServiceStore() override { g_object_unref(cancellable_); }

  void cancel() override { g_cancellable_cancel(cancellable_); }

  std::unique_ptr<OpenCredentialSlot> open(const CredentialSlotName& slot) override {
    GError* error = nullptr;
    // Opening a session makes the bus start or reach the service now, so absence shows here.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable_, &error);
    if (error) {
      g_error_free(error);
      return nullptr;
    }
    if (!service) return nullptr;
    return std::make_unique<SecretServiceSlot>(service, slot, cancellable_);
  }

 private:
  GCancellable* cancellable_;
};

}  // namespace

std::unique_ptr<CredentialStore> create_system_credential_store() { return std::make_unique<SecretServiceStore>(); }

}  // namespace orvel::platform
