#pragma once
// A move-only callable, so that posted messages can own their payloads (std::function must be copyable).

#include <memory>
#include <utility>

namespace tp {

class Task {
public:
    Task() = default;
    template <class F>
    Task(F f) : impl_(std::make_unique<Impl<F>>(std::move(f))) {}  // NOLINT: implicit by design
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    explicit operator bool() const { return impl_ != nullptr; }
    void operator()() { impl_->Call(); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void Call() = 0;
    };
    template <class F>
    struct Impl final : Base {
        explicit Impl(F f) : fn(std::move(f)) {}
        void Call() override { fn(); }
        F fn;
    };
    std::unique_ptr<Base> impl_;
};

}  // namespace tp
