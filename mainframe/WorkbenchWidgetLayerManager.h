#ifndef WORKBENCHWIDGETLAYERMANAGER_H
#define WORKBENCHWIDGETLAYERMANAGER_H

#include <QMap>
#include <QObject>

class AdjustSearchWidget;

// Where a top window leaves its pop-up placer for the widgets inside it to find.
class WorkbenchWidgetLayerManager : public QObject
{
    Q_OBJECT
public:
    enum WindowsType { WorkbenchMainWindow = 0 };

    static WorkbenchWidgetLayerManager *getInstance();

    void registManagerObj(const WindowsType &type, AdjustSearchWidget *widget);
    AdjustSearchWidget *getWidgetHandle(const WindowsType &type) const;

private:
    WorkbenchWidgetLayerManager() = default;

    QMap<WindowsType, AdjustSearchWidget *> m_placers;
};

#endif // WORKBENCHWIDGETLAYERMANAGER_H
