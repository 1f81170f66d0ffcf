#pragma once
// EnabledList<T>: the components of one kind that are enabled on active nodes, in the order they
// became enabled, for a subsystem that steps them in a frame phase (animators, particle systems,
// rigid bodies). The component adds itself in OnEnable and removes itself in OnDisable; the
// subsystem visits the list once per pass.
//
// A pass visits the entries present when it began: an entry removed meanwhile is skipped, one
// added meanwhile waits for the next pass. The Ref beside each pointer keeps an object that
// vanished without OnDisable from being visited.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Ref.h"

namespace Platform {

template <class T>
class EnabledList {
public:
    // A second add of the same object does nothing.
    void Add(T& item) {
        if (std::none_of(entries_.begin(), entries_.end(), [&item](const Entry& e) { return e.item == &item; }))
            entries_.push_back(Entry{&item, Ref<T>(item)});
    }

    void Remove(T& item) {
        // Most often the one enabled last goes first (pooled effects): search from the back.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].item != &item) continue;
            if (passes_ > 0) {
                entries_[i].item = nullptr;
                dirty_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    // visit(T&) for each live entry present at the start.
    template <class F>
    void ForEach(F&& visit) {
        const std::size_t count = entries_.size();
        ++passes_;
        struct PassEnd {
            EnabledList& list;
            ~PassEnd() {
                if (--list.passes_ == 0 && list.dirty_) {
                    std::erase_if(list.entries_, [](const Entry& e) { return e.item == nullptr || !e.ref; });
                    list.dirty_ = false;
                }
            }
        } end{*this};
        for (std::size_t i = 0; i < count; ++i) {
            T* item = entries_[i].item;
            if (item == nullptr) continue;
            if (!entries_[i].ref) {
                entries_[i].item = nullptr;
                dirty_ = true;
                continue;
            }
            visit(*item);
        }
    }

    // Forgets every entry (reset hooks).
    void Clear() noexcept {
        entries_.clear();
        dirty_ = false;
    }

    // Entries listed, including those removed during a pass in progress.
    std::size_t size() const noexcept { return entries_.size(); }

private:
    struct Entry {
        T* item;
        Ref<T> ref;
    };

    std::vector<Entry> entries_;
    int passes_ = 0;
    bool dirty_ = false;
};

}  // namespace Platform
