// The session vault on the platform's real credential store, and the checks every store passes
// alike, shared by the tests of each platform.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/credential_store.h"
#include "session_vault/session_vault.h"
#include "support/command_probe.h"

namespace orvel::testing {

struct VaultOnTheSystemStore {
  explicit VaultOnTheSystemStore(const std::string& app_identifier = "pro.corvanelle.desktop")
      : vault(*store, pool, session_slot_name(app_identifier)) {}
  // A prompt left unanswered by a failing test would otherwise keep the pool from ending.
  ~VaultOnTheSystemStore() { store->cancel(); }

  CommandOutcome read() {
    return answer_of([&](CommandReply r) { vault.read(caller, std::move(r)); });
  }
  CommandOutcome write(std::string value) {
    return answer_of([&](CommandReply r) { vault.write(caller, std::move(value), std::move(r)); });
  }
  CommandOutcome remove() {
    return answer_of([&](CommandReply r) { vault.remove(caller, std::move(r)); });
  }

  const CommandCaller caller{"main"};
  std::unique_ptr<platform::CredentialStore> store = platform::create_system_credential_store();
  TaskPool pool{1};
  SessionVault vault;
};

inline std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// What is accepted comes back byte for byte (a NUL is a character like any other), the limits
// hold on the store itself, and removing twice leaves nothing.
inline void expect_round_trips_within_the_limits(VaultOnTheSystemStore& vault) {
  const std::string with_nul("{\"token\":\"a\0b\"}", 15);
  EXPECT_COMMAND_ANSWERS(vault.write(with_nul), nullptr);
  EXPECT_COMMAND_ANSWERS(vault.read(), with_nul);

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

}  // namespace orvel::testing
