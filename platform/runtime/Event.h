#pragma once
// Multicast callbacks, as the system's events and delegates.
//
// - Add gives a token; Remove(token) takes that one subscription away. A handler may also be an
//   (object, member function) pair: Remove(object, &C::Method) takes away the last subscription
//   of that same pair, as delegate removal did. The shared_ptr form holds the object weakly and
//   skips it once the object is gone.
// - Invoke calls the handlers in the order they were added, over the subscriptions that existed
//   when it began: a handler added during an invocation is first called by the next one; a handler
//   removed during an invocation is not called later in it. Adding, removing, clearing, invoking
//   again and destroying the Event are all safe from inside a handler.
// - An exception from a handler stops the invocation and propagates to the caller of Invoke;
//   InvokeEach instead hands it to its error callback and goes on with the next handler.
// - An Event with no handlers allocates nothing; invoking a non-empty one allocates nothing
//   either. Copying an Event copies its subscriptions (tokens stay valid in both copies).

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

// Names one subscription; a default token names none.
struct EventToken {
    std::uint64_t Id = 0;
    explicit operator bool() const noexcept { return Id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() noexcept = default;
    Event(const Event& other) : state_(other.CopyState()) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = other.CopyState();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // An empty handler is not added (the default token is returned).
    EventToken Add(Handler handler) {
        if (!handler) return {};
        return Insert(std::move(handler), nullptr, {});
    }

    // obj->method(args...) on each invocation; obj must outlive the subscription.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, Args...>
    EventToken Add(C* obj, M method) {
        return Insert([obj, method](Args... args) { (obj->*method)(args...); }, obj, MethodKey::Of(method));
    }

    // Holds the object weakly: once it is destroyed its handler does nothing.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, Args...>
    EventToken Add(const std::shared_ptr<C>& obj, M method) {
        std::weak_ptr<C> weak = obj;
        return Insert(
            [weak, method](Args... args) {
                if (auto strong = weak.lock()) (strong.get()->*method)(args...);
            },
            obj.get(), MethodKey::Of(method));
    }

    // Gives false when the token names no live subscription.
    bool Remove(EventToken token) {
        if (!token || !state_) return false;
        for (auto& e : state_->entries)
            if (e->id == token.Id && !e->removed) return Erase(e);
        return false;
    }

    // Removes the last live subscription of this (object, member function) pair.
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(const C* obj, M method) {
        if (!state_) return false;
        const void* target = obj;
        const MethodKey key = MethodKey::Of(method);
        auto& entries = state_->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            Entry& e = **it;
            if (!e.removed && e.target == target && e.key == key) return Erase(*it);
        }
        return false;
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(const std::shared_ptr<C>& obj, M method) {
        return Remove(static_cast<const C*>(obj.get()), method);
    }

    void Clear() noexcept {
        if (!state_) return;
        for (auto& e : state_->entries) e->removed = true;
        if (state_->depth == 0) state_->entries.clear();
        else state_->dirty = true;
        state_->live = 0;
    }

    int Count() const noexcept { return state_ ? state_->live : 0; }
    bool Empty() const noexcept { return Count() == 0; }

    // Arguments are passed to every handler as given (never moved from).
    void Invoke(Args... args) const {
        Walk([&](const Handler& handler) { handler(args...); });
    }
    void operator()(Args... args) const { Invoke(args...); }

    // As Invoke, but every handler runs: one that throws passes its exception to
    // onError(std::exception_ptr) and the walk goes on. What onError throws propagates.
    template <class OnError>
        requires std::is_invocable_v<OnError&, std::exception_ptr>
    void InvokeEach(OnError&& onError, Args... args) const {
        Walk([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        });
    }

private:
    // Calls call(handler) for the subscriptions that exist now, in order.
    template <class Call>
    void Walk(Call&& call) const {
        if (!state_ || state_->live == 0) return;
        std::shared_ptr<State> state = state_;  // survives the Event being destroyed by a handler
        InvocationScope scope{*state};
        const std::size_t n = state->entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (state->entries[i]->removed) continue;
            std::shared_ptr<Entry> entry = state->entries[i];  // survives its own removal
            call(entry->handler);
        }
    }

    // A member function pointer as comparable bytes, tagged with its type.
    struct MethodKey {
        const std::type_info* type = nullptr;
        unsigned char bytes[2 * sizeof(void*)] = {};

        template <class M>
        static MethodKey Of(M method) noexcept {
            static_assert(sizeof(M) <= sizeof(bytes));
            MethodKey k;
            k.type = &typeid(M);
            std::memcpy(k.bytes, &method, sizeof(M));
            return k;
        }
        friend bool operator==(const MethodKey& a, const MethodKey& b) noexcept {
            return (a.type == b.type || (a.type && b.type && *a.type == *b.type)) &&
                   std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
        }
    };

    struct Entry {
        Handler handler;
        std::uint64_t id;
        const void* target;
        MethodKey key;
        bool removed = false;
    };

    struct State {
        std::vector<std::shared_ptr<Entry>> entries;  // in the order added; removed ones only while invoking
        std::uint64_t nextId = 1;
        int live = 0;
        int depth = 0;       // nested invocations running
        bool dirty = false;  // removed entries wait for the outermost invocation to end
    };

    struct InvocationScope {
        State& state;
        explicit InvocationScope(State& s) noexcept : state(s) { ++state.depth; }
        ~InvocationScope() {
            if (--state.depth == 0 && state.dirty) {
                std::erase_if(state.entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
                state.dirty = false;
            }
        }
    };

    EventToken Insert(Handler handler, const void* target, MethodKey key) {
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back(std::make_shared<Entry>(Entry{std::move(handler), id, target, key}));
        ++state_->live;
        return EventToken{id};
    }

    bool Erase(const std::shared_ptr<Entry>& entry) {
        entry->removed = true;
        --state_->live;
        if (state_->depth > 0) {
            state_->dirty = true;
        } else {
            std::shared_ptr<Entry> keep = entry;  // entry may be an element of the vector
            std::erase(state_->entries, keep);
        }
        return true;
    }

    std::shared_ptr<State> CopyState() const {
        if (!state_ || state_->live == 0) return nullptr;
        auto copy = std::make_shared<State>();
        copy->nextId = state_->nextId;
        for (const auto& e : state_->entries)
            if (!e->removed) copy->entries.push_back(std::make_shared<Entry>(*e));
        copy->live = static_cast<int>(copy->entries.size());
        return copy;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Platform
