#include "mainwindow/RunEstimator.h"

#include "mainwindow/WindowReports.h"

namespace pendrava {

RunEstimator::RunEstimator(WindowReports& reports, QObject* parent) : QObject(parent), reports_(reports)
{
    connect(&reports, &WindowReports::RunCalculated, this, [this](const RunRecord& run) { Calculated(run); });
    worker_ = std::jthread([this](std::stop_token stop) { WorkerLoop(stop); });
}

RunEstimator::~RunEstimator()
{
    latest_ = ~std::uint64_t{0}; // the running estimate gives up at its next comparison
    worker_.request_stop();
    wake_.notify_all();
    worker_.join();
}

void RunEstimator::Calculated(const RunRecord& run)
{
    last_ = run;
    pending_ = false;
    ++generation_;
    latest_ = generation_; // an estimate still running is for other parameters now
    if (wanted && wanted())
        Start();
}

void RunEstimator::EstimateLast()
{
    if (!last_ || pending_)
        return;
    if (last_->accuracy)
        emit reports_.RunEstimated(*last_);
    else
        Start();
}

void RunEstimator::Start()
{
    pending_ = true;
    {
        std::lock_guard lock(mutex_);
        request_ = Request{generation_, last_->parameters, last_->stepCount};
    }
    wake_.notify_all();
}

void RunEstimator::WorkerLoop(std::stop_token stop)
{
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return request_.has_value(); }))
                return;
            request = *request_;
            request_.reset();
        }
        const AccuracyEstimate estimate = EstimateAccuracy(request.parameters, request.stepCount,
                                                           [&] { return latest_ != request.generation; });
        if (latest_ != request.generation)
            continue;
        // Delivered on the window's thread, which checks once more that no newer run was reported.
        QMetaObject::invokeMethod(
            this, [this, generation = request.generation, estimate] { Deliver(generation, estimate); },
            Qt::QueuedConnection);
    }
}

void RunEstimator::Deliver(std::uint64_t generation, const AccuracyEstimate& estimate)
{
    if (generation != generation_)
        return; // the parameters have changed since: not this graph's accuracy
    last_->accuracy = estimate;
    pending_ = false;
    emit reports_.RunEstimated(*last_);
}

} // namespace pendrava
