#include "main/host_command_factory.h"

#include "main/unavailable_command_handlers.h"

namespace orvel {

std::unique_ptr<HostCommandHandlers> create_host_command_handlers(WindowControl&, FocusAlert&) {
  return std::make_unique<UnavailableCommandHandlers>();
}

}  // namespace orvel
