#ifndef SKINMANAGEWINDOW_H
#define SKINMANAGEWINDOW_H

#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class skinManageWindow;
}

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QScrollArea;
class localSkinManage;
class skinItem;

// The skin chooser "皮肤设置": skin types on the left, their skins on the right. Picking a skin
// shows it at once everywhere; OK keeps it, Cancel and the close button go back to the kept one.
class skinManageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit skinManageWindow(QWidget *parent = nullptr);
    ~skinManageWindow() override;

    // False when the chosen skin could not be saved.
    bool newSettings(HomeFrameDataStr::skinOpFlag flag);

public slots:
    void skinInfo(QJsonArray json_array);

signals:
    void closeWindow();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_enter_pb_clicked();
    void on_cancel_pb_clicked();
    void on_close_pb_clicked();
    void on_min_pb_clicked();

private:
    void setLeftBorder(QStringList names, const QStringList &types);
    void createLeftButton(const QString &type, const QString &name, int id);
    void setContentItem(const QJsonArray &page, const QString &pageCode);
    void controlRight();
    QScrollArea *createScrollArea();
    QGridLayout *createGlayout(QWidget *content);
    void createRightContent(const QList<skinItem *> &items, QGridLayout *grid, QWidget *content);
    void onTypeToggled(QAbstractButton *button, bool checked);
    void onSkinToggled(QAbstractButton *button, bool checked);
    void restoreSaved();

    static const int firstId = 10;
    int m_curId = -1;
    int m_blueId = -1;
    bool m_curFound = false;
    bool m_filled = false;
    QString m_leftStyle;
    QPoint m_pressPos;
    QButtonGroup *m_typeGroup = nullptr;
    QButtonGroup *m_skinGroup = nullptr;
    const localSkinManage *m_local = nullptr;
    Rt9GridImage m_shadow;
    QList<QJsonArray> m_pages;
    QMap<QString, QList<skinItem *>> m_items;
    // Every item with the skin it shows, in creation order.
    QList<QPair<skinItem *, QJsonObject>> m_skins;
    std::unique_ptr<Ui::skinManageWindow> ui;
};

#endif // SKINMANAGEWINDOW_H
