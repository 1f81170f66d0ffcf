#pragma once
// A hash dictionary whose enumeration order is deterministic: items are kept in slots in the
// order they were added; a removed slot is reused by the next add, so after removals a new item
// may appear where a removed one stood (as in the original runtime's dictionary). Lookups are
// O(1) on average.
//
// - Add of a key already present throws DuplicateKeyException; Set adds or replaces.
// - operator[] reads (or changes) the value of a present key and throws KeyNotFoundException for
//   a missing one: unlike std::map it never adds.
// - An empty Any or a null shared_ptr as a key throws ArgumentNullException ("key").
// - Any change (Add, Set, Remove of a present key, Clear of a non-empty dictionary) makes running
//   iterators throw InvalidOperationException when they are next advanced or read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace detail {
[[noreturn]] void ThrowCollectionModified();
[[noreturn]] void ThrowKeyNotFound(const std::string* keyText);
[[noreturn]] void ThrowDuplicateKey(const std::string* keyText);

// The key's text for error messages: keys whose text says something (numbers, strings, enums,
// Any, objects, types with a ToString hook); none for other structs.
template <class K>
std::optional<std::string> KeyText(const K& key) {
    if constexpr (std::is_same_v<K, Any> || IsObjectRef<K>) {
        return Any(key).ToString();
    } else if constexpr (BoxableValue<K> &&
                         (std::is_arithmetic_v<Boxed<K>> || std::is_enum_v<Boxed<K>> ||
                          std::is_same_v<Boxed<K>, std::string> ||
                          requires { { key.ToString() } -> std::convertible_to<std::string>; } ||
                          requires { { ToString(key) } -> std::convertible_to<std::string>; })) {
        return Any(key).ToString();
    } else {
        return std::nullopt;
    }
}
template <class K>
inline constexpr bool IsNullableKey = std::is_same_v<K, Any> || !std::is_void_v<typename SharedTarget<K>::type>;

