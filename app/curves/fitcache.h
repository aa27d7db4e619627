#pragma once

#include "curves/curvefitter.h"

#include <QVariantMap>

#include <list>
#include <unordered_map>

// Results of earlier fits of one model, keyed by the exact sample vector and
// bounded: the least recently used entry goes first. Used by one fit task at
// a time, so it has no lock.
class FitCache
{
public:
    struct Entry
    {
        CurveFitter::FunctionPair functions;
        QVariantMap properties; // the entries of the property map after the fit
        QVector<CurveFitter::Parameter> parameters;
    };

    explicit FitCache(size_t capacity);

    // Samples holding a NaN are never stored (NaN equals nothing, so they could never be found).
    static bool cacheable(const QVector<QPointF>& samples);

    const Entry* find(const QVector<QPointF>& samples);
    void insert(const QVector<QPointF>& samples, Entry entry);
    size_t size() const;

private:
    struct Hash
    {
        size_t operator()(const QVector<QPointF>& samples) const;
    };
    // Exact coordinates (+0 equal to -0), consistent with Hash.
    struct Equal
    {
        bool operator()(const QVector<QPointF>& a, const QVector<QPointF>& b) const;
    };
    using Item = std::pair<QVector<QPointF>, Entry>;

    size_t m_capacity;
    std::list<Item> m_items; // most recently used first
    std::unordered_map<QVector<QPointF>, std::list<Item>::iterator, Hash, Equal> m_index;
};
