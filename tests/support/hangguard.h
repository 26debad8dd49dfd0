#pragma once
// A guard against a call that never returns: the call runs on its own thread and the test
// goes on when it has not returned within a generous limit, instead of hanging the suite.
// The limit only separates "returns" from "loops without end"; speed is measured in benchmarks.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace quarnel::test {

//! True when `call` returned within `limit`. A call that did not is left running detached
//! (the test program ends soon after with the failure).
inline bool returnsWithin(std::chrono::seconds limit, std::function<void()> call)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([done, call = std::move(call)] {
        call();
        done->set_value();
    });
    if (finished.wait_for(limit) == std::future_status::ready) {
        worker.join();
        return true;
    }
    worker.detach();
    return false;
}

} // namespace quarnel::test
