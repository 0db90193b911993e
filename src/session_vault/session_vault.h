// The signed-in session's text, kept in the credential store for the main window only.
#pragma once

#include <cstddef>

#include "main/command_handlers.h"
#include "platform/credential_store.h"
#include "runtime/task_pool.h"

namespace orvel {

inline constexpr std::size_t max_session_utf8_bytes = 16384;
// The smallest credential store we run on holds 2560 bytes of UTF-16; every platform keeps that limit.
inline constexpr std::size_t max_session_utf16_units = 1280;

// What a text over the limit gets, whether the vault or the bridge carrying it finds it too large.
inline constexpr const char* session_too_large = "Session too large";

platform::CredentialSlotName session_slot_name(const std::string& app_identifier);

class SessionVault {
 public:
  SessionVault(platform::CredentialStore& store, TaskPool& blocking_pool, platform::CredentialSlotName slot);

  void read(const CommandCaller& caller, CommandReply reply);
  void write(const CommandCaller& caller, std::string value, CommandReply reply);
  void remove(const CommandCaller& caller, CommandReply reply);

 private:
  // Checks the caller, then runs `operation` on an opened slot on the blocking pool.
  void run(const CommandCaller& caller, CommandReply reply,
           std::function<CommandOutcome(platform::OpenCredentialSlot&)> operation);

  platform::CredentialStore& store_;
  TaskPool& blocking_pool_;
  platform::CredentialSlotName slot_;
};

}  // namespace orvel
