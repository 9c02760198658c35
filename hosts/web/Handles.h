#pragma once

#include <unordered_map>

namespace web {

// The numbers by which the page knows the program's windows and elements. The page hands them back with what the
// user does, and a number is only ever looked up here: one that was never given out, or whose item has gone, finds
// nothing. Numbers are not used again, so a stale one cannot name a newer item.
template <typename T>
class Handles {
public:
    int add(T& item)
    {
        m_items.emplace(m_next, &item);
        return m_next++;
    }
    void remove(int handle) { m_items.erase(handle); }
    T* find(int handle) const
    {
        const auto found = m_items.find(handle);
        return found == m_items.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<int, T*> m_items;
    int m_next = 1;
};

} // namespace web
