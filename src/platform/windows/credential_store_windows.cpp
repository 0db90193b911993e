// Uses the Credential Manager: the slot is one generic credential whose target name is the user
// entry, a dot and the service ("session.<application identifier>"), holding the text as UTF-16.
#include <windows.h>
#include <wincred.h>

#include <atomic>

#include "platform/credential_store.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

// Windows 7 and later hold 5 × 512 bytes; mingw-w64's header still gives the older 512.
constexpr std::size_t max_blob_bytes = 5 * 512;

class GenericCredentialSlot final : public OpenCredentialSlot {
 public:
  GenericCredentialSlot(const CredentialSlotName& slot, const std::atomic<bool>& cancelled)
      : target_(to_wide(slot.user + "." + slot.service)),
        user_(to_wide(slot.user)),
        label_(to_wide(slot.label)),
        cancelled_(cancelled) {}

  CredentialText read() override {
    if (!usable()) return {};
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target_->c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
      return {GetLastError() == ERROR_NOT_FOUND ? CredentialStatus::not_found : CredentialStatus::failed, {}};
    }
    CredentialText result;
    if (credential->CredentialBlobSize % sizeof(wchar_t) == 0) {
      const auto* units = reinterpret_cast<const wchar_t*>(credential->CredentialBlob);
      if (auto text = to_utf8(std::wstring(units, credential->CredentialBlobSize / sizeof(wchar_t)))) {
        result = {CredentialStatus::done, std::move(*text)};
      }
    }
    CredFree(credential);
    return result;
  }

  // CredWrite replaces the credential with the same target in one step.
  CredentialStatus write(const std::string& text) override {
    if (!usable()) return CredentialStatus::failed;
    auto units = to_wide(text);
    if (!units || units->size() * sizeof(wchar_t) > max_blob_bytes) return CredentialStatus::failed;
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target_->data();
    credential.UserName = user_->data();
    credential.Comment = label_->data();
    credential.CredentialBlobSize = static_cast<DWORD>(units->size() * sizeof(wchar_t));
    credential.CredentialBlob = reinterpret_cast<BYTE*>(units->data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0) ? CredentialStatus::done : CredentialStatus::failed;
  }

  CredentialStatus remove() override {
    if (!usable()) return CredentialStatus::failed;
    if (CredDeleteW(target_->c_str(), CRED_TYPE_GENERIC, 0)) return CredentialStatus::done;
    return GetLastError() == ERROR_NOT_FOUND ? CredentialStatus::not_found : CredentialStatus::failed;
  }

 private:
  bool usable() const { return target_ && user_ && label_ && !cancelled_; }

  std::optional<std::wstring> target_;
  std::optional<std::wstring> user_;
  std::optional<std::wstring> label_;
  const std::atomic<bool>& cancelled_;
};

// The Credential Manager is part of every session and never prompts, so opening cannot fail and
// cancelling only fails the calls that come after it.
class CredentialManagerStore final : public CredentialStore {
 public:
  std::unique_ptr<OpenCredentialSlot> open(const CredentialSlotName& slot) override {
    if (cancelled_) return nullptr;
    return std::make_unique<GenericCredentialSlot>(slot, cancelled_);
  }
  void cancel() override { cancelled_ = true; }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace

std::unique_ptr<CredentialStore> create_system_credential_store() {
  return std::make_unique<CredentialManagerStore>();
}

}  // namespace orvel::platform
