#pragma once
// The accuracy estimate of the window's runs, on a thread of its own: the curve never waits for it.
// Each run calculated while a feature wants estimates starts one; a newer run gives up the estimate
// of the one before, and a result that arrives after the next run was reported is dropped, so no
// estimate is ever told for other parameters than the graph's. The finished record is reported as
// `RunEstimated`.
#include "simulation/AccuracyEstimate.h"
#include "simulation/Oscillator.h"
#include "simulation/RunRecord.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace pendrava {

class WindowReports;

class RunEstimator final : public QObject {
    Q_OBJECT
public:
    // Follows the runs the reports tell of and reports their estimates there; a child of parent.
    RunEstimator(WindowReports& reports, QObject* parent);
    ~RunEstimator() override;

    // Whether a run just calculated is to be estimated; none is unless this says so.
    std::function<bool()> wanted;

    // Estimates the last run reported, unless its estimate is under way; where it is in already, it
    // is reported again at once, not measured twice.
    void EstimateLast();
    // Whether the estimate of the last run is under way.
    bool Pending() const { return pending_; }
    // The last run reported, with its estimate once that is in.
    const std::optional<RunRecord>& Last() const { return last_; }

private:
    struct Request {
        std::uint64_t generation;
        TOscillatorParameters parameters;
        std::int32_t stepCount;
    };
    void Calculated(const RunRecord& run);
    void Start();
    void Deliver(std::uint64_t generation, const AccuracyEstimate& estimate);
    void WorkerLoop(std::stop_token stop);

    WindowReports& reports_;
    std::optional<RunRecord> last_;
    bool pending_ = false;
    std::uint64_t generation_ = 0; // one for each run reported

    // The thread takes the newest request and gives up one that a newer run replaced.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Request> request_;
    std::atomic<std::uint64_t> latest_{0};
    std::jthread worker_;
};

} // namespace pendrava
