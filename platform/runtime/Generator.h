#pragma once
// A coroutine that yields values one at a time: the building block of lazy sequences.
//
//   Generator<int> Evens(const std::vector<int>& v) { for (int x : v) if (x % 2 == 0) co_yield x; }
//
// Nothing runs until the first step. Each step resumes the body up to its next co_yield; the
// yielded value is read through Current() or the iterator and stays valid until the next step.
// An exception leaving the body ends the generator (its locals are destroyed first) and is
// rethrown to the consumer by the step that ran into it. Destroying the generator destroys its
// frame with every local it holds, so a generator that enumerates another generator destroys
// that inner one along with itself.
//
// A Generator is single-pass and move-only; Sequence makes a fresh one for every enumeration.
// Arguments the body refers to by reference must outlive it (prefer by-value parameters).

#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

namespace detail {
[[noreturn]] void ThrowEnumerationNotPositioned();
}  // namespace detail

template <class T>
class Generator {
    static_assert(std::is_object_v<T> && !std::is_const_v<T>, "Generator<T> yields values of a plain type");

public:
    struct promise_type {
        const T* current = nullptr;
        std::exception_ptr error;

        Generator get_return_object() noexcept { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        // The yielded object (or the temporary a conversion made) lives until the body resumes.
        std::suspend_always yield_value(const T& value) noexcept {
            current = std::addressof(value);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Generators only yield; awaiting inside one is a mistake.
        template <class U>
        std::suspend_never await_transform(U&&) = delete;
    };

    class iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        iterator() noexcept = default;
        explicit iterator(Generator* gen) noexcept : gen_(gen) {}
        const T& operator*() const { return gen_->Current(); }
        const T* operator->() const { return &gen_->Current(); }
        iterator& operator++() {
            gen_->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) noexcept {
            return !it.gen_ || !it.gen_->Positioned();
        }

    private:
        Generator* gen_ = nullptr;
    };

    Generator() noexcept = default;
    Generator(Generator&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), positioned_(std::exchange(other.positioned_, false)) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, nullptr);
            positioned_ = std::exchange(other.positioned_, false);
        }
        return *this;
    }
    ~Generator() { Destroy(); }

    // Runs the body to its next co_yield: true when it yielded, false when it has ended.
    // Rethrows an exception that left the body.
    bool MoveNext() {
        positioned_ = false;
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.done()) {
            if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
            return false;
        }
        positioned_ = true;
        return true;
    }

    // The value of the last step that yielded; InvalidOperationException before the first step
    // and after the end.
    const T& Current() const {
        if (!positioned_) detail::ThrowEnumerationNotPositioned();
        return *handle_.promise().current;
    }
    bool Positioned() const noexcept { return positioned_; }

    // Takes the first step; a generator is enumerated once.
    iterator begin() {
        MoveNext();
        return iterator(this);
    }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    using Handle = std::coroutine_handle<promise_type>;
    explicit Generator(Handle h) noexcept : handle_(h) {}

    void Destroy() noexcept {
        positioned_ = false;
        if (handle_) std::exchange(handle_, nullptr).destroy();
    }

    Handle handle_;
    bool positioned_ = false;
};

}  // namespace Platform
