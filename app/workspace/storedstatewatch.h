#pragma once

#include "serialization/serializeable.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Tells whether what a save would write of a document's settings differs from
// what was last stored: written, read, or made anew. Every object the document
// writes is watched: any signal of any of them is a change that may have made
// a difference, compared on the event loop's next turn, or at once when asked
// before. So a setting counts as soon as its object says it changed, without a
// mark of its own. Left out of the comparison are the readings (large, and a
// readout marks its document itself), what follows from them (fitted
// coefficients, the validation's results, its smart rules, which each judgement
// makes anew in the language the program runs in), the view state (the row
// picked out, the readout and wavelength shown) and which object is which (an
// object made anew in the place of an equal one).
// Main thread only.
class StoredStateWatch : public QObject
{
    Q_OBJECT

public:
    // What a save would write of the settings of `document` now, as compared.
    static QJsonValue settingsOf(const Serializeable& document);

    // `document` outlives the watch. Nothing is compared before the first
    // rebase(). `wanted` says whether a comparison could change what the
    // document's owner shows; while it is false changes are only noted.
    StoredStateWatch(const Serializeable& document, std::function<bool()> wanted, QObject* parent = nullptr);
    ~StoredStateWatch() override;

    // The document as it is now is the stored one.
    void rebase();
    // Whether the settings differ from the stored ones; a change seen since the
    // last comparison is compared now.
    bool differs() const;
    // The objects written with the settings that are watched.
    QList<QObject*> watched() const;

signals:
    // differs() changed, told on the turn after the change that caused it.
    void differsChanged();

private slots:
    void changeSeen();

private:
    void compare() const;
    // What a save would write of the settings now; objects met for the first time are watched.
    QJsonValue written() const;
    void tell();

    const Serializeable& m_document;
    const std::function<bool()> m_wanted;
    QJsonValue m_stored;
    bool m_based = false;
    mutable bool m_pending = false;
    mutable bool m_differs = false;
    bool m_told = false;
    mutable QHash<QObject*, QPointer<QObject>> m_watched;
    QTimer m_turn;
};
