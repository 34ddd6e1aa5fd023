#ifndef CMPRODUCTDETAILBASICWIDGET_H
#define CMPRODUCTDETAILBASICWIDGET_H

#include "CMBasicWidget.h"

#include <QStringList>

class QButtonGroup;
class QHBoxLayout;
class QLayout;
class QScrollArea;
class QVBoxLayout;

// The frame of the two description pages: a row of header buttons, one per sub-page, over a
// body into which the page puts its editor or its stack of module pages.
class CMProductDetailBasicWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductDetailBasicWidget(QWidget *parent = nullptr);

    void setupUI(const QJsonObject &detail) override;
    virtual void currentWidgetChanged(int index);

    void setHeadModelList(const QStringList &names);
    QWidget *getBodyWidget() const { return m_bodyWidget; }
    QVBoxLayout *getVerticalLayout() const { return m_verticalLayout; }
    void addBodyWidget(QWidget *widget);
    void addBodyLayout(QLayout *layout);

    QWidget *topWidget() const { return m_topWidget; }
    QButtonGroup *headGroup() const { return m_headGroup; }
    QStringList headNames() const { return m_headNames; }

public slots:
    void setCurrentWidget(int index);

private:
    void initControl();

    QStringList m_headNames;
    QButtonGroup *m_headGroup = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QVBoxLayout *m_verticalLayout = nullptr;
    QWidget *m_topWidget = nullptr;
    QHBoxLayout *m_topLayout = nullptr;
    QWidget *m_bodyWidget = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
};

#endif // CMPRODUCTDETAILBASICWIDGET_H
