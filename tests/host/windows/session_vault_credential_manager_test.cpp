// The session vault against the real Credential Manager of the Windows session the test runs in.
#include <windows.h>
#include <wincred.h>

#include <gtest/gtest.h>

#include "platform/credential_store.h"
#include "session_vault/session_vault.h"
#include "support/command_probe.h"

namespace orvel {
namespace {

using testing::answer_of;

const CommandCaller main_window{"main"};
constexpr const char* app_identifier = "pro.corvanelle.desktop.test";

struct VaultOnTheSystemStore {
  CommandOutcome read() {
    return answer_of([&](CommandReply r) { vault.read(main_window, std::move(r)); });
  }
  CommandOutcome write(std::string value) {
    return answer_of([&](CommandReply r) { vault.write(main_window, std::move(value), std::move(r)); });
  }
  CommandOutcome remove() {
    return answer_of([&](CommandReply r) { vault.remove(main_window, std::move(r)); });
  }

  std::unique_ptr<platform::CredentialStore> store = platform::create_system_credential_store();
  TaskPool pool{1};
  SessionVault vault{*store, pool, session_slot_name(app_identifier)};
};

std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SessionVaultOnCredentialManager, KeepsTheSessionTextInTheApplicationsItem) {
  VaultOnTheSystemStore vault;
  EXPECT_COMMAND_ANSWERS(vault.remove(), nullptr);

  EXPECT_COMMAND_ANSWERS(vault.read(), nullptr);
  const std::string session = R"({"token":"tok-ã😀","user":{"user_id":"u1","email":"a@b","name":"Zoë 𝄞"}})";
  EXPECT_COMMAND_ANSWERS(vault.write(session), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), session);

  // Other clients of the store find it as a generic credential named after the application.
  PCREDENTIALW credential = nullptr;
  ASSERT_TRUE(CredReadW(L"session.pro.corvanelle.desktop.test", CRED_TYPE_GENERIC, 0, &credential));
  EXPECT_STREQ(credential->UserName, L"session");
  EXPECT_EQ(credential->CredentialBlobSize, 2 * std::wstring(L"{\"token\":\"tok-ã😀\",\"user\":{\"user_id\":\"u1\","
                                                             L"\"email\":\"a@b\",\"name\":\"Zoë 𝄞\"}}")
                                                     .size());
  CredFree(credential);

  // The limits hold on the store itself: 1280 UTF-16 units is the whole blob.
  const std::string longest = repeat("ã", 1280);
  EXPECT_COMMAND_ANSWERS(vault.write(longest), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), longest);
  EXPECT_COMMAND_FAILS(vault.write(repeat("a", 16384)), "Could not save session");
  EXPECT_COMMAND_FAILS(vault.write(repeat("a", 16385)), "Session too large");
  EXPECT_COMMAND_ANSWERS(vault.read(), longest);

  EXPECT_COMMAND_ANSWERS(vault.remove(), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.remove(), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), nullptr);
}

TEST(SessionVaultOnCredentialManager, ACancelledStoreFailsEveryLaterCall) {
  VaultOnTheSystemStore vault;
  vault.store->cancel();
  EXPECT_COMMAND_FAILS(vault.read(), "Credential store unavailable");
  EXPECT_COMMAND_FAILS(vault.write("{}"), "Credential store unavailable");
}

}  // namespace
}  // namespace orvel
