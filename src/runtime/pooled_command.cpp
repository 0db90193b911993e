/*
 * Wraps a command's work in a pool task, turning a result, an exception or a refused post into a
 * reply.
 */
#include "runtime/pooled_command.h"

#include <memory>
#include <utility>

namespace orvel {

void run_command_on_pool(TaskPool& pool, CommandReply reply, std::function<CommandOutcome()> work,
                         std::string failure_text) {
  // Shared because two places may need it: the task, or the last line here when the pool refused
  // it.
  auto shared_reply = std::make_shared<CommandReply>(std::move(reply));
  bool posted = pool.post([shared_reply, work = std::move(work), failure_text] {
    std::optional<CommandOutcome> outcome;
    try {
      outcome = work();
    } catch (...) {
      outcome = CommandOutcome::fail(failure_text);
    }
    (*shared_reply)(std::move(*outcome));
  });
  if (!posted) (*shared_reply)(CommandOutcome::fail(std::move(failure_text)));
}

}  // namespace orvel
