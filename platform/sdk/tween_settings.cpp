/*
 * Builds a completion callback that looks its operation up by name only when the tween ends, so a
 * wrong name is logged then and not at setup.
 */
#include "platform/sdk/tween_settings.h"

#include "platform/engine/debug_log.h"
#include "platform/engine/handle.h"
#include "platform/engine/host.h"
#include "platform/engine/type_info.h"

namespace ds {

TweenSettings& TweenSettings::CallOnComplete(Component& target, std::string operation) {
  // The handle is captured beside the raw pointer because it must be checked before the pointer is
  // touched.
  onComplete = [component = &target, handle = target.handle(), operation = std::move(operation)] {
    if (!LifeTable::Get().IsAlive(handle)) return;
    const TypeInfo* type = component->type();
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    if (!op || op->argument != ArgKind::kNone) {
      component->log().Write(component->DebugName() + " has no operation '" + operation +
                             "' without arguments to call when a tween completes");
      return;
    }
    component->host().world().Guarded(*component, operation, [&] { op->call(*component, {}); });
  };
  return *this;
}

}  // namespace ds
