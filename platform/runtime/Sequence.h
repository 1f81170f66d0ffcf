#pragma once
// A re-enumerable lazy sequence: it holds a factory that makes a fresh Generator for every
// enumeration, so each pass starts afresh from the arguments given at creation and runs the
// predicates and selectors again. Copies share the (immutable) factory.
//
//   Sequence<int> Where(Sequence<int> source, std::function<bool(int)> pred) {
//       return Sequence<int>([source, pred]() -> Generator<int> {
//           for (const int& x : source) if (pred(x)) co_yield x;
//       });
//   }
//
// The factory may be a coroutine lambda: its captures live in the factory, which every
// enumeration keeps alive, so capture the sources by value (a Sequence, or a shared container).
// Sources are owned: From copies or moves the container in; FromRef refers to a container the
// caller keeps alive and refuses temporaries.
//
// Ending an enumeration early (leaving a range-for, Dispose, destroying the enumerator) destroys
// the generator stack innermost first: each generator's frame destroys the generators it
// enumerates before its own earlier locals. Resetting an enumerator is not supported.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Generator.h"

namespace Platform {

namespace detail {
[[noreturn]] void ThrowResetNotSupported();
}  // namespace detail

template <class T>
class Sequence {
public:
    using Factory = std::function<Generator<T>()>;
    using value_type = T;

    // One enumeration, in the shape of the original enumerators.
    class Enumerator {
    public:
        Enumerator() noexcept = default;
        explicit Enumerator(std::shared_ptr<const Factory> factory)
            : factory_(std::move(factory)), generator_(factory_ ? (*factory_)() : Generator<T>()) {}
        Enumerator(Enumerator&&) noexcept = default;
        Enumerator& operator=(Enumerator&& other) noexcept {
            if (this != &other) {
                generator_ = std::move(other.generator_);  // the old generator goes before its factory
                factory_ = std::move(other.factory_);
            }
            return *this;
        }
        ~Enumerator() { Dispose(); }

        bool MoveNext() { return generator_.MoveNext(); }
        // InvalidOperationException before the first MoveNext and after the end.
        const T& Current() const { return generator_.Current(); }
        bool Positioned() const noexcept { return generator_.Positioned(); }
        [[noreturn]] void Reset() { detail::ThrowResetNotSupported(); }
        // Ends the enumeration now: the generator stack is destroyed; MoveNext gives false after.
        void Dispose() noexcept {
            generator_ = Generator<T>();
            factory_.reset();
        }

    private:
        std::shared_ptr<const Factory> factory_;  // declared first: outlives the generator
        Generator<T> generator_;
    };

    class iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        iterator() noexcept = default;
        explicit iterator(Enumerator e) : e_(std::move(e)) { e_.MoveNext(); }
        iterator(iterator&&) noexcept = default;
        iterator& operator=(iterator&&) noexcept = default;

        // InvalidOperationException at the end.
        const T& operator*() const { return e_.Current(); }
        const T* operator->() const { return &e_.Current(); }
        iterator& operator++() {
            e_.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) noexcept { return !it.e_.Positioned(); }

    private:
        Enumerator e_;
    };

    // The empty sequence.
    Sequence() noexcept = default;

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Sequence> &&
                 std::is_convertible_v<std::invoke_result_t<F&>, Generator<T>>)
    explicit Sequence(F&& factory) : factory_(std::make_shared<const Factory>(std::forward<F>(factory))) {}

    Enumerator GetEnumerator() const { return Enumerator(factory_); }
    iterator begin() const { return iterator(GetEnumerator()); }
    std::default_sentinel_t end() const noexcept { return {}; }

    // A sequence over its own copy of the container (moved in when given an rvalue).
    template <class C>
    static Sequence From(C container) {
        auto items = std::make_shared<const C>(std::move(container));
        return Sequence([items]() -> Generator<T> {
            for (const auto& item : *items) co_yield item;
        });
    }
    static Sequence From(std::initializer_list<T> items) { return From(std::vector<T>(items)); }

    // A sequence over a container that the caller keeps alive; each enumeration sees the
    // container as it is then.
    template <class C>
    static Sequence FromRef(C& container) {
        auto* items = &container;
        return Sequence([items]() -> Generator<T> {
            for (const auto& item : *items) co_yield item;
        });
    }
    template <class C>
    static Sequence FromRef(const C&&) = delete;

    std::vector<T> ToVector() const {
        std::vector<T> result;
        for (const T& item : *this) result.push_back(item);
        return result;
    }

private:
    std::shared_ptr<const Factory> factory_;
};

}  // namespace Platform
