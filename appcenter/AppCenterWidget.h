#ifndef APPCENTERWIDGET_H
#define APPCENTERWIDGET_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "应用中心"; the page itself comes with its own subsystem.
class AppCenterWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit AppCenterWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void refresh();

signals:
    void refreshCommonAppList();
};

#endif // APPCENTERWIDGET_H
