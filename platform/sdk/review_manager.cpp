/*
 * Makes each review client a LocalReviewManager working on the ReviewService obtained from the
 * host.
 */
#include "platform/sdk/review_manager.h"

#include "platform/engine/host.h"
#include "platform/sdk/local_review_manager.h"

namespace ds {

std::unique_ptr<ReviewManager> ReviewManager::Create(Host& host) {
  return std::make_unique<LocalReviewManager>(host.Service<ReviewService>());
}

}  // namespace ds
