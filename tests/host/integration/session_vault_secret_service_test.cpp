// The session vault against a real Secret Service (gnome-keyring) on a bus of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/credential_store.h"
#include "session_vault/session_vault.h"
#include "support/private_session_bus.h"
#include "support/system_vault.h"

namespace orvel {
namespace {

using testing::repeat;
using testing::VaultOnTheSystemStore;

const CommandCaller main_window{"main"};

TEST(SessionVaultOnSecretService, KeepsTheSessionTextInTheApplicationsItem) {
  testing::services::PrivateSessionBus bus;
  bus.start_secret_service();
  VaultOnTheSystemStore vault;

  EXPECT_COMMAND_ANSWERS(vault.read(), nullptr);
  const std::string session = R"({"token":"tok-ã😀","user":{"user_id":"u1","email":"a@b","name":"Zoë 𝄞"}})";
  EXPECT_COMMAND_ANSWERS(vault.write(session), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), session);

  // Other clients of the store find it under the application's attributes and label.
  auto lookup = testing::services::run_program(
      {"secret-tool", "lookup", "service", "pro.corvanelle.desktop", "username", "session"});
  EXPECT_EQ(lookup.output, session);
  auto search = testing::services::run_program({"secret-tool", "search", "service", "pro.corvanelle.desktop"});
  EXPECT_NE(search.output.find("label = session.pro.corvanelle.desktop"), std::string::npos) << search.output;

  testing::expect_round_trips_within_the_limits(vault);
}

TEST(SessionVaultOnSecretService, ALockedKeyringWhoseUnlockIsCancelledFailsAndKeepsTheSession) {
  testing::services::PrivateSessionBus bus;
  bus.start_secret_service();
  bus.start_unlock_prompter();
  VaultOnTheSystemStore vault;
  const std::string session = R"({"token":"tok","user":{"user_id":"u1"}})";
  EXPECT_COMMAND_ANSWERS(vault.write(session), nullptr);
  bus.lock_keyring();

  // Each command asks to unlock; the person cancels, and none of them may look like "no session".
  const std::pair<std::function<void(CommandReply)>, std::string> cancelled[] = {
      {[&](CommandReply r) { vault.vault.read(main_window, std::move(r)); }, "Could not restore session"},
      {[&](CommandReply r) { vault.vault.write(main_window, "{}", std::move(r)); }, "Could not save session"},
      {[&](CommandReply r) { vault.vault.remove(main_window, std::move(r)); }, "Could not remove session"},
  };
  for (const auto& [command, failure] : cancelled) {
    testing::CommandProbe probe;
    command(probe.reply());
    bus.dismiss_unlock_prompt();
    EXPECT_TRUE(testing::failed_with(probe.outcome(), failure)) << failure;
  }

  // Trying again and unlocking finds the session as it was written.
  testing::CommandProbe probe;
  vault.vault.read(main_window, probe.reply());
  bus.answer_unlock_prompt();
  EXPECT_TRUE(testing::succeeded_with(probe.outcome(), session));
}

TEST(SessionVaultOnSecretService, WithoutASecretServiceTheStoreIsUnavailable) {
  testing::services::PrivateSessionBus bus;  // no keyring on it and nothing to activate one
  VaultOnTheSystemStore vault;
  EXPECT_COMMAND_FAILS(vault.read(), "Credential store unavailable");
  EXPECT_COMMAND_FAILS(vault.write("{}"), "Credential store unavailable");
  EXPECT_COMMAND_FAILS(vault.remove(), "Credential store unavailable");
  // The size is checked before the store is used, so this error appears even with no store to
  // reach.
  EXPECT_COMMAND_FAILS(vault.write(repeat("a", 16385)), "Session too large");
}

}  // namespace
}  // namespace orvel
