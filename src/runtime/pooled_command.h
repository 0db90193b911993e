// Runs a command's work on a pool and answers with its outcome, exactly once, whatever happens.
#pragma once

#include <functional>
#include <string>

#include "main/command_outcome.h"
#include "runtime/task_pool.h"

namespace orvel {

// `failure_text` answers when the pool refuses the task or the work throws, so nothing crosses the bridge.
void run_command_on_pool(TaskPool& pool, CommandReply reply, std::function<CommandOutcome()> work,
                         std::string failure_text);

}  // namespace orvel
