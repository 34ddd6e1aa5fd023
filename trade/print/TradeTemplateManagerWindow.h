#ifndef TRADETEMPLATEMANAGERWINDOW_H
#define TRADETEMPLATEMANAGERWINDOW_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "运单模板管理"; the page itself comes with its own subsystem.
class TradeTemplateManagerWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit TradeTemplateManagerWindow(QWidget *parent = nullptr);

    void visitReport() override;
};

#endif // TRADETEMPLATEMANAGERWINDOW_H
