/*
 * Runs bundle reads on one background thread that sits between two queues under one mutex. Submit
 * queues a job and wakes Loop, which runs it without the lock and queues the result for TakeNext.
 * Progress and cancelling bypass the mutex through the operation's atomics, and a stop token ends
 * both the idle wait and a running read.
 */
#include "engine/content/BundleLoadWorker.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Engine {

BundleLoadWorker::~BundleLoadWorker() {
    if (thread_.joinable()) {
        // Also wakes an idle Loop, since its wait takes the stop token. The join then lasts until
        // the running job returns.
        thread_.request_stop();
        thread_.join();
    }
}

void BundleLoadWorker::SubmitFile(std::shared_ptr<BundleLoadOperation> op, std::filesystem::path file) {
    Submit(Job{std::move(op), std::move(file), std::nullopt});
}

void BundleLoadWorker::SubmitBytes(std::shared_ptr<BundleLoadOperation> op, std::string bytes) {
    Submit(Job{std::move(op), {}, std::move(bytes)});
}

void BundleLoadWorker::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // `thread_` is used outside the mutex, so jobs must be submitted from one thread. The job is
    // queued before the start, so a new thread finds it even if the notify comes before it waits.
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
    wake_.notify_one();
}

std::optional<BundleLoadWorker::Finished> BundleLoadWorker::TakeNext(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // A deadline already past is a look, not a wait: a timed wait would still sleep the timer's slack.
    if (finished_.empty() && (deadline <= std::chrono::steady_clock::now() ||
                              !finishedCv_.wait_until(lock, deadline, [this] { return !finished_.empty(); })))
        return std::nullopt;
    Finished next = std::move(finished_.front());
    finished_.pop_front();
    return next;
}

void BundleLoadWorker::Loop(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // On a stop with jobs still queued this returns true, so one more job may be taken;
            // the check after Run then ends the loop without queuing its result.
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Finished result = Run(job, stop);
        if (stop.stop_requested()) return;
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(result));
        }
        finishedCv_.notify_all();
    }
}

BundleLoadWorker::Finished BundleLoadWorker::Run(Job& job, std::stop_token stop) {
    // This is already the result of a cancelled job: no file and an empty error. The early returns
    // rely on that.
    Finished out{job.op, std::nullopt, {}};
    BundleLoadOperation& op = *job.op;
    if (op.Cancelled()) return out;
    try {
        std::string bytes;
        if (job.bytes) {
            bytes = std::move(*job.bytes);
        } else {
            ReadResult read = reader_ ? reader_(job.file, op, stop) : ReadResult{std::nullopt, "no reader"};
            // Tested before the bytes, so a cancelled read does not carry the reader's "cancelled"
            // text as an error.
            if (op.Cancelled() || stop.stop_requested()) return out;
            if (!read.bytes) {
                out.error = read.error.empty() ? "cannot read" : read.error;
                return out;
            }
            bytes = std::move(*read.bytes);
        }
        std::string error;
        out.file = BundleFile::Read(std::move(bytes), error);
        if (!out.file) out.error = error;
        // Reached after a failed check too, and the only progress report for bytes that were
        // already in memory.
        op.SetReadProgress(1.0f);
    } catch (const std::exception& e) {
        out.file.reset();
        out.error = e.what();
    } catch (...) {
        out.file.reset();
        out.error = "the read failed";
    }
    return out;
}

BundleLoadWorker::ReadResult BundleLoadWorker::ReadFileInChunks(const std::filesystem::path& file, BundleLoadOperation& op,
                                                                std::stop_token stop) {
    constexpr std::size_t kChunk = 1u << 20;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return {std::nullopt, "cannot read: no such file"};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "cannot read: not a regular file"};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "cannot read: " + ec.message()};
    // Has to come before the buffer of that size is allocated.
    if (size > kMaxFileBytes) return {std::nullopt, "cannot read: larger than a bundle may be"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read: the file does not open"};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // A file of 2.5 MiB is read as 1, 1 and 0.5 MiB and reports 0.4, 0.8 and 1. An empty file
    // skips the loop, and with it the division by zero, and is later refused as too short for a
    // header.
    while (got < bytes.size()) {
        if (stop.stop_requested() || op.Cancelled()) return {std::nullopt, "cancelled"};
        const std::size_t want = std::min(kChunk, bytes.size() - got);
        in.read(bytes.data() + got, static_cast<std::streamsize>(want));
        const auto read = static_cast<std::size_t>(in.gcount());
        got += read;
        op.SetReadProgress(static_cast<float>(static_cast<double>(got) / static_cast<double>(bytes.size())));
        if (read < want) break;  // the file got shorter meanwhile: the check refuses what is there
    }
    // Running into the end sets the stream's eof and fail bits but not bad, so a shortened file
    // passes here and only a real read error is reported.
    if (in.bad()) return {std::nullopt, "cannot read: a read failed"};
    bytes.resize(got);
    return {std::move(bytes), {}};
}

}  // namespace Engine
