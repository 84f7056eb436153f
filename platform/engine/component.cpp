/*
 * Connects a component to its owner, the host's services and the life table. Services are reached
 * through owner_, so host() and what is built on it need an owner, while DebugName and SetEnabled
 * also work without one. Delayed calls and sequences are kept by the host, which is handed this
 * component with each request.
 */
#include "platform/engine/component.h"

#include "platform/engine/host.h"
#include "platform/engine/type_info.h"

namespace ds {

Component::Component() : handle_(LifeTable::Get().Allocate()) {}

Component::~Component() {
  // Delayed calls check this handle before they touch their component pointer, so it must be
  // released when the component goes.
  LifeTable::Get().Release(handle_);
}

std::string Component::DebugName() const {
  std::string type = type_ ? std::string(type_->name) : "component";
  return owner_ ? "'" + owner_->Path() + "' " + type : type;
}

void Component::SetEnabled(bool enabled) {
  // Writing the same value again does not notify the world; a real change is stored first, so the
  // world sees the new state.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->world().OnEnabledChanged(*this);
}

Host& Component::host() const {
  return owner_->host();
}
const Clock& Component::time() const {
  return host().clock();
}
Random& Component::random() const {
  return host().random();
}
DebugLog& Component::log() const {
  return host().log();
}
PersistentStore& Component::store() const {
  return host().store();
}

void Component::Invoke(std::string_view operation, double delay) {
  host().calls().Schedule(*this, operation, delay, 0.0);
}

void Component::InvokeRepeating(std::string_view operation, double delay, double interval) {
  // The scheduler takes an interval of 0 as a single call, so it cannot be passed on as a repeat.
  if (interval <= 0.0) {
    log().Write(DebugName() + ": InvokeRepeating of '" + std::string(operation) +
                "' needs a positive interval");
    return;
  }
  host().calls().Schedule(*this, operation, delay, interval);
}

void Component::CancelInvoke() {
  host().calls().Cancel(*this);
}

void Component::CancelInvoke(std::string_view operation) {
  host().calls().Cancel(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return host().calls().IsPending(*this, operation);
}

bool Component::IsInvoking() const {
  // A repeating call keeps its id here until cancelled; a single call's id is removed just before
  // it runs.
  return !pendingCalls_.empty();
}

void Component::StartSequence(Sequence sequence, std::string_view name) {
  host().sequences().Start(*this, std::move(sequence), name);
}

bool Component::StartSequence(std::string_view operation, const Value& argument) {
  const OperationInfo* op = type_ ? type_->FindOperation(operation) : nullptr;
  if (!op || !op->isSequence || op->argument != KindOf(argument)) {
    log().Write(DebugName() + " has no sequence '" + std::string(operation) + "' taking " +
                ArgKindName(KindOf(argument)));
    return false;
  }
  op->call(*this, argument);
  // True means the operation was called, not that a sequence is now running.
  return true;
}

void Component::StopAllSequences() {
  host().sequences().StopAll(*this);
}

}  // namespace ds
