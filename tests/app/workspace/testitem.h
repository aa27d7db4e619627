/*
 * A workspace item with a fixed uri that saves an empty object and reads nothing back. Its
 * delegate's source, visibility and editability for each view mode come from three hashes that a
 * test fills. A mode missing from a hash gives an empty source, not visible and not editable.
 */
#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QHash>
#include <QJsonObject>

// A workspace item whose view answers the test sets.
class TestItem : public AbstractWorkspaceItem
{
    Q_OBJECT

public:
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.TestItem"); }
    QJsonValue serializeContent(ContentFlags) const override { return QJsonObject(); }
    void unserializeContent(UnserializationHelper&, const QJsonValue&, int, ContentFlags) override {}

    QString delegateSource(ViewMode viewMode) const override { return sources.value(viewMode); }
    bool delegateVisible(ViewMode viewMode) const override { return visible.value(viewMode); }
    bool delegateEditable(ViewMode viewMode) const override { return editable.value(viewMode); }

    QHash<int, QString> sources;
    QHash<int, bool> visible;
    QHash<int, bool> editable;
};
