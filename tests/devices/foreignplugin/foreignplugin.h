#pragma once

#include <QObject>
#include <QtPlugin>

// A Qt plug-in of another kind, for the broker's scan to refuse.
class ForeignInterface
{
public:
    virtual ~ForeignInterface() = default;
    virtual int answer() const = 0;
};

#define ForeignInterface_iid "com.zelvat.OtherPlugin/1.0"
Q_DECLARE_INTERFACE(ForeignInterface, ForeignInterface_iid)

class ForeignPlugin : public QObject, public ForeignInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.zelvat.OtherPlugin/1.0")
    Q_INTERFACES(ForeignInterface)

public:
    int answer() const override { return 42; }
};
