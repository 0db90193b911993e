/*
 * Connects page commands to the update checker and keeps found releases in a table under numeric
 * handles. A check stores the manifest and answers with its number, which the page sends back to
 * install or release it. Network and install work goes through the task pool, so one mutex guards
 * the table and the counter.
 */
#include "updates/update_commands.h"

#include <utility>

#include "runtime/pooled_command.h"

namespace orvel {
namespace {

bool from_main(const CommandCaller& caller) { return caller.window_label == "main"; }

}  // namespace

UpdateCommands::UpdateCommands(UpdateChecker& checker, TaskPool& pool) : checker_(checker), pool_(pool) {}

void UpdateCommands::check(const CommandCaller& caller, CommandReply reply) {
  if (!from_main(caller)) return reply(CommandOutcome::fail("Denied"));
  run_command_on_pool(
      pool_, std::move(reply),
      [this] {
        auto result = checker_.check();
        if (result.error) return CommandOutcome::fail(*result.error);
        // An empty success tells the page that there is no update, as distinct from a failed
        // check.
        if (!result.update) return CommandOutcome::ok();
        nlohmann::json answer = {{"version", result.update->version},
                                 {"currentVersion", checker_.current_version()},
                                 {"date", result.update->pub_date},
                                 {"body", result.update->notes},
                                 {"rawJson", result.update->raw}};
        // The manifest is moved away here, so the answer has to be filled from it beforehand.
        answer["rid"] = hold(std::move(*result.update));
        return CommandOutcome::ok(std::move(answer));
      },
      "The update check failed");
}

void UpdateCommands::download_and_install(const CommandCaller& caller, std::uint32_t rid, CommandReply reply) {
  if (!from_main(caller)) return reply(CommandOutcome::fail("Denied"));
  // The handle is resolved before any work is queued, so an unknown number fails at once.
  auto release = held(rid);
  if (!release) return reply(CommandOutcome::fail("Unknown update"));
  run_command_on_pool(
      pool_, std::move(reply),
      [this, release] {
        auto error = checker_.download_and_install(*release);
        return error ? CommandOutcome::fail(*error) : CommandOutcome::ok();
      },
      "The update could not be installed");
}

// Erasing drops only the table's share; an install already queued holds its own and can finish.
void UpdateCommands::release(const CommandCaller&, std::uint32_t rid, CommandReply reply) {
  bool released = false;
  {
    std::lock_guard lock(mutex_);
    // A second release of the same number erases nothing and is answered as unknown. The reply is
    // sent after the lock's scope has ended.
    released = handles_.erase(rid) > 0;
  }
  reply(released ? CommandOutcome::ok() : CommandOutcome::fail("Unknown resource"));
}

std::uint32_t UpdateCommands::hold(ReleaseManifest release) {
  std::lock_guard lock(mutex_);
  // Numbers start at 1 and go up with each find, so two checks that find the same release give two
  // separate handles.
  const std::uint32_t rid = next_rid_++;
  handles_.emplace(rid, std::make_shared<const ReleaseManifest>(std::move(release)));
  return rid;
}

// Returns a shared pointer, not a reference into the table, so the manifest outlives the lock and
// a later erase.
std::shared_ptr<const ReleaseManifest> UpdateCommands::held(std::uint32_t rid) {
  std::lock_guard lock(mutex_);
  auto found = handles_.find(rid);
  return found == handles_.end() ? nullptr : found->second;
}

}  // namespace orvel
