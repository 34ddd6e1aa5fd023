/*
 * Declares a row that keeps a copy of its module's data and is hidden, not destroyed, when added,
 * so the manager can show it again.
 */
#ifndef MODULEADDITEM_H
#define MODULEADDITEM_H

#include "CommonQueryData.h"

#include <QWidget>

class Shadow;

namespace Ui {
class ModuleAddItem;
}

// A row of the module manager's right column: a module that can be added.
class ModuleAddItem : public QWidget
{
    Q_OBJECT
public:
    explicit ModuleAddItem(QWidget *parent = nullptr);
    ~ModuleAddItem() override;

    void setItemInfo(const ModuleManagerInfo_t &info);
    ModuleManagerInfo_t getItemInfo() const { return m_info; }

signals:
    void signalAddBtnClicked();

public slots:
    void onAddBtnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::ModuleAddItem *ui = nullptr;
    ModuleManagerInfo_t m_info;
    // Owned by the widget as its graphics effect, so the destructor does not delete it.
    Shadow *m_shadow = nullptr;
};

#endif // MODULEADDITEM_H
