// The session vault against the real Credential Manager of the Windows session the test runs in.
#include <windows.h>
#include <wincred.h>

#include <gtest/gtest.h>

#include "support/system_vault.h"

namespace orvel {
namespace {

using testing::VaultOnTheSystemStore;

constexpr const char* app_identifier = "pro.corvanelle.desktop.test";

TEST(SessionVaultOnCredentialManager, KeepsTheSessionTextInTheApplicationsItem) {
  VaultOnTheSystemStore vault(app_identifier);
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

  testing::expect_round_trips_within_the_limits(vault);
}

TEST(SessionVaultOnCredentialManager, ACancelledStoreFailsEveryLaterCall) {
  VaultOnTheSystemStore vault(app_identifier);
  vault.store->cancel();
  EXPECT_COMMAND_FAILS(vault.read(), "Credential store unavailable");
  EXPECT_COMMAND_FAILS(vault.write("{}"), "Credential store unavailable");
}

}  // namespace
}  // namespace orvel
