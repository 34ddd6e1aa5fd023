#ifndef MODULEADDEDITEM_H
#define MODULEADDEDITEM_H

#include "CommonQueryData.h"

#include <QWidget>

class QPushButton;
class Shadow;

// A tile of the module manager's left column: an added module in its real proportions, with
// a close button unless the module is locked.
class ModuleAddedItem : public QWidget
{
    Q_OBJECT
public:
    explicit ModuleAddedItem(QWidget *parent = nullptr);

    void setItemInfo(const ModuleManagerInfo_t &info);
    ModuleManagerInfo_t getItemInfo() const { return m_info; }
    void setText(const QString &text);
    void setDisabled(bool locked);
    bool isLocked() const { return m_locked; }
    QPushButton *closeButton() const { return m_close; }
    // The tile size for a module's width and height factors.
    static QSize tileSize(double width, double heigh);

signals:
    void signalCloseBtnClicked();

public slots:
    void onClosebtnCLicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ModuleManagerInfo_t m_info;
    QString m_text;
    bool m_locked = false;
    Shadow *m_shadow = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // MODULEADDEDITEM_H
