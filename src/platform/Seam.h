#pragma once
// Test seams: a value the program reads (the clock, the program folder, a dialog it would
// show) that a test may replace. A replacement lasts as long as the object `override`
// returns, so a failing test cannot leave it behind for the next one.
#include <functional>
#include <utility>

namespace seam {

// Undoes one replacement when destroyed.
class [[nodiscard]] Restore {
public:
    Restore() = default;
    explicit Restore(std::function<void()> undo) : undo_(std::move(undo)) {}
    Restore(Restore&& o) noexcept : undo_(std::exchange(o.undo_, nullptr)) {}
    Restore& operator=(Restore&& o) noexcept {
        if (this != &o) {
            reset();
            undo_ = std::exchange(o.undo_, nullptr);
        }
        return *this;
    }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() { reset(); }
    void reset() {
        if (auto undo = std::exchange(undo_, nullptr)) undo();
    }

private:
    std::function<void()> undo_;
};

template <class T>
class Slot {
public:
    Slot() = default;
    explicit Slot(T initial) : value_(std::move(initial)) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    // Replaces the value until the returned object is destroyed.
    [[nodiscard]] Restore override(T value) {
        T old = std::exchange(value_, std::move(value));
        return Restore([this, old = std::move(old)]() mutable { value_ = std::move(old); });
    }

private:
    T value_{};
};

}  // namespace seam
