/*
 * Implements a least-recently-used cache: the list keeps items newest first, and the hash map
 * points from each sample vector to its list node. find and insert move a node to the front with
 * splice, which keeps the map's stored iterators valid, and insert drops nodes from the back once
 * the size passes the capacity.
 */
#include "curves/fitcache.h"

#include <cmath>
#include <functional>

FitCache::FitCache(size_t capacity)
    : m_capacity(capacity)
{
}

bool FitCache::cacheable(const QVector<QPointF>& samples)
{
    for (const auto& p : samples) {
        if (std::isnan(p.x()) || std::isnan(p.y()))
            return false;
    }
    return true;
}

size_t FitCache::Hash::operator()(const QVector<QPointF>& samples) const
{
    // Seeding with the length separates vectors that differ only in size.
    size_t seed = size_t(samples.size());
    const auto mix = [&seed](double v) {
        if (v == 0.0)
            v = 0.0; // -0 and +0 are equal points
        seed ^= std::hash<double>()(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    for (const auto& p : samples) {
        mix(p.x());
        mix(p.y());
    }
    return seed;
}

bool FitCache::Equal::operator()(const QVector<QPointF>& a, const QVector<QPointF>& b) const
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).x() != b.at(i).x() || a.at(i).y() != b.at(i).y())
            return false;
    }
    return true;
}

const FitCache::Entry* FitCache::find(const QVector<QPointF>& samples)
{
    const auto it = m_index.find(samples);
    if (it == m_index.end())
        return nullptr;
    m_items.splice(m_items.begin(), m_items, it->second);
    // The pointer stays valid until this entry is evicted.
    return &it->second->second;
}

void FitCache::insert(const QVector<QPointF>& samples, Entry entry)
{
    if (m_capacity == 0 || !cacheable(samples))
        return;
    const auto it = m_index.find(samples);
    if (it != m_index.end()) {
        it->second->second = std::move(entry);
        m_items.splice(m_items.begin(), m_items, it->second);
        return;
    }
    m_items.emplace_front(samples, std::move(entry));
    m_index.emplace(samples, m_items.begin());
    // The index entry is erased first, while the back item still holds its key. Example: capacity
    // 2, A then B inserted, then find(A) leaves A, B; inserting C evicts B.
    while (m_items.size() > m_capacity) {
        m_index.erase(m_items.back().first);
        m_items.pop_back();
    }
}

size_t FitCache::size() const
{
    return m_items.size();
}
