/*
 * Sets up an input recorder with the run's seed and a hash of the content, then writes it to the
 * stored path at the end and passes on the write's result.
 */
#include "app/bot/run_recorder.h"

#include "platform/replay/content_hash.h"

namespace ds::bot {

RunRecorder::RunRecorder(Host& host, std::uint64_t seed, const std::filesystem::path& content,
                         std::filesystem::path file, std::string origin)
    : recorder_(host, seed, ContentHash::Of(content)), file_(std::move(file)) {
  recorder_.SetOrigin(std::move(origin));
}

std::optional<std::string> RunRecorder::Finished() {
  return recorder_.Write(file_);
}

}  // namespace ds::bot
