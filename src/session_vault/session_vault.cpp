/*
 * Reads, writes and removes one text in a credential slot on behalf of the main window. Each
 * command passes its slot operation to run, which checks the caller, moves to the blocking pool,
 * opens the slot there and turns the result into the reply.
 */
#include "session_vault/session_vault.h"

#include <utility>

#include "runtime/pooled_command.h"
#include "session_vault/text_measure.h"

namespace orvel {
namespace {

constexpr const char* denied = "Session access denied";
constexpr const char* unavailable = "Credential store unavailable";

}  // namespace

platform::CredentialSlotName session_slot_name(const std::string& app_identifier) {
  return {app_identifier, "session", "session." + app_identifier};
}

SessionVault::SessionVault(platform::CredentialStore& store, TaskPool& blocking_pool, platform::CredentialSlotName slot)
    : store_(store), blocking_pool_(blocking_pool), slot_(std::move(slot)) {}

void SessionVault::read(const CommandCaller& caller, CommandReply reply) {
  run(caller, std::move(reply), [](platform::OpenCredentialSlot& slot) {
    auto stored = slot.read();
    switch (stored.status) {
      case platform::CredentialStatus::done:
        return CommandOutcome::ok(std::move(stored.text));
      case platform::CredentialStatus::not_found:
        // An empty slot is a success without text, so the caller can tell "no session" from a
        // failed read.
        return CommandOutcome::ok();
      case platform::CredentialStatus::failed:
        break;
    }
    return CommandOutcome::fail("Could not restore session");
  });
}

void SessionVault::write(const CommandCaller& caller, std::string value, CommandReply reply) {
  // Checked before anything is queued, so an oversized text takes no pool thread.
  if (value.size() > max_session_utf8_bytes) return reply(CommandOutcome::fail(session_too_large));
  // Passing the byte limit is not enough: 1281 ASCII characters are well under 16384 bytes but one
  // unit over the UTF-16 limit, so they fail inside the task.
  run(caller, std::move(reply), [value = std::move(value)](platform::OpenCredentialSlot& slot) {
    // Beyond the store's capacity the write fails as the store would, leaving the old content.
    if (utf16_length(value) > max_session_utf16_units || slot.write(value) != platform::CredentialStatus::done) {
      return CommandOutcome::fail("Could not save session");
    }
    return CommandOutcome::ok();
  });
}

void SessionVault::remove(const CommandCaller& caller, CommandReply reply) {
  run(caller, std::move(reply), [](platform::OpenCredentialSlot& slot) {
    // Only a failed status is an error; removing a session that is not there succeeds.
    return slot.remove() == platform::CredentialStatus::failed ? CommandOutcome::fail("Could not remove session")
                                                               : CommandOutcome::ok();
  });
}

void SessionVault::run(const CommandCaller& caller, CommandReply reply,
                       std::function<CommandOutcome(platform::OpenCredentialSlot&)> operation) {
  // Other windows are refused here, before the store is touched.
  if (caller.window_label != "main") return reply(CommandOutcome::fail(denied));
  // A task that cannot run or does not complete counts as an unreachable store.
  run_command_on_pool(
      blocking_pool_, std::move(reply),
      [this, operation = std::move(operation)] {
        // Opened inside the task because the store may block. The task uses the vault through a
        // plain pointer, so the vault and its store must outlive queued work.
        auto slot = store_.open(slot_);
        return slot ? operation(*slot) : CommandOutcome::fail(unavailable);
      },
      unavailable);
}

}  // namespace orvel