// The original dictionaries refused null keys.
template <class K>
void CheckKey(const K& key) {
    if constexpr (IsNullableKey<K>) {
        if (!key) throw ArgumentNullException("key");
    }
}
}  // namespace detail

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class Dictionary {
    struct Slot {
        Slot() = default;
        template <class KK>
        Slot(std::in_place_t, KK&& key, V&& value) : item(std::in_place, std::forward<KK>(key), std::move(value)) {}

        std::optional<std::pair<const K, V>> item;  // empty when the slot is free
        std::size_t hash = 0;
        std::int32_t next = -1;  // next slot of the bucket chain, or of the free list
    };

    // What an iterator yields: the pair, the key or the value.
    enum class Yield { Pair, Key, Value };

    template <bool Const, Yield What>
    class Iter {
        using Dict = std::conditional_t<Const, const Dictionary, Dictionary>;
        using Pair = std::conditional_t<Const, const std::pair<const K, V>, std::pair<const K, V>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::conditional_t<What == Yield::Pair, std::pair<const K, V>,
                                              std::conditional_t<What == Yield::Key, K, V>>;
        using reference = std::conditional_t<
            What == Yield::Pair, Pair&,
            std::conditional_t<What == Yield::Key, const K&, std::conditional_t<Const, const V&, V&>>>;
        using pointer = std::add_pointer_t<reference>;

        Iter() = default;
        Iter(Dict* dict, std::size_t index) noexcept : dict_(dict), index_(index), version_(dict->version_) {}

        reference operator*() const {
            Check();
            Pair& p = *dict_->slots_[index_].item;
            if constexpr (What == Yield::Pair) return p;
            else if constexpr (What == Yield::Key) return p.first;
            else return p.second;
        }
        pointer operator->() const { return &**this; }

        Iter& operator++() {
            Check();
            index_ = dict_->NextLive(index_ + 1);
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const Iter& a, const Iter& b) noexcept { return a.index_ == b.index_; }

    private:
        void Check() const {
            if (version_ != dict_->version_) detail::ThrowCollectionModified();
        }
        Dict* dict_ = nullptr;
        std::size_t index_ = 0;
        std::uint32_t version_ = 0;
    };

    template <bool Const, Yield What>
    class View {
        using Dict = std::conditional_t<Const, const Dictionary, Dictionary>;

    public:
        explicit View(Dict& dict) noexcept : dict_(&dict) {}
        Iter<Const, What> begin() const noexcept { return {dict_, dict_->NextLive(0)}; }
        Iter<Const, What> end() const noexcept { return {dict_, dict_->slots_.size()}; }
        int Count() const noexcept { return dict_->Count(); }

    private:
        Dict* dict_;
    };

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = Iter<false, Yield::Pair>;
    using const_iterator = Iter<true, Yield::Pair>;

    Dictionary() = default;
    explicit Dictionary(int capacity) {
        if (capacity < 0) throw ArgumentOutOfRangeException("Non-negative number required. (Parameter 'capacity')");
        if (capacity > 0) Rehash(static_cast<std::size_t>(capacity));
        slots_.reserve(static_cast<std::size_t>(capacity));
    }
    // Adds each item in turn (a repeated key throws DuplicateKeyException).
    Dictionary(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [k, v] : items) Add(k, v);
    }
    Dictionary(const Dictionary&) = default;
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Dictionary copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // The moved-from dictionary is empty and usable.
    Dictionary(Dictionary&& other) noexcept { Take(other); }
    Dictionary& operator=(Dictionary&& other) noexcept {
        if (this != &other) Take(other);
        return *this;
    }

    int Count() const noexcept { return static_cast<int>(slots_.size() - freeCount_); }
    bool Empty() const noexcept { return Count() == 0; }

    void Add(const K& key, V value) { Insert(key, std::move(value), false); }
    void Add(K&& key, V value) { Insert(std::move(key), std::move(value), false); }
    void Set(const K& key, V value) { Insert(key, std::move(value), true); }
    void Set(K&& key, V value) { Insert(std::move(key), std::move(value), true); }

    // The value of a present key; KeyNotFoundException otherwise (never adds).
    V& operator[](const K& key) { return At(key); }
    const V& operator[](const K& key) const { return At(key); }
    V& At(const K& key) {
        const std::int32_t i = Find(key);
        if (i < 0) ThrowMissing(key);
        return slots_[static_cast<std::size_t>(i)].item->second;
    }
    const V& At(const K& key) const { return const_cast<Dictionary*>(this)->At(key); }

    bool TryGetValue(const K& key, V& value) const {
        const std::int32_t i = Find(key);
        if (i < 0) return false;
        value = slots_[static_cast<std::size_t>(i)].item->second;
        return true;
    }
    // A pointer to the value, or null; valid until the dictionary next changes.
    V* TryGet(const K& key) {
        const std::int32_t i = Find(key);
        return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)].item->second;
    }
    const V* TryGet(const K& key) const {
        return const_cast<Dictionary*>(this)->TryGet(key);
    }

    bool ContainsKey(const K& key) const { return Find(key) >= 0; }
    bool ContainsValue(const V& value) const {
        for (const Slot& s : slots_)
            if (s.item && s.item->second == value) return true;
        return false;
    }

    bool Remove(const K& key) {
        detail::CheckKey(key);
        if (buckets_.empty()) return false;
        const std::size_t h = hash_(key);
        std::int32_t* link = &buckets_[BucketOf(h)];
        while (*link >= 0) {
            Slot& s = slots_[static_cast<std::size_t>(*link)];
            if (s.hash == h && equal_(s.item->first, key)) {
                const std::int32_t i = *link;
                *link = s.next;
                s.item.reset();
                s.next = freeList_;
                freeList_ = i;
                ++freeCount_;
                ++version_;
                return true;
            }
            link = &s.next;
        }
        return false;
    }

    void Clear() noexcept {
        if (slots_.empty()) return;
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        freeCount_ = 0;
        ++version_;
    }

    iterator begin() noexcept { return {this, NextLive(0)}; }
    iterator end() noexcept { return {this, slots_.size()}; }
    const_iterator begin() const noexcept { return {this, NextLive(0)}; }
    const_iterator end() const noexcept { return {this, slots_.size()}; }

    // Live views in the same order as the dictionary's own enumeration.
    View<true, Yield::Key> Keys() const noexcept { return View<true, Yield::Key>(*this); }
    View<false, Yield::Value> Values() noexcept { return View<false, Yield::Value>(*this); }
    View<true, Yield::Value> Values() const noexcept { return View<true, Yield::Value>(*this); }

