// The update checker's bridge services: check, download-and-install, and release of the
// update handles (host resources) that a check hands to the page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "main/command_handlers.h"
#include "runtime/task_pool.h"
#include "updates/update_checker.h"

namespace orvel {

class UpdateCommands {
 public:
  UpdateCommands(UpdateChecker& checker, TaskPool& pool);

  // Answers null or {rid, version, currentVersion, date, body, rawJson (the manifest as received)}.
  void check(const CommandCaller& caller, CommandReply reply);
  void download_and_install(const CommandCaller& caller, std::uint32_t rid, CommandReply reply);
  void release(const CommandCaller& caller, std::uint32_t rid, CommandReply reply);

 private:
  std::uint32_t hold(ReleaseManifest release);
  std::shared_ptr<const ReleaseManifest> held(std::uint32_t rid);

  UpdateChecker& checker_;
  TaskPool& pool_;
  std::mutex mutex_;
  std::uint32_t next_rid_ = 1;
  std::map<std::uint32_t, std::shared_ptr<const ReleaseManifest>> handles_;
};

}  // namespace orvel
