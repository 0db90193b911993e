// The session vault against a real Secret Service (gnome-keyring) on a bus of the test's own.
#include <gtest/gtest.h>

#include "platform/credential_store.h"
#include "session_vault/session_vault.h"
#include "support/command_probe.h"
#include "support/private_session_bus.h"

namespace orvel {
namespace {

using testing::answer_of;

const CommandCaller main_window{"main"};

// Turns the vault's callback commands into calls that return their outcome. The vault is given the
// store and the pool by reference, so both are declared before it and are destroyed after it.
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
  SessionVault vault{*store, pool, session_slot_name("pro.corvanelle.desktop")};
};

std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SessionVaultOnSecretService, KeepsTheSessionTextInTheApplicationsItem) {
  testing::services::PrivateSessionBus bus;
  bus.start_secret_service();
  // Declared after the bus and its service, because building it creates the system store, which
  // has to find that bus.
  VaultOnTheSystemStore vault;

  // An empty store answers null, not an error.
  EXPECT_COMMAND_ANSWERS(vault.read(), nullptr);
  // Holds characters of two and four bytes in UTF-8, so a wrong conversion or a cut inside a
  // character would show on reading back.
  const std::string session = R"({"token":"tok-ã😀","user":{"user_id":"u1","email":"a@b","name":"Zoë 𝄞"}})";
  EXPECT_COMMAND_ANSWERS(vault.write(session), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), session);

  // Other clients of the store find it under the application's attributes and label.
  auto lookup = testing::services::run_program(
      {"secret-tool", "lookup", "service", "pro.corvanelle.desktop", "username", "session"});
  EXPECT_EQ(lookup.output, session);
  auto search = testing::services::run_program({"secret-tool", "search", "service", "pro.corvanelle.desktop"});
  EXPECT_NE(search.output.find("label = session.pro.corvanelle.desktop"), std::string::npos) << search.output;

  // Each ã takes two bytes in UTF-8, so this is 2560 bytes.
  const std::string longest = repeat("ã", 1280);
  EXPECT_COMMAND_ANSWERS(vault.write(longest), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), longest);
  // A text of 16384 characters gets past the size check and fails on saving; one more character
  // fails the size check itself.
  EXPECT_COMMAND_FAILS(vault.write(repeat("a", 16384)), "Could not save session");
  EXPECT_COMMAND_FAILS(vault.write(repeat("a", 16385)), "Session too large");
  // The two failed writes must leave the earlier session in place.
  EXPECT_COMMAND_ANSWERS(vault.read(), longest);

  EXPECT_COMMAND_ANSWERS(vault.remove(), nullptr);
  // Removing a session that is already gone succeeds as well.
  EXPECT_COMMAND_ANSWERS(vault.remove(), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), nullptr);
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
