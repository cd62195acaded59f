#pragma once
// The thread behind BundleStore's asynchronous loads: reads a bundle file (or
// takes bytes already in memory) and checks it whole, one job at a time in the
// order asked, and keeps the results for the main thread. Nothing here touches
// the World or the store's bundles. The thread starts with the first job; the
// destructor makes a running read give up, drops the jobs not started and joins.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/content/BundleFile.h"
#include "engine/content/BundleLoadOperation.h"

namespace Engine {

class BundleLoadWorker {
public:
    // A bundle file is at most this large.
    static constexpr std::uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;

    struct ReadResult {
        std::optional<std::string> bytes;
        std::string error;  // why there are no bytes
    };
    // Reads a file on the worker, reporting its share read through `op`, giving up
    // (no bytes) once `stop` is requested or `op` is cancelled.
    using Reader = std::function<ReadResult(const std::filesystem::path& file, BundleLoadOperation& op, std::stop_token stop)>;

    struct Finished {
        std::shared_ptr<BundleLoadOperation> op;
        std::optional<BundleFile> file;
        std::string error;  // empty for a cancelled job
    };

    explicit BundleLoadWorker(Reader reader = ReadFileInChunks) : reader_(std::move(reader)) {}
    ~BundleLoadWorker();
    BundleLoadWorker(const BundleLoadWorker&) = delete;
    BundleLoadWorker& operator=(const BundleLoadWorker&) = delete;

    void SubmitFile(std::shared_ptr<BundleLoadOperation> op, std::filesystem::path file);
    void SubmitBytes(std::shared_ptr<BundleLoadOperation> op, std::string bytes);

    // The oldest finished job, waiting for it until `deadline`; nothing when it is not done by then.
    std::optional<Finished> TakeNext(std::chrono::steady_clock::time_point deadline);

    // The default reader: a regular file of at most kMaxFileBytes, in 1 MiB chunks.
    static ReadResult ReadFileInChunks(const std::filesystem::path& file, BundleLoadOperation& op, std::stop_token stop);

private:
    struct Job {
        std::shared_ptr<BundleLoadOperation> op;
        std::filesystem::path file;
        std::optional<std::string> bytes;  // set: check these instead of reading a file
    };
    void Submit(Job job);
    void Loop(std::stop_token stop);
    Finished Run(Job& job, std::stop_token stop);

    Reader reader_;
    std::mutex mutex_;
    std::condition_variable_any wake_;      // jobs arrived, or stop
    std::condition_variable finishedCv_;    // a result arrived
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    std::jthread thread_;  // last: stopped and joined before the queues go
};

}  // namespace Engine
