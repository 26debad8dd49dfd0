#pragma once
// A model object that reports a failed call from its `failFrom`-th call on, its results being
// what the model left: how a calculation step meets a model, whatever made it fail.

#include "models/dispatch.h"

#include <optional>
#include <string_view>

namespace quarnel::test {

class FailingFrom : public quarn2::Dispatch {
public:
    FailingFrom(quarn2::Dispatch& model, int failFrom) : model_(model), failFrom_(failFrom) {}
    std::string_view className() const override { return model_.className(); }
    std::optional<quarn2::Value> get(std::string_view property) const override { return model_.get(property); }
    bool set(std::string_view property, const quarn2::Value& value) override { return model_.set(property, value); }
    bool invoke(std::string_view method) override
    {
        const bool computed = model_.invoke(method);
        return ++calls_ < failFrom_ && computed;
    }
    int dispatchId(std::string_view member) const override { return model_.dispatchId(member); }
    std::optional<quarn2::Value> callNote(std::string_view name) const override { return model_.callNote(name); }
    //! The calls so far.
    int calls() const { return calls_; }

private:
    quarn2::Dispatch& model_;
    int failFrom_;
    int calls_ = 0;
};

} // namespace quarnel::test