private:
    void Take(Dictionary& other) noexcept {
        buckets_ = std::exchange(other.buckets_, {});
        slots_ = std::exchange(other.slots_, {});
        freeList_ = std::exchange(other.freeList_, -1);
        freeCount_ = std::exchange(other.freeCount_, 0);
        shift_ = other.shift_;
        hash_ = std::move(other.hash_);
        equal_ = std::move(other.equal_);
        ++version_;  // iterators over either side's old contents now fail
        ++other.version_;
    }

    std::int32_t Find(const K& key) const {
        detail::CheckKey(key);
        return FindHashed(key, hash_(key));
    }

    std::int32_t FindHashed(const K& key, std::size_t h) const {
        if (buckets_.empty()) return -1;
        for (std::int32_t i = buckets_[BucketOf(h)]; i >= 0;) {
            const Slot& s = slots_[static_cast<std::size_t>(i)];
            if (s.hash == h && equal_(s.item->first, key)) return i;
            i = s.next;
        }
        return -1;
    }

    template <class KK>
    void Insert(KK&& key, V&& value, bool replace) {
        detail::CheckKey(key);
        const std::size_t h = hash_(key);
        if (const std::int32_t present = FindHashed(key, h); present >= 0) {
            if (!replace) ThrowDuplicate(key);
            slots_[static_cast<std::size_t>(present)].item->second = std::move(value);
            ++version_;
            return;
        }
        std::size_t index;
        if (freeList_ >= 0) {
            index = static_cast<std::size_t>(freeList_);
            Slot& s = slots_[index];
            s.item.emplace(std::forward<KK>(key), std::move(value));  // a throw leaves the slot free
            freeList_ = s.next;
            --freeCount_;
        } else {
            if (slots_.size() >= kMaxCount) throw InvalidOperationException("The dictionary is full.");
            if (slots_.size() >= buckets_.size()) Rehash(buckets_.empty() ? 4 : buckets_.size() * 2);
            index = slots_.size();
            // Built in place, so that a key referring into this dictionary survives the growth.
            slots_.emplace_back(std::in_place, std::forward<KK>(key), std::move(value));
        }
        Slot& s = slots_[index];
        std::int32_t& head = buckets_[BucketOf(h)];
        s.hash = h;
        s.next = head;
        head = static_cast<std::int32_t>(index);
        ++version_;
    }

    // Bucket count: the smallest power of two >= minimum; chains are relinked in slot order.
    void Rehash(std::size_t minimum) {
        std::size_t size = 4;
        int bits = 2;
        while (size < minimum) {
            size *= 2;
            ++bits;
        }
        buckets_.assign(size, -1);
        shift_ = 64 - bits;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (!s.item) continue;
            std::int32_t& head = buckets_[BucketOf(s.hash)];
            s.next = head;
            head = static_cast<std::int32_t>(i);
        }
    }

    // Fibonacci hashing: spreads identity hashes of integers over the power-of-two table.
    std::size_t BucketOf(std::size_t h) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(h) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::size_t NextLive(std::size_t i) const noexcept {
        while (i < slots_.size() && !slots_[i].item) ++i;
        return i;
    }

    [[noreturn]] static void ThrowMissing(const K& key) {
        const auto text = detail::KeyText(key);
        detail::ThrowKeyNotFound(text ? &*text : nullptr);
    }
    [[noreturn]] static void ThrowDuplicate(const K& key) {
        const auto text = detail::KeyText(key);
        detail::ThrowDuplicateKey(text ? &*text : nullptr);
    }

    static constexpr std::size_t kMaxCount = 0x7FFFFFC7;  // what 32-bit slot links can address

    std::vector<std::int32_t> buckets_;  // head slot of each chain, -1 when empty
    std::vector<Slot> slots_;
    std::int32_t freeList_ = -1;
    std::size_t freeCount_ = 0;
    std::uint32_t version_ = 0;
    int shift_ = 62;
    [[no_unique_address]] Hash hash_;
    [[no_unique_address]] KeyEqual equal_;
};

}  // namespace Platform
